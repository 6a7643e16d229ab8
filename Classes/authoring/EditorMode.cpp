// Floor start and the edit view. editorMode puts a loaded floor back into
// the state its file describes and toggles between the play view (lattices
// shut, darkness black) and the authors' edit view (lattices open, darkness
// see-through). Loading a floor sets editorActive, so the call after a load
// always gives the play view.
#include "app/General.h"
#include "app/LevelEditor.h"

#include "platform/HostServices.h"
#include "ui/ZOrderTable.h"
#include "widgets/TouchableSprite.h"
#include "world/CellPositions.h"
#include "world/FrameNames.h"
#include "world/Grid.h"
#include "world/NumberedName.h"

#include "engine/Actions.h"
#include "engine/Animation.h"
#include "engine/FrameCache.h"
#include "engine/Label.h"
#include "engine/Random.h"

#include <cstdio>
#include <string>

namespace {

// Resets what play changes on a loaded floor, using the cell lists and home positions kept for it,
// so the same floor can start many times. The flip of editorActive in the middle divides the work:
// the steps before it are the same for both views, while the wall table, darkness, path markers,
// entrance door and HUD after it follow the new value. Running actions are stopped before a
// sprite's state is set, so that an old animation cannot overwrite it.
constexpr float entranceLightRotation[directions] = {90, 180, 270, 360};
constexpr float doorFrameDelay = 0.033f;

// 125 seconds give "02:05". From 100 minutes on the minutes take a third digit, so 6000 gives
// "100:00".
std::string countdownText(int seconds)
{
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d", seconds / 60, seconds % 60);
    return text;
}

// The placeholder is ruled out first, because it fills every cell without a door and its doorKind
// must not count.
bool isLattice(const TaggedSprite* door, const TaggedSprite* placeholder)
{
    return door != placeholder && door->doorKind == doorLattice;
}

// The entrance door closes behind the hero one second into play.
void closeEntranceDoor(LevelEditor& game, TaggedSprite* door)
{
    const int d = door->doorDirection;
    // The open frame is set at once, because the animation that starts with it only runs after the
    // one-second delay.
    door->setSpriteFrame(doorFrameName(doorEntrance, d, 3));
    engine::Animation* closing = engine::Animation::createFromNames(
        {doorFrameName(doorEntrance, d, 3), doorFrameName(doorEntrance, d, 2), doorFrameName(doorEntrance, d, 1),
         doorFrameName(doorEntrance, d, 0)},
        doorFrameDelay);

    engine::Sprite* light = engine::Sprite::createWithFrameName("tiles_dorlight.png");
    // The light lies 40 units from the door, against the door's direction; direction 2 needs 9
    // more to the left.
    engine::Vec2 at = door->getPosition() - engine::Vec2(40.0f * doorx[d], 40.0f * doory[d]);
    if (d == 2) at.x -= 9;
    light->setPosition(at);
    light->setRotation(entranceLightRotation[d]);
    game.addChild(light, zorder::markers);
    // The fade lasts as long as the closing animation and starts after the same delay, so light
    // and door end together. The light then removes itself, so restarts do not pile up sprites.
    light->runAction(engine::act::sequence({engine::act::delay(1.0), engine::act::fadeTo(closing->getDuration(), 0),
                                            engine::act::removeSelf()}));
    door->runAction(engine::act::sequence(
        {engine::act::delay(1.0),
         engine::act::callWithValues([scene = &game](engine::Node* sender, const engine::ValueList& values) {
             scene->playEffectAfterDelay(sender, values);
         }, {engine::Value("door_close.mp3"), engine::Value(1)}),
         engine::act::animate(closing)}));
}

} // namespace

// Splits timeLeft for the two small labels and writes it whole in the big one: 95 gives "01", "35"
// and "01:35". Labels not built yet are passed over.
void LevelEditor::writeCountdownLabels()
{
    if (timerMinutesLabel) timerMinutesLabel->setString(numberedName("%02d", timeLeft / 60));
    if (timerSecondsLabel) timerSecondsLabel->setString(numberedName("%02d", timeLeft % 60));
    if (bigCountdownLabel) bigCountdownLabel->setString(countdownText(timeLeft));
}

