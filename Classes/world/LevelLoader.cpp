// Loading a floor from its level file. The file is read into a plan
// (world/FloorPlan.h) before anything of the current floor is touched, so a
// file that is missing, too long or broken leaves the previous floor exactly
// as it was; the floor is then built from what the game uses of the plan
// (world/FloorUse.h).
#include "app/General.h"
#include "app/LevelEditor.h"
#include "ui/ZOrderTable.h"

#include "widgets/TouchableSprite.h"
#include "world/CellPositions.h"
#include "world/FrameNames.h"
#include "world/Grid.h"
#include "world/FloorPlan.h"
#include "world/FloorUse.h"
#include "world/LastFloorRead.h"
#include "world/NumberedName.h"

#include "engine/AudioEngine.h"
#include "engine/Files.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Sprite.h"

#include <string>

namespace {

// The helipad and the two closing pictures of the last floor.
void placeEndingPictures(LevelEditor& game)
{
    // The three pictures are made together, so finalSprite alone tells whether they exist.
    if (game.floor == lastFloor && !game.finalSprite) {
        // The offset above the centre grows as the window gets shorter: 100 at a height of 1136,
        // and 100 + 176 = 276 at a height of 960.
        const engine::Vec2 at(General::centerPoint.x,
                              General::centerPoint.y + 100.0f + (1136.0f - General::windowSize.height));
        game.helipadSprite = engine::Sprite::createFromFile("H.png");
        game.helipadSprite->setPosition(at);
        game.helipadSprite->setScale(0.75f);
        game.addChild(game.helipadSprite, zorder::floorDecor);
        game.finalSprite = engine::Sprite::createFromFile("final.png");
        game.finalSprite->setPosition(at);
        // Both closing pictures start transparent; runLastFloorEnding fades them in.
        game.finalSprite->setOpacity(0);
        game.addChild(game.finalSprite, zorder::storyPicture);
        game.finalTextSprite = engine::Sprite::createFromFile("final_text.png");
        game.finalTextSprite->setPosition(at);
        game.finalTextSprite->setOpacity(0);
        game.addChild(game.finalTextSprite, zorder::storyText);
    } else if (game.floor != lastFloor && game.finalSprite) {
        // They are hidden rather than removed, so the three pointers stay set.
        for (engine::Sprite* picture : {game.helipadSprite, game.finalSprite, game.finalTextSprite})
            picture->setOpacity(0);
    }
}

} // namespace

// Finds and reads the file of floor n, then leaves parsing and building to loadLevelText. Returns
// false when nothing could be read; levelFileName names the new file even then.
bool LevelEditor::loadLevel(int n)
{
    levelFileName = numberedName(levelFileNamePattern, n);
    const std::string path = engine::Files::instance().fullPathForName(levelFileName);

    // An id of -1 means that no effect is looping; setting it back keeps the same effect from
    // being stopped twice.
    if (floor < lastFloor && loopingEffectId != -1) {
        engine::AudioEngine::instance().stopEffect(static_cast<unsigned>(loopingEffectId));
        loopingEffectId = -1;
    }

    const std::optional<std::string> bytes = engine::Files::instance().readAll(path, maxLevelFileBytes);
    // An empty file is refused like an unreadable one; the message depends only on whether the
    // file exists.
    if (!bytes || bytes->empty()) {
        engine::log(engine::Files::instance().exists(path) ? "Error: can't load file." : "Error: file not exist.");
        return false;
    }
    return loadLevelText(*bytes);
}

// Refuses the text before buildUsedFloor is reached, so the objects of the current floor stay in
// place whenever this returns false.
bool LevelEditor::loadLevelText(const std::string& bytes)
{
    // Made at the first load and kept, so that loading an equal text again finds the earlier read.
    if (!lastFloorRead) lastFloorRead = std::make_unique<LastFloorRead>();
    const LastFloorRead::Read& last = lastFloorRead->of(bytes);
    const FloorRead& read = last.file;
    baseStepDelay = 0.0312f;
    if (read.parserStatus != 0) {
        engine::log("ERROR: %d", read.parserStatus);
        engine::log("Error: can't load file to buffer.");
        return false;
    }
    if (!read.plan) {
        // Relies on a read without a plan having at least one fault, since front() needs a list
        // that is not empty.
        engine::log("%s: %s; not loaded", levelFileName.c_str(), read.faults.front().c_str());
        return false;
    }
    // A cut is only logged; the floor is still built.
    if (!read.cut.empty()) engine::log("%s: %s", levelFileName.c_str(), read.cut.c_str());
    // The optional holds a value here, because LastFloorRead::of fills it whenever the file has a
    // plan.
    buildUsedFloor(*last.used);
    return true;
}

