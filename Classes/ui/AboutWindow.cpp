// The about window of the main menu: its image, the close hot-spot and the
// four promotion icons, which stand beside the image in the container and
// lead to the store page of the app of the same index.
#include "app/General.h"
#include "app/LevelEditor.h"

#include "platform/PlatformCalls.h"
#include "ui/Layout.h"
#include "ui/PromotionApps.h"
#include "ui/Windows.h"
#include "ui/ZOrderTable.h"
#include "widgets/TouchableSprite.h"

#include "engine/Log.h"

#include <string>

// Builds the about window once as a container whose children are faded in by menuAboutPressed and
// out by closeAboutPressed, so the nodes are reused between openings. Both handlers set
// inputBlocked and leave its release to the dim layer's fade, so a second tap during a fade is
// dropped. An icon tap passes its index to appPressed, which opens the store page.
void LevelEditor::initAboutWindow()
{
    const engine::Vec2 centre = General::centerPoint;
    aboutWindow = engine::Node::create();
    addChild(aboutWindow, zorder::windows);
    TouchableSprite* image = makeWindowImage("about_window.png", true, priority::windowImage);
    aboutWindow->addChild(image, zorder::windowImage, windowImageTag);
    addCloseHotSpot(image, priority::hotSpot, [this] { closeAboutPressed(); });

    for (int i = 0; i < static_cast<int>(promotionApps.size()); ++i) {
        TouchableSprite* icon = makeButton(promotionApps[static_cast<std::size_t>(i)].iconFrame, false, {20, 20},
                                           priority::hotSpot, [this, i] { appPressed(engine::Value(i)); });
        icon->setOpacity(0);
        icon->setIsButton(true);
        // Icons stand 103 apart: index 0 lands at centre.x - 153, index 3 at centre.x + 156.
        icon->setPosition(centre.x + 1 + 103.0f * i - 64 - 90, centre.y - 164 + layerLift());
        aboutWindow->addChild(icon, zorder::windowImage);
    }
}

void LevelEditor::menuAboutPressed()
{
    if (inputBlocked || tutorialShowing || mineTutorialShowing) return;
    windowOpen = true;
    inputBlocked = true;
    fadeNode(dimLayer, dimOpacity, {[this] { unblock(); }});
    // The image and icons are siblings, so each gets its own fade; the image's hot-spots are
    // switched separately.
    for (engine::Node* child : aboutWindow->getChildren()) fadeNode(child, 255);
    showHotSpots(windowImage(aboutWindow));
    playTapSound();
}

void LevelEditor::closeAboutPressed()
{
    if (inputBlocked || !windowOpen || !inMainMenu) return;
    inputBlocked = true;
    fadeNode(dimLayer, 0, {[this] { unblock(); }});
    for (engine::Node* child : aboutWindow->getChildren()) fadeNode(child, 0);
    hideHotSpots(windowImage(aboutWindow));
    playTapSound();
}

void LevelEditor::appPressed(const engine::Value& index)
{
    const int i = index.asInt();
    // Checked before the cast to size_t, which would turn a negative index into a huge one.
    if (i < 0 || i >= static_cast<int>(promotionApps.size())) {
        engine::log("about window: no promotion app %d", i);
        return;
    }
    const std::string appId = promotionApps[static_cast<std::size_t>(i)].appId;
    if (appId.empty()) return;
    // The temporary string lives until the full expression ends, so the pointer stays valid
    // throughout openURL.
    PlatformCalls::openURL((std::string(storePageAddress) + "com.quillmoss." + appId).c_str());
}
