// The monkey soak: the whole game, headless from its launch scene, played by
// a seeded random monkey (Monkey.h) through menus, floors, windows, deaths
// and restarts. Each start floor gets a fresh settings file that names it
// as the floor to continue from, then UPSTAIRS_SOAK_SECONDS of play (300 by
// default); the seconds in which the hero was under the player's control on
// that floor are counted, printed per start floor, and must reach a minute
// on every floor that is played (all but the last), with up to four
// episodes from it. The back key on the main menu closes the game; it is started
// again on the same settings file, which must still hold the progress.
//
// After every frame the floor's invariants must hold (FloorInvariants.h),
// and the scene's node count is watched for growth per floor (NodeGrowth.h).
// The start floors are the level files among the resources, plus generated
// small floors for the first five where no file exists yet; one test per
// ten floors, so ctest spreads them over the cores. Each prints what it
// covered. UPSTAIRS_SOAK_SEED shifts every seed, for runs that differ.
#include "FloorInvariants.h"
#include "Monkey.h"
#include "NodeGrowth.h"
#include "SoakFloors.h"

#include "game/GameFixture.h"
#include "platform/PlatformCalls.h"

#include "engine/Files.h"
#include "engine/KeyValueStore.h"
#include "engine/Scene.h"
#include "engine/Stage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using reliability::Monkey;

constexpr int kFloorsPerTest = 10;
// Above this many nodes over the count right after launch the scene has
// certainly grown without bound, whatever the floor.
constexpr std::size_t kNodeCeiling = 5000;
// Each start floor below the last must be played at least this long, in at
// most so many episodes from it.
constexpr double kLeastControl = 60;
constexpr std::uint32_t kMostEpisodes = 4;

double envNumber(const char* name, double fallback)
{
    const char* text = std::getenv(name);
    if (!text || !*text) return fallback;
    char* end = nullptr;
    const double value = std::strtod(text, &end);
    return end && *end == '\0' && value > 0 ? value : fallback;
}

