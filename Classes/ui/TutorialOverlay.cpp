// The tutorial overlay, built once with the scene: a darkening mask with a
// spotlight hole cut out by an inverted clip, a text and a play button, all
// transparent until a tutorial fades them in.
#include "app/General.h"
#include "app/LevelEditor.h"

#include "ui/Layout.h"
#include "ui/ZOrderTable.h"
#include "widgets/TouchableSprite.h"
#include "world/BuildingFacts.h"

#include "engine/ClippingNode.h"
#include "engine/Label.h"
#include "engine/Sprite.h"

// Builds the overlay as children of the scene, keeping the hole, clipper, label and button in
// members. The hole sprite is both a child of the scene and the clipper's stencil, so moving it
// moves the opening. The mask has no member and is reached through its tag.
void LevelEditor::initTutorialOverlay()
{
    const engine::Vec2 centre = General::centerPoint;
    const float height = General::windowSize.height;

    spotlightHole = engine::Sprite::createFromFile("hole.png");
    spotlightHole->setOpacity(0);
    spotlightHole->setPosition(0, 0);
    addChild(spotlightHole, zorder::tutorialSpotlight);

    engine::Sprite* mask = engine::Sprite::createFromFile("mask.png");
    mask->setPosition(centre);
    tutorialClipper = engine::ClippingNode::create(spotlightHole);
    // Stencil pixels with alpha above 0.05 form the hole; the inversion below draws the mask
    // everywhere else.
    tutorialClipper->setAlphaThreshold(0.05f);
    tutorialClipper->setInverted(true);
    tutorialClipper->setOpacity(0);
    tutorialClipper->setAnchorPoint({0.5f, 0.5f});
    // A screen 100 units shorter than the design height raises the clipper by 50, on top of the
    // lift.
    tutorialClipper->setPosition(0, (static_cast<float>(designHeight) - height) / 2 + spotlightLift);
    tutorialClipper->addChild(mask, 0, tutorialMaskTag);
    addChild(tutorialClipper, zorder::tutorialSpotlight);

    tutorialTextLabel = engine::Label::createWithTTF("", "acknowtt.ttf", 40);
    tutorialTextLabel->setColor({0, 255, 0});
    tutorialTextLabel->setOpacity(0);
    tutorialTextLabel->setAnchorPoint({0.5f, 0.5f});
    tutorialTextLabel->setAlignment(engine::TextAlignment::Center);
    addChild(tutorialTextLabel, zorder::tutorialText);

    tutorialPlayButton = TouchableSprite::createWithFrame("play_button.png", 0, 0, 0, true, true, 10, true);
    tutorialPlayButton->setAdditionalTouchArea(100, 100);
    // Replaces the creation priority of 10, so the button is asked before the scene's listener at
    // 12 but after windows and menus.
    tutorialPlayButton->setPriority(11);
    tutorialPlayButton->setSwallow(true);
    // Opacity control is on, so the button lets touches through until it reaches opacity 50.
    tutorialPlayButton->setOpacity(0);
    tutorialPlayButton->setEndedAction([this](engine::Node*) { playTutorPressed(); });
    addChild(tutorialPlayButton, zorder::tutorialPlay);
}
