// Loading a floor from its level file. The file is read and parsed before
// anything of the current floor is touched, so a file that is missing or
// broken leaves the previous floor exactly as it was.
#include "app/General.h"
#include "app/LevelEditor.h"

#include "widgets/TouchableSprite.h"
#include "world/CellPositions.h"
#include "world/FrameNames.h"
#include "world/Grid.h"
#include "world/LevelElements.h"
#include "world/NumberedName.h"

#include "engine/AudioEngine.h"
#include "engine/Files.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Sprite.h"

#include <pugixml.hpp>

#include <string>

namespace {

// A group that is absent gives a null node whose first child is null too, so the loop simply does
// not run. The names of the children are not checked; the creator goes by their attributes.
template <class Create>
void createEachChild(const pugi::xml_document& document, const char* group, Create create)
{
    for (pugi::xml_node child = document.child(group).first_child(); child; child = child.next_sibling()) create(child);
}

// The helipad and the two closing pictures of the last floor.
void placeEndingPictures(LevelEditor& game)
{
    // The finalSprite test makes the three pictures once and keeps them across loads; other floors
    // only turn them transparent.
    if (game.floor == lastFloor && !game.finalSprite) {
        // The last term lifts the pictures on screens shorter than 1136: at a height of 960 they
        // stand 100 + 176 = 276 above the centre.
        const engine::Vec2 at(General::centerPoint.x,
                              General::centerPoint.y + 100.0f + (1136.0f - General::windowSize.height));
        game.helipadSprite = engine::Sprite::createFromFile("H.png");
        game.helipadSprite->setPosition(at);
        game.helipadSprite->setScale(0.75f);
        game.addChild(game.helipadSprite, 2);
        game.finalSprite = engine::Sprite::createFromFile("final.png");
        game.finalSprite->setPosition(at);
        game.finalSprite->setOpacity(0);
        game.addChild(game.finalSprite, 30000);
        game.finalTextSprite = engine::Sprite::createFromFile("final_text.png");
        game.finalTextSprite->setPosition(at);
        game.finalTextSprite->setOpacity(0);
        game.addChild(game.finalTextSprite, 30001);
    } else if (game.floor != lastFloor && game.finalSprite) {
        for (engine::Sprite* picture : {game.helipadSprite, game.finalSprite, game.finalTextSprite})
            picture->setOpacity(0);
    }
}

} // namespace

bool LevelEditor::loadLevel(int n)
{
    // Set before anything is read, because the creators name this file when they log a skipped
    // object.
    levelFileName = numberedName(levelFileNamePattern, n);
    const std::string path = engine::Files::instance().fullPathForName(levelFileName);

    // The id -1 means no looping effect is held. The test looks at the current floor, not at n,
    // and the effect stops even if the load then fails.
    if (floor < lastFloor && loopingEffectId != -1) {
        engine::AudioEngine::instance().stopEffect(static_cast<unsigned>(loopingEffectId));
        loopingEffectId = -1;
    }

    const std::optional<std::string> bytes = engine::Files::instance().readAll(path);
    // An empty file is refused like an unreadable one, before the parser sees it.
    if (!bytes || bytes->empty()) {
        engine::log(engine::Files::instance().exists(path) ? "Error: can't load file." : "Error: file not exist.");
        return false;
    }
    return loadLevelText(*bytes);
}

