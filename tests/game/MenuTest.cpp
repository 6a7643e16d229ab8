// The main menu: its arrival show, its buttons' opacity gate and the touch
// ladder that puts windows above it, play and its lock, the sound and
// music switches, the reset and about windows, and what it asks of the host.
#include "MenuFixture.h"

#include "platform/PlatformCalls.h"
#include "ui/PromotionApps.h"

#include "engine/AudioEngine.h"
#include "engine/Label.h"
#include "engine/Scene.h"

using engine::headless::AudioCall;

namespace {


} // namespace

using MainMenu = MenuFixture;

// Follows one button through its fade-in with three taps: at opacity 0, just above 0, and at 50 or
// more. Only the last may act.
TEST_F(MainMenu, ButtonIsInertWhileFaintAndLiveOnceFadedInAboveFortyNine)
{
    ASSERT_NE(launchToMenu(2, false), nullptr);
    TouchableSprite* play = menuPlayButton(*game);
    ASSERT_NE(play, nullptr);

    tap(play); // still transparent
    while (play->getOpacity() == 0) tick(frameTime);
    // The loop above stops at the first frame that is not fully transparent. This makes sure that
    // frame did not already jump past the faint range.
    ASSERT_LT(play->getOpacity(), 50);
    tap(play); // faint
    EXPECT_TRUE(game->inMainMenu);
    EXPECT_EQ(taps(), 0);
    // The menu background swallowed both taps.
    EXPECT_EQ(sceneTouches, 0);

    while (play->getOpacity() < 50) tick(frameTime);
    tap(play);
    EXPECT_FALSE(game->inMainMenu);
    EXPECT_EQ(taps(), 1);
    EXPECT_EQ(sceneTouches, 0);
    // The fade-out outlasts the arrival's fade-in it interrupted.
    tick(0.6);
    EXPECT_EQ(play->getOpacity(), 0);
}

// The second tap comes 0.1 s after the first, inside the 0.3 s in which input is blocked, so it
// must add neither a sound nor another card.
TEST_F(MainMenu, TwoQuickTapsOnPlayOpenTheFloorCardOnce)
{
    ASSERT_NE(launchToMenu(7), nullptr);
    TouchableSprite* play = menuPlayButton(*game);
    tap(play);
    tick(0.1);
    tap(play); // the menu is still fading out
    EXPECT_EQ(taps(), 1);
    EXPECT_TRUE(game->inputBlocked);
    tick(0.3);
    EXPECT_FALSE(game->inputBlocked);
    // Opacity is checked on each child, since the menu's items fade one by one and a single
    // forgotten one would stay on screen.
    for (engine::Node* child : game->mainMenu->getChildren()) EXPECT_EQ(child->getOpacity(), 0);
    // The card of the current floor, ready to start it.
    EXPECT_EQ(game->nextFloorBackground->getOpacity(), 255);
    // The 7 is the stored floor that launchToMenu set before the game started.
    EXPECT_EQ(game->nextFloorNumberLabel->getString(), "7");
    EXPECT_EQ(game->playButton->getOpacity(), 255);
    EXPECT_EQ(game->menuButton->getOpacity(), 255);
    EXPECT_EQ(game->restartButton->getOpacity(), 0);
    EXPECT_EQ(game->gameOverBackground->getOpacity(), 0);
    // The helicopter fades with the menu but keeps its rotor and hover.
    EXPECT_GE(game->helicopterSprite->getNumberOfRunningActions(), 2u);
    // The helicopter's loop stops below floor 100; the lost-floor counters restart.
    bool stopped = false;
    // The journal also holds the sounds of the arrival, so the stop call is searched for among all
    // entries.
    for (const AudioCall& call : audio->calls()) stopped = stopped || call.kind == AudioCall::Kind::StopEffect;
    EXPECT_TRUE(stopped);
    EXPECT_EQ(game->loopingEffectId, -1);
    // The default of -1 tells a stored zero from a key that was never written.
    EXPECT_EQ(engine::KeyValueStore::instance().getInt("chartboostCounter4", -1), 0);
    EXPECT_EQ(engine::KeyValueStore::instance().getInt("chartboostCounter5", -1), 0);
}

