// The start of play on a floor: the hero's and every zombie's chain, the
// countdown's flight to the HUD, the respawn timer and the short mine lock;
// and the resumption after floor 18's z-mine window. On the last floor the
// ending runs instead.
#include "app/General.h"
#include "app/LevelEditor.h"

#include "widgets/TouchableSprite.h"
#include "world/BuildingFacts.h"

#include "engine/Actions.h"
#include "engine/Label.h"
#include "engine/Sprite.h"

namespace {

constexpr double respawnInterval = 5.0;

} // namespace

void LevelEditor::startGameAfterTutorial()
{
    respawnCount = 0;
    editorActive = false;
    tutorialShowing = false;
    mineTutorialShowing = false;
    playLocked = false;
    heroInDark = false;

    if (floor == lastFloor) {
        runLastFloorEnding();
        return;
    }
    startChains();

    // The countdown's big figures fly up to the HUD timer and vanish.
    if (timeLeft != 0 && bigCountdownLabel) {
        const engine::Vec2 centre = General::centerPoint;
        bigCountdownLabel->setOpacity(102);
        bigCountdownLabel->setScale(1.0f);
        bigCountdownLabel->setPosition(centre.x, centre.y + 150 + 100 + (1136.0f - General::windowSize.height));
        const engine::Vec2 timer(centre.x + 30, (hudBar ? hudBar->getPositionY() : 0) - 52 + 30);
        bigCountdownLabel->runAction(engine::act::sequence(
            {engine::act::delay(0.5),
             engine::act::together({engine::act::moveTo(0.5, timer), engine::act::scaleTo(0.5, 0.2f)})}));
        bigCountdownLabel->runAction(engine::act::sequence(
            {engine::act::delay(0.25),
             engine::act::callWithValues([this](engine::Node* sender, const engine::ValueList& values) {
                 playEffectAfterDelay(sender, values);
             }, {engine::Value("timer.mp3"), engine::Value(1)}),
             engine::act::delay(0.5), engine::act::fadeTo(0.25, 0)}));
    }

    if (!respawnPoints.empty())
        respawnPoints.front()->runAction(engine::act::forever(engine::act::sequence(
            {engine::act::delay(respawnInterval), engine::act::call([this] { respawnZombie(); })})));

    minesLocked = true;
    runAction(engine::act::sequence({engine::act::delay(0.5), engine::act::call([this] { unblockBombs(); })}));
}

void LevelEditor::startGameAfterTutorial2()
{
    inputBlocked = false;
    editorActive = false;
    tutorialShowing = false;
    mineTutorialShowing = false;
    playLocked = false;
    startChains();
}

void LevelEditor::startChains()
{
    if (cloudSprite) cloudSprite->resume();
    heroStep();
    // A step may kill zombies (one walking onto a mine): walk a copy of the list.
    engine::CountedList<TaggedSprite> zombies;
    for (const engine::CountedList<TaggedSprite>& group : zombieGroups)
        if (!group.empty()) zombies.pushBack(group.front());
    for (TaggedSprite* zombie : zombies) zombieStep(zombie);
}