class MonkeySoak : public GameTest, public testing::WithParamInterface<int> {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        desktophost::setUrlOpener([](const std::string&) { return true; });
        const std::filesystem::path resources = UPSTAIRS_RESOURCES;
        const std::filesystem::path generated = scratch.path() / "generated";
        std::filesystem::create_directories(generated);
        // Real floors first; a generated one stands in only where none exists.
        folders = {resources, resources / "levels", generated};
        std::set<int> floors;
        for (const auto& folder : {resources, resources / "levels"})
            for (int f : reliability::floorsIn(folder)) floors.insert(f);
        for (int f : reliability::writeGeneratedFloors(generated)) floors.insert(f);
        for (int f : floors)
            if ((f - 1) / kFloorsPerTest == GetParam()) startFloors.push_back(f);
        zombies.emplace(folders);
    }
    void TearDown() override
    {
        desktophost::setUrlOpener(nullptr);
        GameTest::TearDown();
    }

    // A fresh stage and game on the settings file of this episode.
    void start(std::uint32_t seed)
    {
        engine::Stage::instance().reset();
        audio = &engine::headless::install(frame());
        std::vector<std::string> searchPaths;
        for (const auto& folder : folders) searchPaths.push_back(folder.string());
        engine::Files::instance().setSearchPaths(searchPaths);
        engine::seedRandom(seed);
        engine::logcapture::start();
        game = launch();
        ASSERT_NE(game, nullptr) << "the game scene did not take over";
        nodesAtLaunch = reliability::countNodes(*engine::Stage::instance().getRunningScene());
    }

    // The host closed the game from its main menu; it starts again on the
    // same settings, which must hold what the game had stored.
    void relaunch(std::uint32_t seed)
    {
        const int floor = PlatformCalls::getCurLevel();
        const int mines = PlatformCalls::getBombsCount();
        gameSeconds += engine::Stage::instance().getTime();
        engine::Stage::instance().reset();
        engine::KeyValueStore& store = engine::KeyValueStore::instance();
        const std::string path = store.getPath();
        store.close();
        ASSERT_TRUE(store.open(path));
        EXPECT_EQ(PlatformCalls::getCurLevel(), floor) << "the floor reached was lost when the game closed";
        EXPECT_EQ(PlatformCalls::getBombsCount(), mines) << "the mines were lost when the game closed";
        ++relaunches;
        start(seed);
    }

    // The player steers the hero: a floor in play, no window, card or
    // tutorial over it, input open and the hero not caught.
    static bool underControl(const LevelEditor& game)
    {
        return !game.inMainMenu && !game.playLocked && !game.windowOpen && !game.inputBlocked && !game.heroCaught &&
               !game.tutorialShowing;
    }

    void checkFrame()
    {
        if (!failure.empty() || !game) return;
        if (game->floor != currentFloor) {
            previousFloor = currentFloor;
            currentFloor = game->floor;
        }
        const std::size_t fileZombies = std::max(zombies->of(currentFloor), zombies->of(previousFloor));
        if (const auto broken = reliability::brokenInvariants(*game, fileZombies); !broken.empty()) {
            failure = broken.front();
            return;
        }
        const bool onItsFloor = game->levelFileName == reliability::levelFileName(game->floor);
        if (!game->inMainMenu && onItsFloor) loaded.insert(game->floor);
        if (!game->inMainMenu && !game->playLocked) visited.insert(game->floor);
        if (underControl(*game) && onItsFloor && game->floor == episodeFloor) control[episodeFloor] += Monkey::kFrame;
        if (++frames % 15 != 0) return;
        const std::size_t nodes = reliability::countNodes(*engine::Stage::instance().getRunningScene());
        if (nodes > nodesAtLaunch + kNodeCeiling)
            failure = "the scene holds " + std::to_string(nodes) + " nodes, " + std::to_string(nodesAtLaunch) +
                      " right after launch";
        // Only while the floor on screen is the one whose file was read last:
        // before its load the scene still holds the floor before it.
        if (!game->inMainMenu && onItsFloor)
            growth.sample(game->floor, static_cast<double>(frames) * Monkey::kFrame, nodes);
    }

    // A host that said an advertisement or a video is showing reports back
    // when it closes, some seconds later, as the phone's host does; without
    // that the game would wait for it (input blocked) until the monkey
    // happened to send the report itself.
    void answerLikeTheHost(double now, std::mt19937& random)
    {
        const desktophost::Answers& answers = desktophost::answers();
        for (const desktophost::Call& call : desktophost::calls()) {
            const bool interstitial = (call.name == "jni_showFlurry" && answers.showFlurry) ||
                                      call.name == "jni_showFlurry2";
            const bool video = (call.name == "jni_showRewardedVideo" && answers.showRewardedVideo) ||
                               (call.name == "jni_showAdcolonyVideo" && answers.showAdcolonyVideo);
            if (interstitial || video)
                hostReports.push_back({now + 0.5 + static_cast<double>(random() % 4500) / 1000, video,
                                       random() % 2 == 0});
        }
        desktophost::clearCalls();
        for (auto report = hostReports.begin(); report != hostReports.end();) {
            if (report->at > now) {
                ++report;
                continue;
            }
            if (report->video && report->choice) LevelEditor::didCompleteRewardedVideo(3);
            else if (report->video) LevelEditor::didFailToLoadRewardedVideo();
            else if (report->choice) LevelEditor::interstitialDissmissed();
            else LevelEditor::interstitialDissmissedByClose();
            report = hostReports.erase(report);
        }
    }

    // One start floor: its own settings file, seeds and host answers.
    void episode(int startFloor, std::uint32_t seed, double seconds)
    {
        SCOPED_TRACE("start floor " + std::to_string(startFloor) + ", seed " + std::to_string(seed));
        std::mt19937 setup(seed);
        const std::filesystem::path dir = scratch.path() / ("floor-" + std::to_string(startFloor));
        ASSERT_TRUE(engine::KeyValueStore::instance().open((dir / "settings.db").string()));
        PlatformCalls::setCurLevel(startFloor);
        PlatformCalls::setBombsCount(static_cast<int>(setup() % 5));
        PlatformCalls::setEffectVolume(setup() % 4 != 0);
        PlatformCalls::setMusicVolume(setup() % 4 != 0);
        desktophost::Answers& answers = desktophost::answers();
        answers.showFlurry = setup() % 2;
        answers.isRewardedVideoAvailable = setup() % 2;
        answers.showRewardedVideo = setup() % 2;
        answers.isAdcolonyVideoAvailable = setup() % 2;
        answers.showAdcolonyVideo = setup() % 2;
        currentFloor = previousFloor = episodeFloor = startFloor;
        ++episodes[startFloor];
        control.try_emplace(startFloor, 0.0);
        hostReports.clear();
        start(seed);
        if (HasFatalFailure()) return;

        Monkey monkey(seed, [this] { checkFrame(); });
        while (monkey.playedSeconds() < seconds && failure.empty() && !HasFatalFailure()) {
            if (monkey.act(*game, *app) == Monkey::Outcome::LeftTheGame) relaunch(seed + ++relaunchSeed);
            answerLikeTheHost(monkey.playedSeconds(), setup);
        }
        ASSERT_TRUE(failure.empty()) << failure << " after " << monkey.playedSeconds()
                                     << " s of play; the last gestures: " << monkey.recentGestures();
        for (const auto& [gesture, count] : monkey.counts()) gestures[gesture] += count;
        gameSeconds += engine::Stage::instance().getTime();
        engine::Stage::instance().reset();
        engine::KeyValueStore::instance().close();
    }

    std::vector<std::filesystem::path> folders;
    std::vector<int> startFloors;
    std::optional<reliability::FileZombies> zombies;
    LevelEditor* game = nullptr;
    std::size_t nodesAtLaunch = 0;
    int episodeFloor = 0;
    // Seconds of hero control on each start floor, in its own episodes.
    std::map<int, double> control;
    std::map<int, int> episodes;
    int currentFloor = 0;
    int previousFloor = 0;
    long frames = 0;
    double gameSeconds = 0;
    int relaunches = 0;
    std::uint32_t relaunchSeed = 0;
    struct HostReport {
        double at;
        bool video;
        bool choice; // a video watched to its end; an interstitial closed by itself
    };
    std::vector<HostReport> hostReports;
    std::string failure;
    std::set<int> loaded;  // floors whose file was loaded for play
    std::set<int> visited; // floors on which the hero was under control
    std::map<std::string, long> gestures;
    reliability::NodeGrowth growth{20.0, 80};
};

