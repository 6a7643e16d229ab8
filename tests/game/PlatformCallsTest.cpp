// Settings under their keys and defaults, kept across a reopen of the store
// file; the interstitial counters per threshold; and the facades' requests
// reaching the host (the desktop host's journal shows what was asked).
#include "platform/PlatformCalls.h"

#include "host/DesktopHost.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "support/TempDirectory.h"
#include "platform/MFacebook.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace {

using desktophost::Call;
using engine::KeyValueStore;

// The store and the host's journal and answers are reached through static calls and outlive a
// test, so they are set up and cleared around each one. The fixture object is built anew per test,
// which gives every test its own directory and an empty settings file.
class PlatformCallsTest : public testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here makes googletest skip the test body, so no test runs against a
        // store that did not open; TearDown still runs.
        ASSERT_TRUE(store().open(path));
        desktophost::clearCalls();
        desktophost::answers() = {};
    }
    void TearDown() override
    {
        // TearDown comes before the members are destroyed, so the store lets go of its file while
        // dir still exists.
        store().close();
        desktophost::clearCalls();
        desktophost::answers() = {};
    }

    static KeyValueStore& store() { return KeyValueStore::instance(); }
    // Closes and opens the same file, so what is read afterwards must have been kept in it. A
    // failed ASSERT_TRUE only leaves this helper; the calling test goes on with its next line.
    void reopen()
    {
        store().close();
        ASSERT_TRUE(store().open(path));
    }
    // Counts the journal's requests since the last clearCalls, adding each comparison as 0 or 1.
    // The whole name must match, so jni_showFlurry2, the immediate request, is not counted.
    static int flurryRequests()
    {
        int count = 0;
        for (const Call& call : desktophost::calls())
            count += call.name == "jni_showFlurry";
        return count;
    }

    enginetest::TempDirectory dir;
    // Built from dir, so it has to stay declared after it: members are initialised in the order of
    // their declaration.
    const std::string path = dir / "settings.db";
};

TEST_F(PlatformCallsTest, FreshStoreGivesTheDefaults)
{
    // Level, hero and unlocked heroes start at 1, and sound, music and tutorial start switched on,
    // so a plain zero for a missing key would not do for these six.
    EXPECT_EQ(PlatformCalls::getCurLevel(), 1);
    EXPECT_EQ(PlatformCalls::getBombsCount(), 0);
    EXPECT_TRUE(PlatformCalls::isEffectVolume());
    EXPECT_TRUE(PlatformCalls::isMusicVolume());
    EXPECT_FALSE(PlatformCalls::isGameRated());
    EXPECT_FALSE(PlatformCalls::isExtrasUnblocked());
    EXPECT_EQ(PlatformCalls::getTopScore(), 0);
    EXPECT_EQ(PlatformCalls::getLessAdsCount(), 0);
    EXPECT_EQ(PlatformCalls::getUnlockedHeroesCount(), 1);
    EXPECT_EQ(PlatformCalls::getHighScoresCount(), 0);
    EXPECT_EQ(PlatformCalls::getCurHero(), 1);
    EXPECT_TRUE(PlatformCalls::needToShowTutorial());
    // Reading wrote nothing.
    for (const char* key : {"curLevel", "bombsCount", "effectVolume", "musicVolume", "gameRated", "extrasUnblocked",
                            "topScore", "lessAds", "maxHero", "highScoresCount", "curHero", "showTutorial"})
        EXPECT_FALSE(store().has(key)) << key;
}

