// The main menu's arrival when the game scene enters the stage: the rotor
// turns, on floor 1 the story intro plays first, the helicopter flies in
// and hovers, and the menu's children fade in once it has landed. The
// menu's buttons are transparent, and so inert, until that last fade.
#include "ui/MenuArrival.h"

#include "app/General.h"
#include "app/LevelEditor.h"

#include "ui/Layout.h"
#include "ui/Windows.h"
#include "ui/ZOrderTable.h"
#include "world/NumberedName.h"

#include "engine/Actions.h"
#include "engine/Animation.h"
#include "engine/AudioEngine.h"
#include "engine/Sprite.h"

#include <string>
#include <vector>

int helicopterRetries = 0;

namespace {

constexpr int helicopterRetryLimit = 100;
// The menu waits for the flight (1.5 s) and one more second.
constexpr double menuAfterFlight = 1.5 + 1.0;

} // namespace

void LevelEditor::startMenuArrival()
{
    if (!helicopterSprite || !mainMenu) return;
    // A second entry of the scene starts the show afresh rather than doubling the rotor and the hover.
    helicopterSprite->stopAllActions();
    std::vector<std::string> rotor;
    for (int i = 1; i <= 5; ++i) rotor.push_back(numberedName("helicopter_%02d.png", i));
    helicopterSprite->runAction(
        engine::act::forever(engine::act::animate(engine::Animation::createFromNames(rotor, 0.033f))));

    const engine::Vec2 centre = General::centerPoint;
    const float lift = layerLift();
    double start = 0.25;
    if (floor == 1) {
        // Made once: a second entry of the scene plays the same pictures again.
        if (!introSprite) {
            introSprite = engine::Sprite::createFromFile("intro.png");
            addChild(introSprite, zorder::storyPicture);
        }
        if (!introTextSprite) {
            introTextSprite = engine::Sprite::createFromFile("intro_text.png");
            addChild(introTextSprite, zorder::storyText);
        }
        for (engine::Sprite* picture : {introSprite, introTextSprite}) {
            picture->stopAllActions();
            picture->setOpacity(0);
            picture->setPosition(centre.x, centre.y + 100 + (1136 - General::windowSize.height));
        }
        introSprite->runAction(engine::act::sequence({engine::act::delay(0.5), engine::act::fadeTo(1.0, 255)}));
        introTextSprite->runAction(engine::act::sequence(
            {engine::act::delay(2.5), engine::act::fadeTo(1.0, 255), engine::act::delay(3.0),
             engine::act::call([this] { introEnded(); }), engine::act::delay(2.0),
             engine::act::call([this] { endStartIntro(); })}));
        start += 10;
        if (logoOverlay) logoOverlay->setLocalZOrder(zorder::logoOverStory);
    }

    const engine::Vec2 landing(centre.x - 70 - 59, centre.y - 47 + 170 + lift);
    helicopterSprite->runAction(engine::act::sequence(
        {engine::act::delay(start), engine::act::call([this] { playHelicopterSound(); }),
         engine::act::easeSineOut(engine::act::moveTo(1.5, landing)),
         engine::act::call([this] { runHelicopterAnimation(); })}));
    helicopterSprite->runAction(engine::act::sequence({engine::act::delay(start), engine::act::rotateTo(1.5, 0)}));

    for (engine::Node* child : mainMenu->getChildren()) fadeMenuChild(child, 255, start + menuAfterFlight, 0.5);
}

void LevelEditor::runHelicopterAnimation()
{
    if (!helicopterSprite) return;
    helicopterSprite->runAction(engine::act::forever(
        engine::act::sequence({engine::act::easeSineInOut(engine::act::moveBy(2.0, {0, 30})),
                               engine::act::easeSineInOut(engine::act::moveBy(2.0, {0, -30}))})));
}

void LevelEditor::playHelicopterSound()
{
    if (!inMainMenu || inputBlocked) return;
    engine::AudioEngine& audio = engine::AudioEngine::instance();
    // Only a loop that really started has an id to stop.
    if (loopingEffectId > 0) audio.stopEffect(static_cast<unsigned>(loopingEffectId));
    loopingEffectId = static_cast<int>(audio.playEffect("helicopter.mp3", true, 1.0f, 0.0f, 1.0f));
    if (loopingEffectId != 0 || !helicopterSprite) return;
    // Still loading, for instance: try again shortly, a bounded number of times.
    ++helicopterRetries;
    if (helicopterRetries < helicopterRetryLimit)
        helicopterSprite->runAction(
            engine::act::sequence({engine::act::delay(0.1), engine::act::call([this] { playHelicopterSound(); })}));
}

void LevelEditor::introEnded()
{
    introFinished = true;
}

void LevelEditor::endStartIntro()
{
    if (introSprite) introSprite->runAction(engine::act::fadeTo(1.0, 0));
    if (introTextSprite)
        introTextSprite->runAction(
            engine::act::sequence({engine::act::fadeTo(1.0, 0), engine::act::call([this] { EndEndEnd(); })}));
}
