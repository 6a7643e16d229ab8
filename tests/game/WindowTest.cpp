// The windows over a floor: the pause window (which holds play and the
// drifting cloud still) and the ways out of it (resume, restart, menu), the pause refused outside play, the extras entry
// with its notice or video offer, the watch button, and the host's reports
// of a finished rewarded video and a closed interstitial.
#include "MenuFixture.h"

#include "engine/Files.h"
#include "engine/Label.h"

#include <string>
#include <vector>

namespace {

// Floor 3 shows no tutorial: play starts as soon as the card's play is tapped.
constexpr int openFloor = 3;
const char* const openFloorXml = R"(<hero x="1" y="1"/>)";

} // namespace

class Windows : public MenuFixture {
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        engine::Files::instance().setSearchPaths({scratch.path().string()});
        scratch.write("Level_003.xml", openFloorXml);
    }

    static void swipeRight()
    {
        engine::TouchDispatcher& touches = engine::Stage::instance().touches();
        touches.touchBegan(2, {320, 700});
        touches.touchMoved(2, {380, 700});
        touches.touchEnded(2, {380, 700});
    }
};

TEST_F(Windows, PauseResumeRestartMenuAndBackToPlay)
{
    ASSERT_NE(launchToMenu(openFloor), nullptr);
    startFloor();
    ASSERT_FALSE(game->playLocked);
    ASSERT_FALSE(game->inMainMenu);
    swipeRight();
    tick(0.6);
    const int walking = game->heroCol;
    EXPECT_GT(walking, 1);

    // Pause: the window takes every touch and the hero stops at the end of his step.
    engine::Node* image = windowImage(game->pauseWindow);
    tap(pauseButton());
    EXPECT_TRUE(game->windowOpen);
    EXPECT_TRUE(game->hudBar->isPaused());
    tick(0.3);
    EXPECT_EQ(image->getOpacity(), 255);
    EXPECT_EQ(game->pauseSoundButton->getOpacity(), 255);
    EXPECT_EQ(game->dimLayer->getOpacity(), dimOpacity);
    const int paused = game->heroCol;
    const float cloudAt = game->cloudSprite->getPositionX();
    const int touchesBefore = sceneTouches;
    tapAt({100, 300});
    tick(1.0);
    EXPECT_EQ(game->heroCol, paused);
    EXPECT_EQ(game->cloudSprite->getPositionX(), cloudAt) << "the cloud stands still under the window";
    EXPECT_EQ(sceneTouches, touchesBefore);
    EXPECT_TRUE(LevelEditor::backButtonPressed());

    // Resume: the window fades out, then the chains go on.
    tap(hotSpot(image, 0));
    EXPECT_TRUE(game->windowOpen);
    tick(0.3 + 0.6);
    EXPECT_FALSE(game->windowOpen);
    EXPECT_FALSE(game->hudBar->isPaused());
    EXPECT_EQ(image->getOpacity(), 0);
    EXPECT_FALSE(hotSpot(image, 0)->isVisible());
    EXPECT_GT(game->heroCol, paused);
    EXPECT_NE(game->cloudSprite->getPositionX(), cloudAt) << "the cloud drifts on";

    // Restart: the floor comes back with its look and without the window.
    tap(pauseButton());
    tick(0.3);
    tap(hotSpot(image, 1));
    EXPECT_TRUE(game->keepTheme);
    EXPECT_EQ(game->heroCol, 1);
    EXPECT_FALSE(game->windowOpen);
    EXPECT_EQ(image->getOpacity(), 0);
    EXPECT_FALSE(game->playLocked);

    // Menu: the main menu covers the floor; music stops and the banner goes.
    tap(pauseButton());
    tick(0.3);
    desktophost::clearCalls();
    tap(hotSpot(image, 3));
    EXPECT_TRUE(game->inMainMenu);
    tick(0.3);
    for (engine::Node* child : game->mainMenu->getChildren()) EXPECT_EQ(child->getOpacity(), 255);
    EXPECT_EQ(image->getOpacity(), 0);
    EXPECT_EQ(game->dimLayer->getOpacity(), 0);
    const std::vector<std::string> calls = hostCalls();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "jni_stopBackgroundMusic"), calls.end());
    EXPECT_NE(std::find(calls.begin(), calls.end(), "jni_hideAdMob"), calls.end());
    EXPECT_GT(game->loopingEffectId, 0); // the helicopter is back

    // And back to play, on the same floor.
    startFloor();
    EXPECT_FALSE(game->inMainMenu);
    EXPECT_FALSE(game->playLocked);
    EXPECT_FALSE(game->windowOpen);
    EXPECT_EQ(game->floor, openFloor);
}