// Lower priority numbers get the touch first. The test opens the about window and taps through the
// layers: the covered play button, an icon, the close spot, and then play again.
TEST_F(MainMenu, WindowAboveTheMenuTakesTheTouch)
{
    ASSERT_NE(launchToMenu(), nullptr);
    tap(menuItem("main_about_text.png"));
    EXPECT_TRUE(game->windowOpen);
    engine::Node* image = windowImage(game->aboutWindow);
    // The close spot is the first hot spot of the image. It stays hidden until the fade-in ends,
    // so it cannot be hit on a window that is still appearing.
    engine::Node* close = hotSpot(image, 0);
    ASSERT_NE(close, nullptr);
    EXPECT_FALSE(close->isVisible());
    tick(0.3);
    EXPECT_EQ(game->dimLayer->getOpacity(), dimOpacity);
    EXPECT_EQ(image->getOpacity(), 255);
    EXPECT_TRUE(close->isVisible());

    // The window image (6) comes before the menu's buttons (7).
    const long before = taps();
    tap(menuPlayButton(*game));
    EXPECT_TRUE(game->inMainMenu);
    EXPECT_EQ(taps(), before);
    EXPECT_EQ(sceneTouches, 0);

    // Icons (5) come before the image; each opens its own store page.
    std::vector<engine::Node*> icons;
    // Everything in the window except its image is an icon, in the order of promotionApps, so
    // icons[2] belongs to promotionApps[2].
    for (engine::Node* child : game->aboutWindow->getChildren())
        if (child != image) icons.push_back(child);
    ASSERT_EQ(icons.size(), promotionApps.size());
    tap(icons[2]);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], std::string("https://play.google.com/store/apps/details?id=com.quillmoss.") +
                             promotionApps[2].appId);
    // The handler is called directly, because no button on screen could send an index outside the
    // list.
    game->appPressed(engine::Value(4)); // no such icon
    game->appPressed(engine::Value(-1));
    EXPECT_EQ(opened.size(), 1u);

    tap(close);
    // The spot disappears at once, while the image needs another 0.3 s to fade, so a second tap
    // cannot close the window twice.
    EXPECT_FALSE(close->isVisible());
    tick(0.3);
    EXPECT_EQ(game->dimLayer->getOpacity(), 0);
    EXPECT_EQ(image->getOpacity(), 0);
    EXPECT_TRUE(game->windowOpen); // only play or the floor set-up clear it
    tap(menuPlayButton(*game));
    EXPECT_FALSE(game->inMainMenu);
}

// The two flags are set by hand and the handler is called directly, which reaches combinations the
// touch path would hardly produce.
TEST_F(MainMenu, AboutCloseAnswersOnlyInTheMenuWithTheWindowOpen)
{
    ASSERT_NE(launchToMenu(), nullptr);
    struct Case {
        bool inMainMenu, windowOpen, closes;
    };
    for (const Case c : {Case{true, true, true}, Case{false, true, false}, Case{true, false, false}}) {
        game->inMainMenu = c.inMainMenu;
        game->windowOpen = c.windowOpen;
        const long before = taps();
        game->closeAboutPressed();
        // Blocked input is the sign that the close was accepted, because the fade-out blocks it.
        EXPECT_EQ(game->inputBlocked, c.closes) << c.inMainMenu << c.windowOpen;
        EXPECT_EQ(taps() - before, c.closes ? 1 : 0);
        // Lets the block from an accepted close run out, or the next case would start with
        // inputBlocked already true.
        tick(0.3);
    }
}

TEST_F(MainMenu, ResetAsksFirstAndOnlyYesGoesBackToFloorOne)
{
    struct Case {
        std::size_t hotSpot; // 0 yes, 1 no
        int floorAfter;
    };
    for (const Case c : {Case{0, 1}, Case{1, 12}}) {
        SCOPED_TRACE(c.hotSpot);
        // The fixture is restarted by hand so that each answer meets a fresh game on floor 12; the
        // yes case leaves floor 1 behind.
        TearDown();
        SetUp();
        ASSERT_NE(launchToMenu(12), nullptr);
        engine::Node* image = windowImage(game->resetWindow);
        // The hot spot exists from the start, so this tap proves that a closed window does not
        // reset anything.
        tap(hotSpot(image, c.hotSpot)); // hidden while the window is closed
        EXPECT_EQ(game->floor, 12);

        tap(game->resetButton);
        EXPECT_TRUE(game->windowOpen);
        tick(0.3);
        EXPECT_EQ(image->getOpacity(), 255);
        EXPECT_EQ(game->dimLayer->getOpacity(), dimOpacity);
        tap(hotSpot(image, c.hotSpot));
        EXPECT_EQ(game->floor, c.floorAfter);
        // The stored floor must change together with the one in memory, or the next launch would
        // return to the old floor.
        EXPECT_EQ(engine::KeyValueStore::instance().getInt("curLevel", -1), c.floorAfter);
        tick(0.3);
        EXPECT_EQ(image->getOpacity(), 0);
        EXPECT_EQ(game->dimLayer->getOpacity(), 0);
        EXPECT_FALSE(hotSpot(image, 0)->isVisible());
        EXPECT_FALSE(game->inputBlocked);
    }
}

