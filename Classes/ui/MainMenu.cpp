// The main menu: built once inside `mainMenu`, whose first child is the
// menu background (it covers the play field and swallows the touches the
// buttons leave), and the handlers of its buttons, including the way back
// to it from the floor. Every handler that checks the lock does nothing at
// all while a window animates.
#include "app/General.h"
#include "app/LevelEditor.h"

#include "platform/HostServices.h"
#include "platform/PlatformCalls.h"
#include "ui/FloorNotLoaded.h"
#include "ui/Layout.h"
#include "ui/Windows.h"
#include "ui/ZOrderTable.h"
#include "widgets/SlidingLayer.h"
#include "widgets/TouchableSprite.h"
#include "world/BuildingFacts.h"

#include "engine/Actions.h"
#include "engine/AudioEngine.h"
#include "engine/Label.h"
#include "engine/Sprite.h"

#include <string>

namespace {

// The offset is a small vertical correction on top of the regular step between buttons; the
// handler is a member pointer, bound to the scene when the button is made.
struct MenuEntry {
    const char* frame;
    float offset;
    void (LevelEditor::*handler)();
};

// Share and about are left out of the promotional edition.
constexpr int promoMenuEntries = 3;
// The promotional edition takes the first three entries by count, so whatever it leaves out must
// stay at the end of the table.
const MenuEntry menuEntries[] = {
    {"main_play_text.png", 0, &LevelEditor::menuPlayPressed},
    {"main_rank_text.png", 1, &LevelEditor::menuRankPressed},
    {"main_extras_text.png", 12, &LevelEditor::menuExtrasPressed},
    {"main_share_text.png", 25, &LevelEditor::menuSharePressed},
    {"main_about_text.png", 36, &LevelEditor::menuAboutPressed},
};

} // namespace

// The buttons are made with opacity 0, and startMenuArrival later fades all children of mainMenu
// up to 255. A node added to mainMenu therefore joins the arrival and the later menu fades without
// further code.
void LevelEditor::initMainMenu()
{
    const float width = General::windowSize.width;
    const engine::Vec2 centre = General::centerPoint;
    const float lift = layerLift();
    // Turns a member pointer into a plain callback. The inner lambda copies the pointer, so it
    // stays valid after the loop that passed it in has ended.
    auto bound = [this](void (LevelEditor::*handler)()) { return [this, handler] { (this->*handler)(); }; };

    mainMenu = engine::Node::create();
    addChild(mainMenu, zorder::mainMenu);

    // Must remain child 0: menuPlayPressed and menuPressed hang the release of the input lock on
    // that child's fade. Its z-order 0, against 1 for the others, keeps it first.
    TouchableSprite* background =
        makeButton("main_background.png", true, General::windowSize, priority::menuBackground);
    background->setPosition(centre.x, centre.y + lift);
    mainMenu->addChild(background, 0);

    const int entries = jni_isPromoVersion() ? promoMenuEntries : static_cast<int>(std::size(menuEntries));
    for (int i = 0; i < entries; ++i) {
        const MenuEntry& entry = menuEntries[i];
        TouchableSprite* button =
            makeButton(entry.frame, false, {20, -25}, priority::menuButton, bound(entry.handler));
        // Relative to the centre the five buttons land at +126, +29, −58, −143 and −230: the step
        // is 98, and the growing offsets narrow the gaps to between 85 and 97.
        button->setPosition(centre.x + 179, centre.y + entry.offset + 220 - 94 - 98.0f * i + lift);
        button->setOpacity(0);
        mainMenu->addChild(button, 1);
        // Found by its handler and not by its index, so reordering the table does not break the
        // pointer.
        if (entry.handler == &LevelEditor::menuPlayPressed) menuPlayButton = button;
    }

    // Made outside the table, so the promotional edition has it too.
    resetButton = makeButton("main_reset_text.png", false, {50, 100}, priority::menuButton,
                             bound(&LevelEditor::resetPressed));
    resetButton->setPosition(centre.x - 124, centre.y - 427 + lift);
    resetButton->setOpacity(0);
    mainMenu->addChild(resetButton, 1);

    const engine::Vec2 logoPosition(centre.x + 67, centre.y + 300 + lift);
    engine::Sprite* logo = engine::Sprite::createWithFrameName("main_gamelogo.png");
    logo->setPosition(logoPosition);
    mainMenu->addChild(logo, 1);
    // A second logo exactly over the first, but a child of the scene, so the menu's fades leave it
    // alone. On floor 1 startMenuArrival raises it above the story pictures.
    logoOverlay = engine::Sprite::createWithFrameName("main_gamelogo.png");
    logoOverlay->setPosition(logoPosition);
    addChild(logoOverlay, zorder::logoBehindField);

    mainSoundButton = makeButton("main_sound_off.png", false, {50, 50}, priority::menuButton,
                                 bound(&LevelEditor::soundPressed));
    mainSoundButton->setPosition(centre.x + 300 - 66, centre.y - 403 + lift);
    mainSoundButton->setOpacity(0);
    mainMenu->addChild(mainSoundButton, 1);
    mainMusicButton = makeButton("main_music_off.png", false, {50, 50}, priority::menuButton,
                                 bound(&LevelEditor::musicPressed));
    mainMusicButton->setPosition(centre.x + 200 - 78, centre.y - 403 + lift);
    mainMusicButton->setOpacity(0);
    mainMenu->addChild(mainMusicButton, 1);

    // It waits beyond the right edge until the arrival show flies it in.
    helicopterSprite = engine::Sprite::createWithFrameName("helicopter_01.png");
    helicopterSprite->setRotation(-15);
    // Its centre is a full sprite width past the right edge. The height equals that of the landing
    // point, so the flight is level, and the tilt of −15 degrees turns to 0 on the way.
    helicopterSprite->setPosition(width + helicopterSprite->getContentSize().width, centre.y - 47 + 170 + lift);
    mainMenu->addChild(helicopterSprite, 1);
}