// Each setter writes its own key (other programs and older versions read
// the same file), and the value comes back after the file is reopened.
TEST_F(PlatformCallsTest, SettersWriteTheirKeyAndSurviveAReopen)
{
    // The setter and getter are wrapped so that int and bool settings fit one table; a bool getter
    // is cast to int and compared with the stored 0 or 1.
    struct Case {
        const char* key;
        std::function<void()> set;
        int stored; // booleans are stored as 0 or 1
        std::function<int()> get;
    };
    const Case cases[] = {
        {"curLevel", [] { PlatformCalls::setCurLevel(42); }, 42, [] { return PlatformCalls::getCurLevel(); }},
        {"bombsCount", [] { PlatformCalls::setBombsCount(7); }, 7, [] { return PlatformCalls::getBombsCount(); }},
        {"effectVolume", [] { PlatformCalls::setEffectVolume(false); }, 0,
         [] { return int(PlatformCalls::isEffectVolume()); }},
        {"musicVolume", [] { PlatformCalls::setMusicVolume(false); }, 0,
         [] { return int(PlatformCalls::isMusicVolume()); }},
        {"gameRated", [] { PlatformCalls::setGameRated(true); }, 1, [] { return int(PlatformCalls::isGameRated()); }},
        {"extrasUnblocked", [] { PlatformCalls::unblockExtras(); }, 1,
         [] { return int(PlatformCalls::isExtrasUnblocked()); }},
        {"topScore", [] { PlatformCalls::setTopScore(9000); }, 9000, [] { return PlatformCalls::getTopScore(); }},
        {"lessAds", [] { PlatformCalls::setLessAdsCount(3); }, 3, [] { return PlatformCalls::getLessAdsCount(); }},
        {"maxHero", [] { PlatformCalls::setUnlockedHeroesCount(4); }, 4,
         [] { return PlatformCalls::getUnlockedHeroesCount(); }},
        {"highScoresCount", [] { PlatformCalls::setHighScoresCount(12); }, 12,
         [] { return PlatformCalls::getHighScoresCount(); }},
        {"curHero", [] { PlatformCalls::setCurHero(2); }, 2, [] { return PlatformCalls::getCurHero(); }},
        // The tutorial key holds "still to show", the negation of what is set.
        {"showTutorial", [] { PlatformCalls::setTutorialIsShown(true); }, 0,
         [] { return int(PlatformCalls::needToShowTutorial()); }},
    };
    // All setters run before the first check, so one that also changed another setting's key to a
    // different value would be noticed.
    for (const Case& c : cases)
        c.set();
    reopen();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // The fallback -1 is not among the expected values, so a key that was never written cannot
        // pass for a stored 0.
        EXPECT_EQ(store().getInt(c.key, -1), c.stored);
        EXPECT_EQ(c.get(), c.stored);
    }
}

// Both directions matter because the flag is kept negated: true stores 0 and ends the tutorial,
// false makes it due again.
TEST_F(PlatformCallsTest, TutorialFlagFollowsTheLastCall)
{
    PlatformCalls::setTutorialIsShown(true);
    EXPECT_FALSE(PlatformCalls::needToShowTutorial());
    PlatformCalls::setTutorialIsShown(false);
    EXPECT_TRUE(PlatformCalls::needToShowTutorial());
}

// getInterstitialApperance is no plain read: each call adds one to the counter, stores it and
// returns the new count. The key is chartboostCounter with the threshold appended, which keeps the
// counts for 2 and 5 apart.
TEST_F(PlatformCallsTest, CountersOfDifferentThresholdsAreIndependent)
{
    EXPECT_EQ(PlatformCalls::getInterstitialApperance(2), 1);
    EXPECT_EQ(PlatformCalls::getInterstitialApperance(2), 2);
    EXPECT_EQ(PlatformCalls::getInterstitialApperance(5), 1);
    EXPECT_EQ(store().getInt("chartboostCounter2", -1), 2);
    EXPECT_EQ(store().getInt("chartboostCounter5", -1), 1);

    // Clearing writes a 0 and leaves the key in place; a removed key would read as the fallback
    // -1.
    PlatformCalls::clearInterstitialApperance(2);
    EXPECT_EQ(store().getInt("chartboostCounter2", -1), 0);
    EXPECT_EQ(store().getInt("chartboostCounter5", -1), 1);
    EXPECT_FALSE(store().has("chartboostCounter25"));

    reopen();
    // The counts go on from the file: threshold 5 stood at 1 and gives 2, threshold 2 was cleared
    // to 0 and gives 1.
    EXPECT_EQ(PlatformCalls::getInterstitialApperance(5), 2);
    EXPECT_EQ(PlatformCalls::getInterstitialApperance(2), 1);
}