TEST_P(MonkeySoak, InvariantsHoldAndNothingGrows)
{
    if (startFloors.empty()) GTEST_SKIP() << "no floor in this band yet";
    const double seconds = envNumber("UPSTAIRS_SOAK_SECONDS", 300);
    const auto shift = static_cast<std::uint32_t>(envNumber("UPSTAIRS_SOAK_SEED", 0));
    for (int floor : startFloors) {
        // A start floor left early (progress reset, the floor won) gets
        // further episodes on other seeds until it has been played enough.
        for (std::uint32_t attempt = 0; attempt < kMostEpisodes; ++attempt) {
            episode(floor, 7000u + static_cast<std::uint32_t>(floor) * 101u + attempt * 7919u + shift, seconds);
            if (HasFatalFailure()) return;
            if (floor == 100 || control[floor] >= kLeastControl) break;
        }
    }
    for (const std::string& line : growth.growing()) ADD_FAILURE() << line;
    // Floor 100 is the ending, never played.
    std::ostringstream table;
    for (const auto& [floor, seconds] : control) {
        table << " " << floor << ":" << static_cast<int>(seconds);
        if (episodes[floor] > 1) table << "(" << episodes[floor] << " starts)";
        if (floor < 100) {
            EXPECT_GE(seconds, kLeastControl) << "the hero was under control on start floor " << floor << " for only "
                                              << seconds << " s";
        }
    }
    std::cout << "[ soak     ] seconds of hero control per start floor:" << table.str() << std::endl;

    std::ostringstream report;
    report << "soak of start floors " << startFloors.front() << " to " << startFloors.back() << ": "
           << gameSeconds / 3600 << " game-hours (" << gameSeconds << " s), " << startFloors.size()
           << " start floors, " << loaded.size() << " floors loaded, played on " << visited.size() << " floors {";
    for (int f : visited) report << (f == *visited.begin() ? "" : " ") << f;
    report << "}, " << relaunches << " relaunches; gestures:";
    for (const auto& [gesture, count] : gestures)
        if (gesture.rfind("button ", 0) != 0) report << " " << gesture << " " << count;
    long buttons = 0;
    for (const auto& [gesture, count] : gestures)
        if (gesture.rfind("button ", 0) == 0) buttons += count;
    report << " buttons " << buttons;
    std::cout << "[ soak     ] " << report.str() << std::endl;
    RecordProperty("gameSeconds", std::to_string(gameSeconds));
    RecordProperty("floorsLoaded", static_cast<int>(loaded.size()));
    RecordProperty("floorsPlayed", static_cast<int>(visited.size()));
}

INSTANTIATE_TEST_SUITE_P(TenFloorsEach, MonkeySoak, testing::Range(0, 100 / kFloorsPerTest),
                         [](const testing::TestParamInfo<int>& info) {
                             return "Floors" + std::to_string(info.param * kFloorsPerTest + 1) + "To" +
                                    std::to_string(info.param * kFloorsPerTest + kFloorsPerTest);
                         });

} // namespace