// Leaves the menu without starting the floor: the next-floor card is laid out behind the fading
// menu. The lock set here is released when the background's fade ends.
void LevelEditor::menuPlayPressed()
{
    if (inputBlocked) return;
    playTapSound();
    inputBlocked = true;
    inMainMenu = false;
    gameCompleted = false;

    const engine::CountedList<engine::Node>& items = mainMenu->getChildren();
    for (std::size_t i = 1; i < items.size(); ++i) fadeMenuChild(items[i], 0, 0, windowFade);
    fadeMenuChild(items[0], 0, 0, windowFade, {[this] { unblock(); }});

    // −1 means that no loop is held. On the last floor the helicopter's sound is left running.
    if (floor < lastFloor && loopingEffectId != -1) {
        engine::AudioEngine::instance().stopEffect(static_cast<unsigned>(loopingEffectId));
        loopingEffectId = -1;
    }

    // The next-floor card of the current floor; its play button starts it.
    hideFloorNotLoaded(*this);
    // Running actions are stopped before an opacity is set, since a fade still under way would
    // overwrite the value.
    restartButton->stopAllActions();
    restartButton->setOpacity(0);
    menuButton->stopAllActions();
    menuButton->setOpacity(255);
    gameOverBackground->stopAllActions();
    gameOverBackground->setOpacity(0);
    nextFloorBackground->setOpacity(255);
    // Read afresh, because a reset from the menu may have put the floor back to 1.
    nextFloorNumberLabel->setString(std::to_string(floor));
    nextFloorNumberLabel->stopAllActions();
    nextFloorNumberLabel->setOpacity(255);
    playButton->stopAllActions();
    playButton->setOpacity(255);

    if (fileListLayer) fileListLayer->setVisible(false);
    if (fileListMenu) fileListMenu->setVisible(false);

    // These two counters belong to lost floors; the one for cleared floors, threshold 3, keeps its
    // count.
    PlatformCalls::clearInterstitialApperance(4);
    PlatformCalls::clearInterstitialApperance(5);
}

void LevelEditor::menuRankPressed()
{
    if (inputBlocked) return;
    playTapSound();
    // openLeaderboard is static, so the lambda captures nothing.
    runAction(engine::act::sequence({engine::act::delay(0.3), engine::act::call([] { openLeaderboard(); })}));
}

// extrasPressed also serves the pause window; this entry adds the lock check for the menu.
void LevelEditor::menuExtrasPressed()
{
    if (inputBlocked) return;
    extrasPressed();
}

void LevelEditor::menuSharePressed()
{
    if (inputBlocked) return;
    playTapSound();
    jni_showShareDialog();
}

// Reached from the pause window. Neither resumeGame nor anything else here clears windowOpen, so
// the floor left behind stays halted under the menu.
void LevelEditor::menuPressed()
{
    if (inputBlocked) return;
    const engine::CountedList<engine::Node>& items = mainMenu->getChildren();
    for (std::size_t i = 1; i < items.size(); ++i) fadeMenuChild(items[i], 255, 0, windowFade);
    fadeMenuChild(items[0], 255, 0, windowFade, {[this] { unblock(); }});
    fadeNode(dimLayer, 0);
    closeWindowImage(windowImage(pauseWindow));
    jni_stopBackgroundMusic();
    // Has to be set before the helicopter's sound is asked for, because playHelicopterSound
    // returns at once outside the main menu.
    inMainMenu = true;
    if (floor == lastFloor && finalTextSprite) finalTextSprite->stopAllActions();
    playTapSound();
    // The helicopter only starts while the lock is clear, so before it is set.
    playHelicopterSound();
    inputBlocked = true;
    PlatformCalls::hideAdMobBanner(true);
}