// The steps build on each other: effects off, music off, effects on, music on, which ends in the
// state the game started with. After each one, every switch is checked, not only the pressed one.
TEST_F(MainMenu, SwitchesStoreActAndShow)
{
    ASSERT_NE(launchToMenu(), nullptr);
    struct Step {
        TouchableSprite* button;
        bool effects, music; // the stored switches after the press
        // The main menu and the pause window have their own buttons for the same switch, and both
        // must change picture whichever was pressed.
        const char *mainSound, *pauseSound, *mainMusic, *pauseMusic;
        // Only the music switch calls the host; null stands for a press that must not.
        const char* hostCall;
    };
    const Step steps[] = {
        {game->mainSoundButton, false, true, "main_sound_off.png", "pause_sound_off.png", "main_music_on.png",
         "pause_music_on.png", nullptr},
        {game->mainMusicButton, false, false, "main_sound_off.png", "pause_sound_off.png", "main_music_off.png",
         "pause_music_off.png", "jni_muteBackgroundMusic"},
        {game->mainSoundButton, true, false, "main_sound_on.png", "pause_sound_on.png", "main_music_off.png",
         "pause_music_off.png", nullptr},
        {game->mainMusicButton, true, true, "main_sound_on.png", "pause_sound_on.png", "main_music_on.png",
         "pause_music_on.png", "jni_unmuteBackgroundMusic"},
    };
    for (const Step& s : steps) {
        // Both journals are emptied per step, so the counts below belong to this press alone.
        desktophost::clearCalls();
        audio->clear();
        tap(s.button);
        EXPECT_EQ(PlatformCalls::isEffectVolume(), s.effects);
        EXPECT_EQ(PlatformCalls::isMusicVolume(), s.music);
        EXPECT_EQ(engine::AudioEngine::instance().getEffectsVolume(), s.effects ? 1.0f : 0.0f);
        EXPECT_STREQ(game->mainSoundButton->getNormalTextureName(), s.mainSound);
        EXPECT_STREQ(game->pauseSoundButton->getNormalTextureName(), s.pauseSound);
        EXPECT_STREQ(game->mainMusicButton->getNormalTextureName(), s.mainMusic);
        EXPECT_STREQ(game->pauseMusicButton->getNormalTextureName(), s.pauseMusic);
        // The press's own tap is heard only when effects are on after it.
        EXPECT_EQ(taps(), 1);
        EXPECT_EQ(taps(true), s.effects ? 1 : 0);
        EXPECT_EQ(hostCalls(), s.hostCall ? std::vector<std::string>{s.hostCall} : std::vector<std::string>{});
    }
}

TEST_F(MainMenu, HostCallsOfRankShareAndSignIn)
{
    ASSERT_NE(launchToMenu(9), nullptr);
    using Calls = std::vector<desktophost::Call>;
    desktophost::clearCalls();
    // This sign-in call-back is static and is called here as the host would call it. The score it
    // sends is the current floor, 9.
    LevelEditor::googleLoginSuccsesful(); // no leaderboard asked for: the score only
    EXPECT_EQ(desktophost::calls(), (Calls{{"jni_updateTopScoreLeaderboard", {"9"}}}));

    desktophost::clearCalls();
    tap(menuItem("main_rank_text.png"));
    EXPECT_TRUE(desktophost::calls().empty()); // after 0.3 s
    tick(0.3);
    EXPECT_EQ(desktophost::calls(), (Calls{{"jni_showLeaderboards", {}}}));
    // Asking for the ranks sets this flag. The next sign-in shows the leaderboard and clears it,
    // so of the two sign-ins below only the first brings a leaderboard call between the two
    // scores.
    EXPECT_TRUE(game->leaderboardAfterLogin);

    desktophost::clearCalls();
    LevelEditor::googleLoginSuccsesful();
    LevelEditor::googleLoginSuccsesful();
    EXPECT_EQ(desktophost::calls(), (Calls{{"jni_updateTopScoreLeaderboard", {"9"}},
                                           {"jni_showLeaderboards", {}},
                                           {"jni_updateTopScoreLeaderboard", {"9"}}}));
    EXPECT_FALSE(game->leaderboardAfterLogin);

    desktophost::clearCalls();
    tap(menuItem("main_share_text.png"));
    EXPECT_EQ(desktophost::calls(), (Calls{{"jni_showShareDialog", {}}}));
}

TEST_F(MainMenu, PromotionalEditionLeavesOutShareAndAbout)
{
    // The answer has to be in place before the launch, since the menu's items are chosen as it is
    // built.
    desktophost::answers().isPromoVersion = true;
    ASSERT_NE(launchToMenu(), nullptr);
    EXPECT_NE(menuItem("main_extras_text.png"), nullptr);
    EXPECT_EQ(menuItem("main_share_text.png"), nullptr);
    EXPECT_EQ(menuItem("main_about_text.png"), nullptr);
}

