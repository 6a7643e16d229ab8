// The extras entry points and the extras window. No handler fades the
// extras window in: its image stays transparent with its hot-spots hidden,
// and the entry points show the watch-video offer (extras open) or the
// available-after notice (extras still closed) instead.
#include "app/LevelEditor.h"

#include "platform/PlatformCalls.h"
#include "ui/Windows.h"
#include "ui/ZOrderTable.h"
#include "widgets/TouchableSprite.h"

#include "engine/Label.h"

void LevelEditor::extrasPressed()
{
    if (inputBlocked || tutorialShowing || mineTutorialShowing) return;
    if (PlatformCalls::isExtrasUnblocked())
        showWatchVideoWindow();
    else
        showAvailableAfterWindow();
    playTapSound();
}

void LevelEditor::createExtraWindow()
{
    // Rebuilt when extras open: the old container goes with its children.
    if (extrasWindow) extrasWindow->removeFromParent();
    extrasWindow = engine::Node::create();
    addChild(extrasWindow, zorder::windows);

    const bool open = PlatformCalls::isExtrasUnblocked();
    if (!open) createAvailableAfterWindow();
    TouchableSprite* image =
        makeWindowImage(open ? "extras_window.png" : "extras_window_0.png", true, priority::windowImage);
    extrasWindow->addChild(image, zorder::windowImage, windowImageTag);
    const float w = image->getContentSize().width;
    const float h = image->getContentSize().height;
    addHotSpot(image, {w / 2, h / 2 + 205}, {370, -10}, priority::hotSpot, [this] { freeZBombsPressed(); });
    addCloseHotSpot(image, priority::hotSpot, [this] { closeExtrasPressed(); });
}

void LevelEditor::freeZBombsPressed()
{
    if (inputBlocked) return;
    playTapSound();
    if (PlatformCalls::isExtrasUnblocked()) {
        showWatchVideoWindow();
        PlatformCalls::showRewardedVideo();
    } else {
        showAvailableAfterWindow();
    }
}

void LevelEditor::closeExtrasPressed()
{
    if (inputBlocked || !windowOpen) return;
    inputBlocked = true;
    fadeNode(dimLayer, 0);
    engine::Node* image = windowImage(extrasWindow);
    if (inMainMenu) {
        fadeNode(image, 0, {[this] { unblock(); }});
        runFade(mineButton, 0, {[this] { tntZOrder(); }});
        runFade(mineCountLabel, 0);
    } else {
        fadeNode(image, 0, {[this] { unblock(); }, [this] { resumeGame(); }});
    }
    hideHotSpots(image);
    playTapSound();
}
