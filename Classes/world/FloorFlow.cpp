// From floor to floor: the floor card's play button, the restart, a won
// floor and a lost one, with what each stores and asks of the host. The
// stored floor changes only when a floor is won; mines found on a floor are
// banked only when it is won; a floor whose file does not load is not played.
#include "app/LevelEditor.h"

#include "platform/PlatformCalls.h"
#include "ui/FloorNotLoaded.h"
#include "ui/Windows.h"
#include "widgets/SlidingLayer.h"
#include "widgets/TouchableSprite.h"
#include "world/BuildingFacts.h"

#include "engine/Actions.h"
#include "engine/AudioEngine.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Sprite.h"

#include <initializer_list>
#include <string>

namespace {

constexpr int floorThatOpensExtras = 19;
// The one floor whose restart shows a new look: its z-mine lesson.
constexpr int floorWithFreshLookOnRestart = mineTutorialFloor;

} // namespace

void LevelEditor::playPressed()
{
    playTapSound();
    for (engine::Node* screen : std::initializer_list<engine::Node*>{
             restartButton, menuButton, gameOverBackground, nextFloorBackground, nextFloorNumberLabel, playButton}) {
        if (!screen) continue;
        screen->stopAllActions();
        screen->setOpacity(0);
    }
    if (fileListLayer) fileListLayer->setVisible(false);
    if (!loadLevel(floor)) {
        // Playing the floor that stayed would win (and store) a floor never played.
        engine::log("Floor %d could not be loaded: the floor card stays, with the way back to the menu", floor);
        playLocked = true;
        if (windowOpen) {
            fadeNode(dimLayer, 0);
            closeWindowImage(windowImage(pauseWindow));
        }
        showFloorNotLoaded(*this);
        return;
    }
    editorMode();
    PlatformCalls::showAdMobBanner(true);
}

void LevelEditor::restartPressed()
{
    if (inputBlocked) return;
    if (floor != floorWithFreshLookOnRestart) keepTheme = true;
    playPressed();
}

void LevelEditor::endLevel()
{
    floor += 1;
    if (floor > lastFloor) floor = 1;
    PlatformCalls::setCurLevel(floor);
    if (hudBar) hudBar->stopAllActions();
    if (floor == floorThatOpensExtras) {
        PlatformCalls::unblockExtras();
        createExtraWindow();
    }

    hideFloorNotLoaded(*this);
    for (engine::Node* part : std::initializer_list<engine::Node*>{nextFloorBackground, menuButton, playButton})
        if (part) part->runAction(engine::act::sequence({engine::act::delay(0), engine::act::fadeTo(0.3, 255)}));
    if (nextFloorNumberLabel)
        nextFloorNumberLabel->runAction(engine::act::sequence(
            {engine::act::delay(0), engine::act::fadeTo(0.3, 255), engine::act::call([this] { clearBombs(); })}));

    minesOwned += minesFoundThisFloor;
    PlatformCalls::setBombsCount(minesOwned);
    if (nextFloorNumberLabel) nextFloorNumberLabel->setString(std::to_string(floor));
    if (!respawnPoints.empty()) respawnPoints.front()->stopAllActions();
    engine::AudioEngine::instance().playEffect("win.mp3", false, 1.0f, 0.0f, 1.0f);

    PlatformCalls::hideAdMobBanner(true);
    showInterstitial(3);
    PlatformCalls::clearInterstitialApperance(5);
    PlatformCalls::clearInterstitialApperance(4);
}

void LevelEditor::gameOver()
{
    if (!respawnPoints.empty()) respawnPoints.front()->stopAllActions();
    heroCaught = true;
    PlatformCalls::setBombsCount(minesOwned);
    PlatformCalls::hideAdMobBanner(true);
    if (!showInterstitial(4)) showInterstitial(5);
}