TEST_F(Windows, PauseIsRefusedOutsidePlay)
{
    ASSERT_NE(launchToMenu(openFloor), nullptr);
    struct Case {
        const char* what;
        bool playLocked, windowOpen, tutorialShowing, mineTutorialShowing;
    };
    const Case cases[] = {
        {"before play or after death", true, false, false, false},
        {"a window is open already", false, true, false, false},
        {"a tutorial window is up", false, false, true, false},
        {"the z-mine window is up", false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        game->playLocked = c.playLocked;
        game->windowOpen = c.windowOpen;
        game->tutorialShowing = c.tutorialShowing;
        game->mineTutorialShowing = c.mineTutorialShowing;
        audio->clear();
        game->pausePressed();
        tick(0.3);
        EXPECT_EQ(game->windowOpen, c.windowOpen);
        EXPECT_FALSE(game->hudBar->isPaused());
        EXPECT_EQ(windowImage(game->pauseWindow)->getOpacity(), 0);
        EXPECT_EQ(taps(), 0);
    }
}

TEST_F(Windows, ExtrasShowTheNoticeUntilTheyOpenThenTheVideoOffer)
{
    for (const bool extrasOpen : {false, true}) {
        SCOPED_TRACE(extrasOpen);
        TearDown();
        SetUp();
        engine::KeyValueStore::instance().setBool("extrasUnblocked", extrasOpen);
        ASSERT_NE(launchToMenu(), nullptr);
        tap(menuItem("main_extras_text.png"));
        tick(0.3);
        TouchableSprite* shown = extrasOpen ? game->watchVideoWindow : game->availableAfterWindow;
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->getOpacity(), 255);
        EXPECT_EQ(game->dimLayer2->getOpacity(), extrasOpen ? 200 : 0);
        EXPECT_EQ(extrasOpen ? game->availableAfterWindow : game->watchVideoWindow, nullptr);

        // The window takes the touch before the menu's buttons.
        tap(menuPlayButton(*game));
        EXPECT_TRUE(game->inMainMenu);
        EXPECT_EQ(sceneTouches, 0);

        tap(hotSpot(shown, 0)); // close
        tick(0.3);
        EXPECT_EQ(shown->getOpacity(), 0);
        EXPECT_EQ(game->dimLayer2->getOpacity(), 0);
        EXPECT_FALSE(game->inputBlocked);
        EXPECT_TRUE(game->inMainMenu);
    }
}

TEST_F(Windows, WatchAsksForTheVideoOrTellsThereIsNone)
{
    engine::KeyValueStore::instance().setBool("extrasUnblocked", true);
    ASSERT_NE(launchToMenu(), nullptr);
    struct Case {
        bool available;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {false, {"jni_isRewardedVideoAvailable", "jni_noRewardVideoAds"}},
        {true, {"jni_isRewardedVideoAvailable", "jni_showRewardedVideo"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.available);
        desktophost::answers().isRewardedVideoAvailable = c.available;
        tap(menuItem("main_extras_text.png"));
        tick(0.3);
        desktophost::clearCalls();
        tap(hotSpot(game->watchVideoWindow, 1));
        EXPECT_EQ(hostCalls(), c.calls);
        tick(0.3);
        EXPECT_EQ(game->watchVideoWindow->getOpacity(), 0);
        EXPECT_EQ(game->minesOwned, 0); // mines come only with the host's report
    }
}

TEST_F(Windows, FinishedVideoGivesThreeMinesAndAClosedInterstitialUnblocks)
{
    ASSERT_NE(launchToMenu(), nullptr);
    ASSERT_EQ(game->minesOwned, 0);
    game->mineButton->setVisible(false);
    LevelEditor::didCompleteRewardedVideo(7);
    EXPECT_EQ(game->minesOwned, 3);
    EXPECT_EQ(engine::KeyValueStore::instance().getInt("bombsCount", -1), 3);
    EXPECT_EQ(game->mineCountLabel->getString(), "3");
    EXPECT_STREQ(game->mineButton->getNormalTextureName(), "tnt_on.png");
    EXPECT_TRUE(game->mineButton->isShown());
    EXPECT_TRUE(game->mineCountLabel->isShown());

    for (void (*closed)() : {&LevelEditor::interstitialDissmissed, &LevelEditor::interstitialDissmissedByClose}) {
        game->inputBlocked = true;
        closed();
        EXPECT_FALSE(game->inputBlocked);
    }
}