// Set aside, the settings read back what was set and the store is not
// touched; back, they read what the store held before.
TEST_F(PlatformCallsTest, SettingsSetAsideLeaveTheStoreAsItWas)
{
    PlatformCalls::setCurLevel(7);
    PlatformCalls::setBombsCount(2);
    // Neither SetUp nor TearDown touches this switch, so a test that turns it on has to turn it
    // off again.
    PlatformCalls::setSettingsAside(true);
    EXPECT_TRUE(PlatformCalls::areSettingsAside());
    PlatformCalls::setCurLevel(8);
    PlatformCalls::setBombsCount(5);
    PlatformCalls::setEffectVolume(false);
    // The interstitial counters are set aside as well: they count 1, 2 here while the store gets
    // no key for threshold 4.
    EXPECT_EQ(PlatformCalls::getInterstitialApperance(4), 1);
    EXPECT_EQ(PlatformCalls::getInterstitialApperance(4), 2);
    EXPECT_EQ(PlatformCalls::getCurLevel(), 8);
    EXPECT_EQ(PlatformCalls::getBombsCount(), 5);
    EXPECT_FALSE(PlatformCalls::isEffectVolume());
    EXPECT_EQ(store().getInt("curLevel", -1), 7);
    EXPECT_FALSE(store().has("chartboostCounter4"));
    EXPECT_FALSE(store().has("effectVolume"));

    // What was set meanwhile is dropped, not written back: level 8 gives way to 7, the effects are
    // on again by default, and threshold 4 counts from 1.
    PlatformCalls::setSettingsAside(false);
    EXPECT_FALSE(PlatformCalls::areSettingsAside());
    EXPECT_EQ(PlatformCalls::getCurLevel(), 7);
    EXPECT_EQ(PlatformCalls::getBombsCount(), 2);
    EXPECT_TRUE(PlatformCalls::isEffectVolume());
    EXPECT_EQ(PlatformCalls::getInterstitialApperance(4), 1);
}

