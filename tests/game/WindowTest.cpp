// The windows over a floor: the pause window and the ways out of it
// (resume, restart, menu), the pause refused outside play, the extras entry
// with its notice or video offer, the watch button, and the host's reports
// of a finished rewarded video and a closed interstitial.
#include "MenuFixture.h"

#include "engine/Label.h"

#include <string>
#include <vector>

namespace {

const char* const playFrame = "main_play_text.png";

constexpr int openFloor = 3;

} // namespace

using Windows = MenuFixture;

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
        tap(menuItem(playFrame));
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
