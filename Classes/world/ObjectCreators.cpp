// The creators of a floor's objects, one object of a used floor each
// (world/FloorUse.h): its cell lies in the grid, its kinds are in range, and
// its table's cell is free, since the used floor holds one object a cell of
// each table. That last matters beyond the floor: the floor reset removes
// what the tables hold, so a sprite a table lost would stay drawn on every
// later floor.
#include "app/LevelEditor.h"
#include "ui/ZOrderTable.h"

#include "world/CellPositions.h"
#include "world/FrameNames.h"
#include "world/Grid.h"
#include "world/FloorPlan.h"
#include "zombies/ZombieRecord.h"

#include "engine/Label.h"

#include <string>

namespace {

int cellOf(const PlanCell& at)
{
    return cellIndex(at.col, at.row);
}

// A wall or a hole: a tile that blocks its cell.
void createBlockingTile(LevelEditor& game, const PlanCell& at, engine::CountedList<TaggedSprite>& table)
{
    // The final picture comes from the skinning once all tiles exist.
    TaggedSprite* tile = TaggedSprite::createWithFrameName(game.tileNames.of(game.tilesetNumber, TilePicture::down1));
    tile->setPosition(tilePosition(at.col, at.row));
    game.addChild(tile, zorder::tiles);
    table.set(cellOf(at), tile);
    grid[cellOf(at)] = gridBlocked;
}

} // namespace

void LevelEditor::createWall(const PlanCell& at)
{
    createBlockingTile(*this, at, wallSprites);
}

void LevelEditor::createHole(const PlanCell& at)
{
    createBlockingTile(*this, at, holeSprites);
}

void LevelEditor::createDark(const PlanCell& at)
{
    TaggedSprite* dark = TaggedSprite::createWithFrameName("darkness_tile1.png");
    dark->setPosition(tilePosition(at.col, at.row));
    dark->setOpacity(darkEditViewOpacity);
    addChild(dark, zorder::darknessArrival);
    // Above walls, doors and characters.
    dark->setLocalZOrder(zorder::darkness);
    darkSprites.set(cellOf(at), dark);
    darkCols.push_back(at.col);
    darkRows.push_back(at.row);
    darkCells.push_back(cellOf(at));
}

void LevelEditor::createDoor(const PlanDoor& plan)
{
    const PlanCell at = plan.at;
    const int cell = cellOf(at);
    const int kind = plan.kind;
    const int direction = plan.direction;
    TaggedSprite* door = TaggedSprite::createWithFrameName(doorFrameName(kind, direction, kind == doorEntrance ? 3 : 0));
    door->setPosition(tilePosition(at.col, at.row));
    door->doorDirection = direction;
    door->doorKind = kind;
    addChild(door, zorder::standing);
    doorSprites.set(cell, door);

    switch (kind) {
    case doorLattice:
        grid[cell] = gridBlocked;
        door->stopAllActions();
        if (direction % 2 == 1) door->setPositionY(298.0f + 40.0f * static_cast<float>(at.row));
        latticeCols.push_back(at.col);
        latticeRows.push_back(at.row);
        latticeCells.push_back(cell);
        break;
    case doorSwitch:
        switchStandCol = at.col - doorx[direction];
        switchStandRow = at.row - doory[direction];
        break;
    default:
        break;
    }
}

void LevelEditor::createKey(const PlanPickup& plan)
{
    const PlanCell at = plan.at;
    const int cell = cellOf(at);
    TaggedSprite* pickup = TaggedSprite::createWithFrameName(pickupFrameNames[plan.kind]);
    pickup->setPosition(characterPosition(at.col, at.row));
    pickup->pickupKind = plan.kind;
    addChild(pickup, zorder::standing);
    pickupSprites.set(cell, pickup);

    switch (plan.kind) {
    case pickupKey:
        keyCols.push_back(at.col);
        keyRows.push_back(at.row);
        keyCells.push_back(cell);
        break;
    case pickupMine:
        floorMineCols.push_back(at.col);
        floorMineRows.push_back(at.row);
        floorMineCells.push_back(cell);
        break;
    case pickupRespawn:
        pickup->setPosition(tilePosition(at.col, at.row));
        pickup->respawnCol = at.col;
        pickup->respawnRow = at.row;
        respawnPoints.pushBack(pickup);
        break;
    default:
        break;
    }
}

void LevelEditor::createZombie(const PlanZombie& zombie)
{
    appendZombieRecord(*this, zombie.at.col, zombie.at.row, zombie.kind, zombie.direction);
    if (zombie.kind != zombieGuard) return;
    engine::CountedList<TaggedSprite>& group = zombieGroups.back();
    for (const PlanCell& stop : zombie.path) {
        TaggedSprite* marker = TaggedSprite::createWithFrameName("key.png");
        marker->setPosition(cellX(stop.col), 299.0f + 40.0f * static_cast<float>(stop.row));
        marker->setVisible(false);
        addChild(marker, zorder::markers);
        engine::Label* number =
            engine::Label::createWithSystemFont(std::to_string(group.size()), "HelveticaNeue", 20);
        number->setColor(engine::colors::black);
        number->setPosition(marker->getContentSize().width / 2, marker->getContentSize().height / 2);
        marker->addChild(number, 0, pathMarkerLabelTag);
        group.pushBack(marker);
    }
}