// The file is outside input: what no game wrote reads as the nearest value
// the game can hold, so its sums of mines and counts stay in range.
TEST_F(PlatformCallsTest, StoredValuesOutOfRangeReadAsTheNearestTheGameCanHold)
{
    constexpr int top = std::numeric_limits<int>::max();
    constexpr int bottom = std::numeric_limits<int>::min();
    // stored is the raw number in the file, floor what the level getter makes of it (1 to 100),
    // count what the mine getter makes of it (0 to 1000000).
    struct Case {
        int stored;
        int floor;
        int count;
    };
    // The two ranges differ, so one number can be fine for one and not for the other: 0 reads as
    // level 1 but as 0 mines, 101 as level 100 but as 101 mines.
    const Case cases[] = {{bottom, 1, 0}, {-1, 1, 0}, {0, 1, 0}, {1, 1, 1}, {100, 100, 100},
                          {101, 100, 101}, {999999, 100, 999999}, {top, 100, 1000000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // Written straight to the store, past the setters of PlatformCalls, as a foreign file
        // would bring them in.
        store().setInt("curLevel", c.stored);
        store().setInt("bombsCount", c.stored);
        store().setInt("chartboostCounter4", c.stored);
        // Started anew for each case: the cases 1 and 100 expect no message, although cases before
        // them logged one.
        engine::logcapture::start();
        EXPECT_EQ(PlatformCalls::getCurLevel(), c.floor);
        EXPECT_EQ(PlatformCalls::getBombsCount(), c.count);
        // The stored count is brought into range before one is added, so the largest int gives
        // 1000001 instead of overflowing, and -1 gives 1.
        EXPECT_EQ(PlatformCalls::getInterstitialApperance(4), c.count + 1);
        // One message is expected as soon as either reading differs from the stored number: 101 is
        // in range as a count but not as a level, while 1 and 100 pass both silently.
        EXPECT_EQ(engine::logcapture::contains("out of range"), c.stored != c.count || c.stored != c.floor);
    }
    engine::logcapture::stop();
}

// A negative threshold keeps its minus sign in the key. The lowest int is the hard case, since its
// positive counterpart does not fit an int and the digits cannot be had by negating it.
TEST_F(PlatformCallsTest, CounterKeysOfExtremeThresholds)
{
    const int lowest = std::numeric_limits<int>::min();
    EXPECT_EQ(PlatformCalls::getInterstitialApperance(lowest), 1);
    EXPECT_EQ(store().getInt("chartboostCounter-2147483648", -1), 1);
    EXPECT_EQ(PlatformCalls::getInterstitialApperance(-5), 1);
    EXPECT_EQ(store().getInt("chartboostCounter-5", -1), 1);
}

TEST_F(PlatformCallsTest, InterstitialIsAskedForOnceTheThresholdIsReached)
{
    // Threshold 3, host without an advertisement: two occasions only count,
    // the third asks and the count stays at the threshold.
    EXPECT_FALSE(PlatformCalls::showChartboostInterstitial(3));
    EXPECT_FALSE(PlatformCalls::showChartboostInterstitial(3));
    EXPECT_EQ(flurryRequests(), 0);
    EXPECT_FALSE(PlatformCalls::showChartboostInterstitial(3));
    EXPECT_EQ(flurryRequests(), 1);
    // The third request was refused, so the count is kept at 3 and the next occasion is due at
    // once.
    EXPECT_EQ(store().getInt("chartboostCounter3", -1), 3);

    // Every further occasion asks again until one is shown, which restarts the count.
    desktophost::answers().showFlurry = true;
    EXPECT_TRUE(PlatformCalls::showChartboostInterstitial(3));
    EXPECT_EQ(flurryRequests(), 2);
    EXPECT_EQ(store().getInt("chartboostCounter3", -1), 0);
    // The host would still show one, but the count has restarted and stands at 1 of 3, so it is
    // not even asked.
    EXPECT_FALSE(PlatformCalls::showChartboostInterstitial(3));
    EXPECT_EQ(flurryRequests(), 2);
}

// The first occasion already reaches a threshold of 1. A refusal leaves the count at 1 and a shown
// advertisement sets it to 0, from where the next call gets back to 1, so four calls make four
// requests.
TEST_F(PlatformCallsTest, ThresholdOneAsksEveryTime)
{
    EXPECT_FALSE(PlatformCalls::showChartboostInterstitial(1));
    EXPECT_EQ(store().getInt("chartboostCounter1", -1), 1);
    EXPECT_FALSE(PlatformCalls::showChartboostInterstitial(1));
    desktophost::answers().showFlurry = true;
    EXPECT_TRUE(PlatformCalls::showChartboostInterstitial(1));
    EXPECT_TRUE(PlatformCalls::showChartboostInterstitial(1));
    EXPECT_EQ(flurryRequests(), 4);
    EXPECT_EQ(store().getInt("chartboostCounter1", -1), 0);
}

// Three occasions are counted without showing anything; the fourth, made through
// showChartboostInterstitial, brings the same counter to 4 and so asks the host.
TEST_F(PlatformCallsTest, ShowingAndCountingShareTheCounter)
{
    PlatformCalls::getInterstitialApperance(4);
    PlatformCalls::getInterstitialApperance(4);
    PlatformCalls::getInterstitialApperance(4);
    EXPECT_FALSE(PlatformCalls::showChartboostInterstitial(4));
    EXPECT_EQ(flurryRequests(), 1);
}

// The facades pass each request to the host function of the same meaning,
// with its arguments; the answers of the host come back unchanged.
TEST_F(PlatformCallsTest, FacadesForwardToTheHost)
{
    // expected is the journal entry the call must leave: the host function's name and its
    // arguments written as text.
    struct Case {
        std::function<void()> call;
        Call expected;
    };
    // logIn passes on only whether its number is zero, so 2 arrives as true. The flag of the two
    // banner calls does not reach the host. The ids are too large for 32 bits, and the first is
    // the largest unsigned 64-bit number, so a narrower or signed type on the way would change the
    // digits.
    const Case cases[] = {
        {[] { PlatformCalls::showChartboostImmediately(); }, {"jni_showFlurry2", {}}},
        {[] { PlatformCalls::showAdMobBanner(false); }, {"jni_showAdMob", {}}},
        {[] { PlatformCalls::hideAdMobBanner(true); }, {"jni_hideAdMob", {}}},
        {[] { PlatformCalls::openURL("https://example.org/"); }, {"jni_openURL", {"https://example.org/"}}},
        {[] { MFacebook::logIn(2); }, {"jni_loginFacebook", {"true"}}},
        {[] { MFacebook::logIn(0); }, {"jni_loginFacebook", {"false"}}},
        {[] { MFacebook::logOut(); }, {"jni_logoutFacebook", {}}},
        {[] { MFacebook::getMYFBID(); }, {"jni_getMYFBID", {}}},
        {[] { MFacebook::sendRequest(); }, {"jni_sendRequest", {}}},
        {[] { MFacebook::checkRequest(); }, {"jni_checkRequest", {}}},
        {[] { MFacebook::sendInvite(); }, {"jni_sendInvite", {}}},
        {[] { MFacebook::giveKey("door", 5); }, {"jni_giveKey", {"door", "5"}}},
        {[] { MFacebook::deleteRequestByID(18446744073709551615ull); },
         {"jni_deleteRequestByID", {"18446744073709551615"}}},
        {[] { MFacebook::setMyScore(10, -2); }, {"jni_setMyScore", {"10", "-2"}}},
        {[] { MFacebook::getScores(); }, {"jni_getScores", {}}},
        {[] { MFacebook::getPhotoForLockUser(1234567890123ull); }, {"jni_getPhotoForLockUser", {"1234567890123"}}},
        {[] { MFacebook::shareResult(3); }, {"jni_shareResult", {"3"}}},
        {[] { MFacebook::checkInternetConnection(); }, {"jni_checkInternetConnection", {}}},
    };
    // Stands in as the opener for the openURL case and reports success without opening anything.
    desktophost::setUrlOpener([](const std::string&) { return true; });
    for (const Case& c : cases) {
        // With the journal emptied before each call, comparing the whole list also catches a
        // second, unexpected request.
        desktophost::clearCalls();
        c.call();
        EXPECT_EQ(desktophost::calls(), std::vector<Call>{c.expected}) << c.expected.name;
    }
    // The fixture does not reset the opener, so it is put back here; the checks above are EXPECTs,
    // which do not leave the test early.
    desktophost::setUrlOpener(nullptr);

    // The leaderboard call is the exception: it leaves nothing in the journal.
    desktophost::clearCalls();
    PlatformCalls::showLeaderboardForCategory("top");
    EXPECT_TRUE(desktophost::calls().empty());
}

TEST_F(PlatformCallsTest, HostAnswersComeBack)
{
    // answer is a pointer to a member of Answers, so each row names the one host answer its
    // question depends on.
    struct Case {
        const char* name;
        bool desktophost::Answers::*answer;
        std::function<bool()> ask;
    };
    using A = desktophost::Answers;
    const Case cases[] = {
        {"isRewardedVideoAvailable", &A::isRewardedVideoAvailable, PlatformCalls::isRewardedVideoAvailable},
        {"showRewardedVideo", &A::showRewardedVideo, PlatformCalls::showRewardedVideo},
        {"isAdcolonyVideoAvailable", &A::isAdcolonyVideoAvailable, PlatformCalls::isAdcolonyVideoAvailable},
        {"showAdcolonyVideo", &A::showAdcolonyVideo, PlatformCalls::showAdcolonyVideo},
        {"isPromoVersion", &A::isPromoVersion, PlatformCalls::isPromoVersion},
        {"isLogedIn", &A::isLoggedIn, MFacebook::isLogedIn},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All answers go back to false first, so the one set below is the only true one: a
        // question wired to another answer would still come back false.
        desktophost::answers() = {};
        EXPECT_FALSE(c.ask());
        desktophost::answers().*c.answer = true;
        EXPECT_TRUE(c.ask());
    }
}

} // namespace