struct ArrivalCase {
    int floor;
    double start; // seconds after the scene entered
};

class MenuArrival : public MenuFixture, public ::testing::WithParamInterface<ArrivalCase> {};

// Walks through the arrival in time steps measured from the case's start: nothing moves before it,
// the flight takes 1.5 s, and the menu begins to fade in 2.5 s after it.
TEST_P(MenuArrival, HelicopterFliesInThenTheMenuFadesIn)
{
    const ArrivalCase c = GetParam();
    ASSERT_NE(launchToMenu(c.floor, false), nullptr);
    const double entered = engine::Stage::instance().getTime();
    TouchableSprite* play = menuPlayButton(*game);
    const engine::Vec2 waiting = game->helicopterSprite->getPosition();
    // The helicopter waits beyond the right edge of the screen.
    EXPECT_GT(waiting.x, General::windowSize.width);
    // With the intro, on floor 1, the overlay lies on top at 60000; otherwise it is already at
    // -10, where the intro leaves it at the end.
    EXPECT_EQ(game->logoOverlay->getLocalZOrder(), c.floor == 1 ? 60000 : -10);

    // Stops two frames early, because the start may fall a frame to either side of the exact time.
    tick(c.start - 2 * frameTime);
    EXPECT_EQ(game->helicopterSprite->getPosition(), waiting);
    // Covers the two frames left before the start, the whole flight, and two more frames for
    // rounding.
    tick(1.5 + 4 * frameTime);
    const engine::Vec2 landed(General::centerPoint.x - 129, General::centerPoint.y + 123 + 100);
    EXPECT_NEAR(game->helicopterSprite->getPositionX(), landed.x, 0.5);
    EXPECT_NEAR(game->helicopterSprite->getPositionY(), landed.y, 1.0); // the hover has begun
    EXPECT_FLOAT_EQ(game->helicopterSprite->getRotation(), 0);
    int loops = 0;
    for (const AudioCall& call : audio->calls())
        if (call.kind == AudioCall::Kind::PlayEffect && call.file == "helicopter.mp3") {
            ++loops;
            EXPECT_TRUE(call.loop);
            // The loop must begin with the flight, not with the scene, hence the comparison with
            // the case's start.
            EXPECT_NEAR(call.time - entered, c.start, 2 * frameTime);
        }
    EXPECT_EQ(loops, 1);

    // Now about 2.4 s after the start, just short of the fade-in at 2.5 s. The next step goes past
    // 3.0 s, when the half second of fading is over.
    tick(0.9);
    EXPECT_EQ(play->getOpacity(), 0);
    tick(0.6 + 2 * frameTime);
    EXPECT_EQ(play->getOpacity(), 255);
    if (c.floor == 1) {
        EXPECT_TRUE(game->introFinished);
        EXPECT_EQ(game->introSprite->getOpacity(), 0);
        EXPECT_EQ(game->logoOverlay->getLocalZOrder(), -10);
    }
}

// Floor 1 plays the intro first, so everything starts ten seconds later there: 10.25 s against
// 0.25 s.
INSTANTIATE_TEST_SUITE_P(Floors, MenuArrival, ::testing::Values(ArrivalCase{2, 0.25}, ArrivalCase{1, 10.25}),
                         [](const auto& info) { return "Floor" + std::to_string(info.param.floor); });

struct HeightCase {
    engine::Size frame;
    float lift;
};

// The frame size is a virtual of the fixture, so each parameter launches the game on a screen of
// its own height.
class MenuLayout : public MenuFixture, public ::testing::WithParamInterface<HeightCase> {
protected:
    engine::Size frame() const override { return GetParam().frame; }
};

// The scene is moved down by the lift, so its children need that much added to their own y. World
// positions cancel the two, and these must be equal on both screens.
TEST_P(MenuLayout, ScreenPlacesDoNotDependOnTheLift)
{
    ASSERT_NE(launchToMenu(), nullptr);
    EXPECT_FLOAT_EQ(game->getPositionY(), -GetParam().lift);
    const engine::Vec2 centre = General::centerPoint;
    EXPECT_FLOAT_EQ(screenPoint(menuPlayButton(*game)).y, centre.y + 126);
    EXPECT_EQ(screenPoint(windowImage(game->pauseWindow)), centre);
    EXPECT_EQ(screenPoint(game->dimLayer), engine::Vec2(0, 0));
}

// The shorter screen has 1136 - 960 = 176 less height and exactly 176 more lift, 276 against 100.
INSTANTIATE_TEST_SUITE_P(Heights, MenuLayout,
                         ::testing::Values(HeightCase{{640, 1136}, 100}, HeightCase{{640, 960}, 276}));
