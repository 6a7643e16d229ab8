// The creators of a floor's objects, one element of the level file each.
// Every creator checks the element's cell (and kinds) before it touches a
// table, so a faulty object is skipped and the rest of the floor loads.
// A cell holds at most one sprite of each table: the floor reset removes
// what the tables hold, so a second object on a taken cell is skipped (the
// first one stands) rather than left drawn on every later floor.
#include "app/LevelEditor.h"

#include "world/CellPositions.h"
#include "world/FrameNames.h"
#include "world/Grid.h"
#include "world/LevelElements.h"
#include "world/NumberedName.h"
#include "zombies/ZombieRecord.h"

#include "engine/Label.h"

#include <string>

namespace {

constexpr int pathMarkerLabelTag = 9193;
const char* const takenCell = "the cell holds one already";

bool holds(const engine::CountedList<TaggedSprite>& table, int cell, const TaggedSprite* placeholder)
{
    return table[static_cast<std::size_t>(cell)] != placeholder;
}

// A wall or a hole: a tile that blocks its cell.
void createBlockingTile(LevelEditor& game, const pugi::xml_node& element, engine::CountedList<TaggedSprite>& table)
{
    const auto at = elementCell(element, game.levelFileName);
    if (!at) return;
    if (holds(table, at->cell, game.emptyCellSprite)) {
        logTakenCell(element, *at, takenCell, game.levelFileName);
        return;
    }
    // The final picture comes from the skinning once all tiles exist.
    TaggedSprite* tile = TaggedSprite::createWithFrameName(numberedName("tileset%d_down_1.png", game.tilesetNumber));
    tile->setPosition(tilePosition(at->col, at->row));
    game.addChild(tile, 4);
    table.set(at->cell, tile);
    grid[at->cell] = gridBlocked;
}

} // namespace

void LevelEditor::createWall(const pugi::xml_node& element)
{
    createBlockingTile(*this, element, wallSprites);
}

void LevelEditor::createHole(const pugi::xml_node& element)
{
    createBlockingTile(*this, element, holeSprites);
}

void LevelEditor::createDark(const pugi::xml_node& element)
{
    const auto at = elementCell(element, levelFileName);
    if (!at) return;
    if (holds(darkSprites, at->cell, emptyCellSprite)) {
        logTakenCell(element, *at, takenCell, levelFileName);
        return;
    }
    TaggedSprite* dark = TaggedSprite::createWithFrameName("darkness_tile1.png");
    dark->setPosition(tilePosition(at->col, at->row));
    dark->setOpacity(darkEditViewOpacity);
    addChild(dark, 9000);
    // Above walls, doors and characters.
    dark->setLocalZOrder(505);
    darkSprites.set(at->cell, dark);
    darkCols.push_back(at->col);
    darkRows.push_back(at->row);
    darkCells.push_back(at->cell);
}

void LevelEditor::createDoor(const pugi::xml_node& element)
{
    const auto at = elementCell(element, levelFileName);
    const auto kind = elementIndex(element, "type", doorKinds, levelFileName);
    const auto direction = elementIndex(element, "direction", directions, levelFileName);
    if (!at || !kind || !direction) return;
    if (holds(doorSprites, at->cell, emptyCellSprite)) {
        logTakenCell(element, *at, takenCell, levelFileName);
        return;
    }
    // Play start puts a lattice door into the walls table, in the wall's place.
    if (*kind == doorLattice && holds(wallSprites, at->cell, emptyCellSprite)) {
        logTakenCell(element, *at, "a lattice door cannot stand on a wall", levelFileName);
        return;
    }

    TaggedSprite* door = TaggedSprite::createWithFrameName(doorFrameName(*kind, *direction, *kind == doorEntrance ? 3 : 0));
    door->setPosition(tilePosition(at->col, at->row));
    door->doorDirection = *direction;
    door->doorKind = *kind;
    addChild(door, 5);
    doorSprites.set(at->cell, door);

    switch (*kind) {
    case doorLattice:
        grid[at->cell] = gridBlocked;
        door->stopAllActions();
        if (*direction % 2 == 1) door->setPositionY(298.0f + 40.0f * static_cast<float>(at->row));
        latticeCols.push_back(at->col);
        latticeRows.push_back(at->row);
        latticeCells.push_back(at->cell);
        break;
    case doorSwitch:
        switchStandCol = at->col - doorx[*direction];
        switchStandRow = at->row - doory[*direction];
        break;
    default:
        break;
    }
}

void LevelEditor::createKey(const pugi::xml_node& element)
{
    const auto at = elementCell(element, levelFileName);
    const auto kind = elementIndex(element, "type", pickupKinds, levelFileName);
    if (!at || !kind) return;
    if (holds(pickupSprites, at->cell, emptyCellSprite)) {
        logTakenCell(element, *at, takenCell, levelFileName);
        return;
    }

    TaggedSprite* pickup = TaggedSprite::createWithFrameName(pickupFrameNames[*kind]);
    pickup->setPosition(characterPosition(at->col, at->row));
    pickup->pickupKind = *kind;
    addChild(pickup, 5);
    pickupSprites.set(at->cell, pickup);

    switch (*kind) {
    case pickupKey:
        keyCols.push_back(at->col);
        keyRows.push_back(at->row);
        keyCells.push_back(at->cell);
        break;
    case pickupMine:
        floorMineCols.push_back(at->col);
        floorMineRows.push_back(at->row);
        floorMineCells.push_back(at->cell);
        break;
    case pickupRespawn:
        pickup->setPosition(tilePosition(at->col, at->row));
        pickup->respawnCol = at->col;
        pickup->respawnRow = at->row;
        respawnPoints.pushBack(pickup);
        break;
    default:
        break;
    }
}

void LevelEditor::createZombie(const pugi::xml_node& element)
{
    const auto at = elementCell(element, levelFileName);
    const auto kind = elementIndex(element, "type", zombieKinds, levelFileName);
    const auto direction = elementIndex(element, "direction", directions, levelFileName);
    if (!at || !kind || !direction) return;

    appendZombieRecord(*this, at->col, at->row, *kind, *direction);
    if (*kind != zombieGuard) return;
    engine::CountedList<TaggedSprite>& group = zombieGroups.back();
    for (pugi::xml_node station = element.child("pathes").first_child(); station; station = station.next_sibling()) {
        const auto stop = elementCell(station, levelFileName);
        if (!stop) continue;
        TaggedSprite* marker = TaggedSprite::createWithFrameName("key.png");
        marker->setPosition(cellX(stop->col), 299.0f + 40.0f * static_cast<float>(stop->row));
        marker->setVisible(false);
        addChild(marker, 6);
        engine::Label* number =
            engine::Label::createWithSystemFont(std::to_string(group.size()), "HelveticaNeue", 20);
        number->setColor(engine::colors::black);
        number->setPosition(marker->getContentSize().width / 2, marker->getContentSize().height / 2);
        marker->addChild(number, 0, pathMarkerLabelTag);
        group.pushBack(marker);
    }
}