// For a plan already in memory: it is sorted anew on each call and does not touch lastFloorRead.
void LevelEditor::buildFloor(const FloorPlan& plan) { buildUsedFloor(usedFloor(plan)); }

// Expects the result of usedFloor, because the creators index the grid and the name tables without
// checking cells or kinds. The reset comes first, then the objects, then the steps that need all
// of them present.
void LevelEditor::buildUsedFloor(const UsedFloor& used)
{
    for (const std::string& line : used.skipped) engine::log("%s: %s", levelFileName.c_str(), line.c_str());
    const FloorPlan& floorPlan = used.floor;

    // Only now that the file has been read does the previous floor go, its
    // cracks included.
    gameCompleted = false;
    if (crackLayer) crackLayer->removeAllChildrenWithCleanup(true);
    // Has to precede the creators: the floor reset removes what the tables hold, which would
    // include the new sprites.
    resetGraphicForNewLevel();

    if (const auto& hero = floorPlan.hero) {
        // Start, current and previous cell are set alike, so the hero begins at rest on his start
        // cell.
        heroStartCol = heroCol = heroFromCol = hero->col;
        heroStartRow = heroRow = heroFromRow = hero->row;
    }
    if (heroSprite) heroSprite->setPosition(characterPosition(heroCol, heroRow));

    for (const PlanZombie& zombie : floorPlan.zombies) createZombie(zombie);
    if (!keepTheme) changeTheme();
    for (const PlanCell& wall : floorPlan.walls) createWall(wall);
    for (const PlanCell& hole : floorPlan.holes) createHole(hole);
    // Waits for all walls and holes, since each is created with the same provisional picture and
    // gets its final one here.
    skinWallsAndHoles();

    for (const PlanCell& dark : floorPlan.darkness) createDark(dark);
    // Runs as a second pass because createDark fills darkCells, and all dark cells are listed only
    // once the loop above has ended.
    for (int cell : darkCells) determineDarkSkin(cell, 0);

    timeLimit = floorPlan.seconds;

    for (const PlanDoor& door : floorPlan.doors) createDoor(door);
    // The switcher is built as a door too; for the kind doorSwitch, createDoor also works out the
    // cell to stand on from its direction.
    if (floorPlan.switcher) createDoor(*floorPlan.switcher);

    if (const auto& exit = floorPlan.exit) {
        exitCol = exit->col;
        exitRow = exit->row;
    }
    if (const auto& card = floorPlan.passcard) {
        passCardCol = card->col;
        passCardRow = card->row;
        passCardCell = cellIndex(card->col, card->row);
        hasPassCard = true;
    }

    // createKey goes by the pickup's kind, so the group it was listed in no longer matters here.
    for (const auto& group : floorPlan.pickups)
        for (const PlanPickup& pickup : group) createKey(pickup);

    // This is the member holding the floor's number, not the plan, which is called floorPlan here.
    if (floorNumberLabel) floorNumberLabel->setString(std::to_string(floor));
    // Cells without a door may hold emptyCellSprite, which has to be passed over. Entrances are
    // set to animation frame 3, the one createDoor gives them as well.
    for (TaggedSprite* door : doorSprites)
        if (door != emptyCellSprite && door->doorKind == doorEntrance)
            door->setSpriteFrame(doorFrameName(doorEntrance, door->doorDirection, 3));
    // Facing 0 is the front view.
    if (heroSprite) heroSprite->setSpriteFrame(characterFrameNames[heroFrameRow][0]);
    if (mineButton) {
        mineButton->setOpacity(255);
        mineButton->setLocalZOrder(zorder::hudIcons);
    }
    if (mineCountLabel) {
        mineCountLabel->setOpacity(255);
        mineCountLabel->setLocalZOrder(zorder::hudIconLabels);
    }

    // Comes last and goes by the floor number alone, so the closing pictures do not depend on the
    // plan.
    placeEndingPictures(*this);
}
