// The pause window over a floor being played, and the way back into play.
// While it is open `windowOpen` is set, so the hero's and the zombies' step
// chains schedule nothing at their next step; the HUD bar's timers, the
// placed mines, the respawn timer and the drifting cloud are paused
// outright. Only resumeGame clears windowOpen and restarts the chains (and
// with them the cloud).
#include "app/LevelEditor.h"

#include "ui/Windows.h"
#include "ui/ZOrderTable.h"
#include "widgets/TouchableSprite.h"

#include "engine/Actions.h"
#include "engine/Scene.h"

void LevelEditor::initPauseWindow()
{
    pauseWindow = engine::Node::create();
    addChild(pauseWindow, zorder::windows);
    TouchableSprite* image = makeWindowImage("pause_window.png", false, priority::windowImage);
    pauseWindow->addChild(image, zorder::windowImage);

    const float w = image->getContentSize().width;
    const float h = image->getContentSize().height;
    addHotSpot(image, {w / 2, h / 2 + 115}, {180, 0}, priority::hotSpot, [this] { resumePressed(); });
    addHotSpot(image, {w / 2, h / 2 + 5}, {180, 0}, priority::hotSpot, [this] { restartPressed(); });
    addHotSpot(image, {w / 2, h / 2 - 100}, {180, 0}, priority::hotSpot, [this] { extrasPressed(); });
    addHotSpot(image, {w / 2, h / 2 - 208}, {80, -20}, priority::hotSpot, [this] { menuPressed(); });

    pauseSoundButton =
        makeButton("pause_sound_on.png", false, {50, 50}, priority::hotSpot, [this] { soundPressed(); });
    pauseSoundButton->setPosition(w / 2 - 146, h / 2 - 208);
    pauseSoundButton->setOpacity(0);
    image->addChild(pauseSoundButton, zorder::onWindowImage);
    pauseMusicButton =
        makeButton("main_music_on.png", false, {50, 50}, priority::hotSpot, [this] { musicPressed(); });
    pauseMusicButton->setPosition(w / 2 + 146, h / 2 - 208);
    pauseMusicButton->setOpacity(0);
    image->addChild(pauseMusicButton, zorder::onWindowImage);
}

void LevelEditor::pausePressed()
{
    // The lock is not consulted: the HUD is live during play only.
    if (playLocked || windowOpen || tutorialShowing || mineTutorialShowing) return;
    windowOpen = true;
    inputBlocked = true;
    fadeNode(dimLayer, dimOpacity);
    openWindowImage(windowImage(pauseWindow), {[this] { unblock(); }});

    if (respawnPoints.size() > 0) respawnPoints[0]->pause();
    if (cloudSprite) cloudSprite->pause();
    if (hudBar) hudBar->pause();
    for (TaggedSprite* mine : placedMineSprites) mine->pause();
    playTapSound();
}

void LevelEditor::resumePressed()
{
    if (inputBlocked || !windowOpen) return;
    inputBlocked = true;
    fadeNode(dimLayer, 0);
    closeWindowImage(windowImage(pauseWindow), {[this] { unblock(); }, [this] { resumeGame(); }});
}

void LevelEditor::resumeGame()
{
    windowOpen = false;
    startChains();
    if (respawnPoints.size() > 0) respawnPoints[0]->resume();
    for (TaggedSprite* mine : placedMineSprites) mine->resume();
    if (hudBar) hudBar->resume();
}
