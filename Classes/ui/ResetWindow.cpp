// The reset-progress confirmation of the main menu. Yes sends the player
// back to floor 1; both answers close the window, which leaves windowOpen
// set as every window of the main menu does.
#include "app/LevelEditor.h"

#include "platform/PlatformCalls.h"
#include "ui/Windows.h"
#include "ui/ZOrderTable.h"
#include "widgets/TouchableSprite.h"

void LevelEditor::initResetWindow()
{
    resetWindow = engine::Node::create();
    addChild(resetWindow, zorder::windows);
    TouchableSprite* image = makeWindowImage("reset_window.png", true, priority::windowImage);
    resetWindow->addChild(image, zorder::windowImage, windowImageTag);
    const float w = image->getContentSize().width;
    const float h = image->getContentSize().height;
    addHotSpot(image, {w / 2 - 110, h / 2 - 97}, {100, 50}, priority::hotSpot, [this] { resetYesPressed(); });
    addHotSpot(image, {w / 2 + 125, h / 2 - 97}, {100, 50}, priority::hotSpot, [this] { resetNoPressed(); });
}

void LevelEditor::resetPressed()
{
    if (inputBlocked) return;
    windowOpen = true;
    inputBlocked = true;
    fadeNode(dimLayer, dimOpacity);
    openWindowImage(windowImage(resetWindow), {[this] { unblock(); }});
    closeWindowImage(windowImage(pauseWindow));
    playTapSound();
}

void LevelEditor::resetYesPressed()
{
    floor = 1;
    PlatformCalls::setCurLevel(1);
    closeResetPressed();
}

void LevelEditor::resetNoPressed()
{
    closeResetPressed();
}

void LevelEditor::closeResetPressed()
{
    if (inputBlocked) return;
    inputBlocked = true;
    fadeNode(dimLayer, 0);
    closeWindowImage(windowImage(resetWindow), {[this] { unblock(); }});
    playTapSound();
}
