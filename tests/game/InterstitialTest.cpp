// What an advertisement occasion shows: the whole decision of
// showInterstitial as one table, each row from a given floor, extras state,
// rate state, stored occasion counter, rotation and host readiness, to the
// answer, the host calls in order, the counter and rotation it leaves, and
// whether the watch-video offer came up.
#include "GameFixture.h"

#include "ui/Interstitial.h"

#include <string>
#include <vector>

namespace {

using Calls = std::vector<std::string>;

// Names as the host journal records them. The rewarded video has a readiness question here but no
// show call, because its rows expect the offer window instead.
const char* const adColonyReady = "jni_isAdcolonyVideoAvailable";
const char* const adColonyShow = "jni_showAdcolonyVideo";
const char* const videoReady = "jni_isRewardedVideoAvailable";
const char* const interstitial = "jni_showFlurry";

struct Case {
    const char* what;
    int floor;
    int threshold;
    bool extrasOpen;
    bool rated;
    int counter;  // stored for the threshold before the occasion
    int rotation; // before the occasion
    bool adColony, video, interstitialShown; // the host's answers
    // expected
    bool shown;
    Calls calls;
    int counterAfter;
    int rotationAfter;
    bool offer;
};

// Once floor 5 and the rate prompt are out of the way, threshold 3 turns a stored 1 into 2 and
// shows nothing, while a stored 2 goes on to an advertisement. That leaves 3 after AdColony or the
// offer, 4 when the host answers false to the interstitial, and 0 when it was shown. With extras
// open from floor 20, rotations 0, 8 and 16 ask AdColony first, 3 and 6 ask for the video first,
// and 1 and 10 go straight to the interstitial.
const Case cases[] = {
    {"first floors, extras closed: nothing, no counting", 3, 3, false, false, 0, -1, true, true, true,
     false, {}, 0, -1, false},
    {"floor 22 unrated: only the rate prompt", 22, 3, true, false, 2, 5, true, true, true,
     true, {"jni_rateApp"}, 2, 5, false},
    {"counter below the threshold", 22, 3, true, true, 1, 5, true, true, true,
     false, {}, 2, 5, false},
    {"floor 4 with extras open is counted", 4, 5, true, false, 0, -1, false, false, false,
     false, {}, 1, -1, false},
    {"floor 5: AdColony ready wins over the counter", 5, 3, false, false, 0, -1, true, false, false,
     true, {adColonyReady, adColonyShow}, 0, -1, false},
    {"floor 5, no AdColony, extras closed: interstitial path", 5, 3, false, false, 2, -1, false, false, false,
     true, {adColonyReady, interstitial}, 4, -1, false},
    {"below floor 20 the rotation stands", 12, 3, true, false, 2, -1, true, true, false,
     true, {interstitial}, 4, -1, false},
    {"rotation 0: AdColony first", 20, 3, true, false, 2, -1, true, true, false,
     true, {adColonyReady, adColonyShow}, 3, 0, false},
    {"rotation 8, no AdColony: the video offer", 23, 3, true, true, 2, 7, false, true, false,
     true, {adColonyReady, videoReady}, 3, 8, true},
    {"rotation 16, nothing ready: interstitial path", 23, 3, true, true, 2, 15, false, false, false,
     true, {adColonyReady, videoReady, interstitial}, 4, 16, false},
    {"rotation 3: the video offer first", 23, 3, true, true, 2, 2, true, true, false,
     true, {videoReady}, 3, 3, true},
    {"rotation 6, no video: AdColony", 23, 3, true, true, 2, 5, true, false, false,
     true, {videoReady, adColonyReady, adColonyShow}, 3, 6, false},
    {"rotation 1: interstitial path", 23, 3, true, true, 2, 0, true, true, false,
     true, {interstitial}, 4, 1, false},
    {"extras closed still turns the rotation", 25, 3, false, true, 2, 2, true, true, false,
     true, {interstitial}, 4, 3, false},
    {"lost floor, shown interstitial restarts the count", 30, 4, true, true, 3, 9, true, true, true,
     true, {interstitial}, 0, 10, false},
};

} // namespace

using Interstitial = GameTest;

TEST_F(Interstitial, DecisionTable)
{
    engine::KeyValueStore::instance().setInt("curLevel", 2);
    LevelEditor* game = launch();
    ASSERT_NE(game, nullptr);
    engine::KeyValueStore& store = engine::KeyValueStore::instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        game->floor = c.floor;
        // The rows share one launched game, and an offer leaves input blocked; without this reset
        // the next row would start blocked and its offer check would mean nothing.
        game->inputBlocked = false;
        store.setBool("extrasUnblocked", c.extrasOpen);
        store.setBool("gameRated", c.rated);
        // The counter is kept per threshold: threshold 3 uses "chartboostCounter3", so rows with 4
        // or 5 count separately.
        const std::string counterKey = "chartboostCounter" + std::to_string(c.threshold);
        store.setInt(counterKey, c.counter);
        interstitialRotation = c.rotation;
        desktophost::answers().isAdcolonyVideoAvailable = c.adColony;
        desktophost::answers().isRewardedVideoAvailable = c.video;
        desktophost::answers().showFlurry = c.interstitialShown;
        // Drops the calls of the launch and of earlier rows, so the list compared below holds this
        // occasion's calls in order.
        desktophost::clearCalls();

        EXPECT_EQ(game->showInterstitial(c.threshold), c.shown);

        Calls calls;
        for (const desktophost::Call& call : desktophost::calls()) calls.push_back(call.name);
        EXPECT_EQ(calls, c.calls);
        // The default of -1 keeps a missing counter from passing as an expected 0.
        EXPECT_EQ(store.getInt(counterKey, -1), c.counterAfter);
        EXPECT_EQ(interstitialRotation, c.rotationAfter);
        // An unrated game counts as rated after the prompt at floor 22; the unrated rows on lower
        // floors must stay unrated.
        EXPECT_EQ(store.getBool("gameRated", false), c.rated || c.floor >= 22);
        // Both must hold: a window pointer left by an earlier row is not enough, since input was
        // unblocked for this one.
        EXPECT_EQ(game->watchVideoWindow != nullptr && game->inputBlocked, c.offer);
    }
    // The rotation is a global that outlives this game, so it is put back for whatever runs next
    // in the process.
    interstitialRotation = -1;
}
