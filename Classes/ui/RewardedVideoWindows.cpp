// The watch-video offer (free z-mines for a rewarded video) and the notice
// that extras open later. Both are made on first need and kept for the
// scene's life; they stand above the pause window and the main menu and
// catch touches before them (priorities 1 to 4), so either can appear over
// both. Closing them never resumes a paused floor.
#include "app/LevelEditor.h"

#include "platform/HostServices.h"
#include "platform/PlatformCalls.h"
#include "ui/Windows.h"
#include "ui/ZOrderTable.h"
#include "widgets/TouchableSprite.h"

void LevelEditor::createWatchVideoWindow()
{
    if (watchVideoWindow) return;
    watchVideoWindow = makeWindowImage("ad_video_window.png", true, priority::watchVideoWindow);
    addChild(watchVideoWindow, zorder::watchVideoWindow, windowImageTag);
    const float w = watchVideoWindow->getContentSize().width;
    const float h = watchVideoWindow->getContentSize().height;
    addCloseHotSpot(watchVideoWindow, priority::watchVideoHotSpot, [this] { closeWatchVideoWindow(); });
    addHotSpot(watchVideoWindow, {w / 2, h / 2 - 100}, {100, 100}, priority::watchVideoHotSpot,
               [this] { watchVideoPressed(); });
}

void LevelEditor::showWatchVideoWindow()
{
    if (inputBlocked) return;
    createWatchVideoWindow();
    inputBlocked = true;
    fadeNode(watchVideoWindow, 255, {[this] { unblock(); }});
    showHotSpots(watchVideoWindow);
    fadeNode(dimLayer2, 200);
    playTapSound();
}

void LevelEditor::watchVideoPressed()
{
    if (PlatformCalls::isRewardedVideoAvailable())
        PlatformCalls::showRewardedVideo();
    else
        jni_noRewardVideoAds();
    closeWatchVideoWindow();
}

void LevelEditor::closeWatchVideoWindow()
{
    if (inputBlocked || !watchVideoWindow) return;
    inputBlocked = true;
    fadeNode(watchVideoWindow, 0, {[this] { unblock(); }});
    hideHotSpots(watchVideoWindow);
    fadeNode(dimLayer2, 0);
    playTapSound();
}

void LevelEditor::createAvailableAfterWindow()
{
    if (availableAfterWindow) return;
    availableAfterWindow = makeWindowImage("available_after.png", true, priority::availableAfterWindow);
    addChild(availableAfterWindow, zorder::availableAfterWindow, windowImageTag);
    addCloseHotSpot(availableAfterWindow, priority::availableAfterHotSpot, [this] { closeAvailableAfterWindow(); });
}

void LevelEditor::showAvailableAfterWindow()
{
    if (inputBlocked) return;
    // The closed extras window makes it already; making it here as well
    // keeps the notice independent of that order.
    createAvailableAfterWindow();
    inputBlocked = true;
    fadeNode(availableAfterWindow, 255, {[this] { unblock(); }});
    showHotSpots(availableAfterWindow);
    playTapSound();
}

void LevelEditor::closeAvailableAfterWindow()
{
    if (inputBlocked || !availableAfterWindow) return;
    inputBlocked = true;
    fadeNode(availableAfterWindow, 0, {[this] { unblock(); }});
    hideHotSpots(availableAfterWindow);
    playTapSound();
}