// Builds the floor in a fixed order, whatever the order of the elements in the file, since later
// steps rely on the tables that earlier ones fill. Returns false only when parsing fails; a faulty
// object inside a parsed file is skipped and the load still succeeds.
bool LevelEditor::loadLevelText(const std::string& bytes)
{
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_buffer(bytes.data(), bytes.size());
    baseStepDelay = 0.0312f;
    if (!parsed) {
        engine::log("ERROR: %d", static_cast<int>(parsed.status));
        engine::log("Error: can't load file to buffer.");
        return false;
    }

    // Only now that the file has parsed does the previous floor go, its
    // cracks included.
    gameCompleted = false;
    // changeTheme only adds cracks, so without this they would pile up from floor to floor.
    if (crackLayer) crackLayer->removeAllChildrenWithCleanup(true);
    // Must precede the creators, which skip an object when its table still holds a sprite for that
    // cell.
    resetGraphicForNewLevel();

    if (const pugi::xml_node hero = document.child("hero"))
        if (const auto at = elementCell(hero, levelFileName)) {
            // Start, current and previous cell all begin equal, so the hero is not halfway through
            // a step.
            heroStartCol = heroCol = heroFromCol = at->col;
            heroStartRow = heroRow = heroFromRow = at->row;
        }
    if (heroSprite) heroSprite->setPosition(characterPosition(heroCol, heroRow));

    createEachChild(document, "zombies", [this](const pugi::xml_node& e) { createZombie(e); });
    // Comes before the walls and holes because their creator builds the frame name from
    // tilesetNumber. With keepTheme set, the number stays as it was.
    if (!keepTheme) changeTheme();
    createEachChild(document, "walls", [this](const pugi::xml_node& e) { createWall(e); });
    createEachChild(document, "holes", [this](const pugi::xml_node& e) { createHole(e); });
    // Every wall and hole was created with the same down_1 frame; this pass picks the final one,
    // and needs both tables filled.
    skinWallsAndHoles();

    createEachChild(document, "darkness", [this](const pugi::xml_node& e) { createDark(e); });
    // createDark filled darkCells, and the skins are chosen only after the last dark tile is in
    // place.
    for (int cell : darkCells) determineDarkSkin(cell, 0);

    timeLimit = document.child("time").attribute("seconds").as_int();
    // A negative countdown would tick below zero for ever and never open the exit.
    if (timeLimit < 0) {
        engine::log("%s: skipped time with seconds %d: a countdown is 0 (none) or more", levelFileName.c_str(),
                    timeLimit);
        timeLimit = 0;
    }

    // Doors follow the walls so that createDoor can see a wall on the cell and refuse a lattice
    // door there.
    createEachChild(document, "doors", [this](const pugi::xml_node& e) { createDoor(e); });
    // The switcher stands outside the doors group but is an ordinary door to createDoor, so its
    // type and direction are checked in the same way.
    if (const pugi::xml_node switcher = document.child("switcher")) createDoor(switcher);

    if (const pugi::xml_node exit = document.child("exit"))
        if (const auto at = elementCell(exit, levelFileName)) {
            exitCol = at->col;
            exitRow = at->row;
        }
    if (const pugi::xml_node card = document.child("passcard"))
        if (const auto at = elementCell(card, levelFileName)) {
            passCardCol = at->col;
            passCardRow = at->row;
            passCardCell = at->cell;
            // Set only for a card inside the grid; a skipped one leaves the flag alone.
            hasPassCard = true;
        }

    // One creator serves all three groups, and the type attribute decides the kind, not the group:
    // type 2 under keys still becomes a mine. If two groups name the same cell, the earlier group
    // in this list wins.
    for (const char* group : {"keys", "bombs", "respawn"})
        createEachChild(document, group, [this](const pugi::xml_node& e) { createKey(e); });

    if (floorNumberLabel) floorNumberLabel->setString(std::to_string(floor));
    // Empty cells hold a shared placeholder instead of null, so it has to be passed over before
    // the tags are read.
    for (TaggedSprite* door : doorSprites)
        if (door != emptyCellSprite && door->doorKind == doorEntrance)
            door->setSpriteFrame(doorFrameName(doorEntrance, door->doorDirection, 3));
    if (heroSprite) heroSprite->setSpriteFrame(characterFrameNames[heroFrameRow][0]);
    if (mineButton) {
        mineButton->setOpacity(255);
        mineButton->setLocalZOrder(9700);
    }
    if (mineCountLabel) {
        mineCountLabel->setOpacity(255);
        mineCountLabel->setLocalZOrder(9701);
    }

    placeEndingPictures(*this);
    return true;
}