// The view is toggled, not set: a second call with editorActive unchanged in between ends in the
// edit view.
void LevelEditor::editorMode()
{
    // 1. The floor's own state.
    inputBlocked = false;
    playLocked = true;
    heroCaught = false;
    keysCarried = 0;
    minesFoundThisFloor = 0;
    // Must precede the label update and the HUD step, which takes 0 as a floor without a
    // countdown.
    timeLeft = timeLimit;

    // 2.
    writeCountdownLabels();

    // 3. Keys and mines lie on the floor again.
    for (int cell : keyCells) pickupSprites[cell]->setVisible(true);
    for (int cell : floorMineCells) pickupSprites[cell]->setVisible(true);

    // 4. Lattices shut.
    for (std::size_t i = 0; i < latticeCells.size(); ++i) {
        const int cell = latticeCells[i];
        // A shut lattice blocks in two tables: grid marks its cell, and wallSprites holds the door
        // itself as the wall.
        grid[cellIndex(latticeCols[i], latticeRows[i])] = gridBlocked;
        TaggedSprite* door = doorSprites[cell];
        wallSprites.set(cell, door);
        // An opening animation still running would replace the shut frame set next.
        door->stopAllActions();
        door->setSpriteFrame(doorFrameName(door->doorKind, door->doorDirection, 0));
    }

    // 5. Dropped mines are gone.
    placedMineCols.clear();
    placedMineRows.clear();
    // The sprites leave the scene while the list can still reach them; clearing the list alone
    // would leave them on the floor.
    for (TaggedSprite* mine : placedMineSprites) mine->removeFromParent();
    placedMineSprites.clear();

    // 6, 7. The view.
    editorActive = !editorActive;
    for (int cell = 0; cell < gridCells; ++cell) {
        TaggedSprite* door = doorSprites[cell];
        // This must follow the shutting of the lattices, which put each door into wallSprites: the
        // edit view takes it out again, the play view keeps it.
        if (isLattice(door, emptyCellSprite)) wallSprites.set(cell, editorActive ? emptyCellSprite : door);
    }
    for (int cell : darkCells) darkSprites[cell]->setOpacity(editorActive ? darkEditViewOpacity : darkUnlitOpacity);
    // A guard's path markers belong to the edit view only.
    for (engine::CountedList<TaggedSprite>& group : zombieGroups)
        for (std::size_t i = 1; i < group.size(); ++i) group[i]->setVisible(editorActive);
    if (!editorActive)
        for (TaggedSprite* door : doorSprites)
            if (door != emptyCellSprite && door->doorKind == doorEntrance) closeEntranceDoor(*this, door);

    // 8. Mines in hand.
    minesFoundThisFloor = 0;
    // The found mines were just zeroed, so this equals minesOwned: 3 shows "3" and the lit button,
    // 0 hides the number.
    const int inHand = minesFoundThisFloor + minesOwned;
    if (mineCountLabel) {
        mineCountLabel->setString(std::to_string(inHand));
        mineCountLabel->setVisible(inHand != 0);
    }
    if (mineButton) mineButton->setSpriteFrame(inHand != 0 ? "tnt_on.png" : "tnt_out.png");

    // 9.
    wantedDirX = wantedDirY = heroDirX = heroDirY = 0;

    // 10. HUD.
    const bool timerShows = !editorActive && timeLeft != 0;
    for (engine::Node* node : {static_cast<engine::Node*>(timerMinutesLabel), static_cast<engine::Node*>(timerColonLabel),
                               static_cast<engine::Node*>(timerSecondsLabel), static_cast<engine::Node*>(timerField)})
        if (node) node->setVisible(timerShows);
    if (bigCountdownLabel) {
        // A fade still running would bring the hidden countdown back.
        bigCountdownLabel->stopAllActions();
        bigCountdownLabel->setOpacity(0);
    }
    // A negative column or row means that the floor has no pass card.
    const bool floorHasCard = passCardCol >= 0 && passCardRow >= 0;
    if (exitLabel) {
        exitLabel->setVisible(!editorActive && (floorHasCard || timeLeft != 0));
        // The label sits 48 below the bar's position and 50 to its left, or 59 when a countdown
        // runs.
        if (hudBar)
            exitLabel->setPosition(hudBar->getPositionX() - (timeLeft == 0 ? 50 : 59), hudBar->getPositionY() - 52 + 4);
    }
    if (passIcon) passIcon->setVisible(!editorActive && floorHasCard);

    // 11. The hero back on his start cell.
    if (heroSprite) {
        // Stopped first, or an unfinished walk, fall or fade would go on changing the position,
        // scale and opacity restored below.
        heroSprite->stopAllActions();
        heroSprite->setVisible(true);
        heroSprite->setOpacity(255);
        if (engine::Node* shadow = heroSprite->getChildByTag(shadowTag)) shadow->setOpacity(255);
        heroSprite->setPosition(characterPosition(heroStartCol, heroStartRow));
        heroSprite->setScale(1.0f);
        heroSprite->setSpriteFrame(characterFrameNames[heroFrameRow][0]);
    }
    // With both cells equal, no half-made step is left over.
    heroCol = heroFromCol = heroStartCol;
    heroRow = heroFromRow = heroStartRow;

    // 12. The pass card.
    if (passCardCell >= 0) {
        // The flag goes up while the card still lies on the floor, so here it does not mean that
        // the hero carries it.
        hasPassCard = true;
        pickupSprites[passCardCell]->setVisible(true);
        if (passIcon) passIcon->setSpriteFrame("pass_out.png");
    }

    // 13. One slot per key, three at most, in cell order.
    engine::Sprite* slots[] = {keyIcon1, keyIcon2, keyIcon3};
    for (engine::Sprite* slot : slots)
        if (slot) slot->setVisible(false);
    std::size_t shown = 0;
    for (TaggedSprite* pickup : pickupSprites) {
        // Also keeps the index inside slots when a floor has more than three keys.
        if (shown == 3) break;
        if (pickup == emptyCellSprite || pickup->pickupKind != pickupKey) continue;
        if (engine::Sprite* slot = slots[shown]) {
            slot->setVisible(true);
            slot->setSpriteFrame("key_out.png");
        }
        ++shown;
    }

    // 14. The trail starts on the hero's cell.
    footstepCols.clear();
    footstepRows.clear();
    // The trail must never start empty, since fixTurningPoint works on its last entry.
    footstepCols.push_back(heroStartCol);
    footstepRows.push_back(heroStartRow);
    if (heroSprite) heroSprite->setLocalZOrder(zorder::character(heroStartRow));

    // 15. Zombies at home.
    for (std::size_t i = 0; i < zombieGroups.size(); ++i) {
        if (zombieGroups[i].empty()) continue;
        TaggedSprite* zombie = zombieGroups[i][0];
        zombie->stopAllActions();
        zombie->setVisible(true);
        zombie->zombieSeenHero = 0;
        zombie->zombieTrailIndex = 0;
        // The zombie lists share the index i with zombieGroups. Making target and current cell
        // equal drops any step under way.
        zombieCols[i] = zombieTargetCols[i] = zombieHomeCols[i];
        zombieRows[i] = zombieTargetRows[i] = zombieHomeRows[i];
        zombie->setPosition(characterPosition(zombieHomeCols[i], zombieHomeRows[i]));
    }

    // 16. The roar timer. A pause that ended in a restart or the menu left
    // the bar paused, and the timer would never run out.
    if (hudBar) {
        hudBar->resume();
        // Removes the timer of the previous start, so that two roars never run side by side.
        hudBar->stopAllActions();
        if (!zombieGroups.empty()) {
            // Gives 10 to 10.499 seconds: a random 1234 leaves 234 and so 10.234.
            const double wait = 10.0 + static_cast<double>(engine::random32() % 500) / 1000.0;
            hudBar->runAction(engine::act::sequence({engine::act::delay(wait), engine::act::call([this] { zombieRoar(); })}));
        }
    }

    // 17.
    initTutorial();

    // 18.
    if (floor < lastFloor) jni_playBackgroundMusic();
}
