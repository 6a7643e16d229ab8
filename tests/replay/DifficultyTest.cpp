// The difficulty measures on tiny floors (the idle grace against a hunter,
// the random players on a corridor, a key that is needed and one that is a
// decoy), the table's rows reading back, and the building's table being
// current: its scores follow from its columns, and a sample of floors
// measured again gives the same idle grace.
#include "support/TempDirectory.h"

#include "Building.h"
#include "Difficulty.h"

#include "CorridorFloor.h"

#include "app/GameFace.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace {

using corridorfloor::corridor;
const std::string& doors = corridorfloor::corridorDoors;

class Measures : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = scratch.path();
        options.searchPaths = {folder.string()};
        options.seeds = 3;
        options.players = 20;
        options.solveTries = 2000;
        options.elementTries = 400;
    }

    void write(const std::string& xml) { std::ofstream(folder / "Level_003.xml") << xml; }

    // Made afresh for each test, so runs of the suite side by side never share it.
    enginetest::TempDirectory scratch;
    std::filesystem::path folder;
    replay::MeasureOptions options;
};

std::map<std::string, bool> needs(const replay::FloorDifficulty& d)
{
    std::map<std::string, bool> out;
    for (const replay::ElementNeed& e : d.elements) out[e.name] = e.needed;
    return out;
}

} // namespace

TEST_F(Measures, IdleGraceIsHowLongAStandingHeroLives)
{
    write(corridor + doors + "</doors>");
    EXPECT_DOUBLE_EQ(replay::idleGrace(3, options), replay::idleLimit);
    // A hunter five cells away: caught in five of its steps.
    write(corridor + doors + R"(</doors><zombies><z x="6" y="1" type="2" direction="1"/></zombies>)");
    const double grace = replay::idleGrace(3, options);
    EXPECT_GT(grace, 1.0);
    EXPECT_LT(grace, 3.0);
}

TEST_F(Measures, RandomPlayersWinAPlainCorridorAndLoseAFloorWithoutAWay)
{
    write(corridor + doors + "</doors>");
    EXPECT_DOUBLE_EQ(replay::randomWinShare(3, options), 1.0);
    write(corridor + doors + R"(<d x="6" y="1" type="2" direction="1"/></doors>)");
    EXPECT_DOUBLE_EQ(replay::randomWinShare(3, options), 0.0);
}

TEST_F(Measures, AKeyIsNeededOnlyWhenItsLatticeStandsInTheWay)
{
    // The lattice across the corridor: the key up the side corridor opens it.
    write(corridor + doors + R"(<d x="6" y="1" type="2" direction="1"/></doors><keys><key x="4" y="5" type="0"/></keys>)");
    replay::FloorDifficulty d = replay::measureFloor(3, options);
    ASSERT_TRUE(d.solved);
    EXPECT_EQ(needs(d), (std::map<std::string, bool>{{"key 4,5", true}}));
    EXPECT_GE(d.decisions, 2); // up the side corridor, and back out of it
    EXPECT_DOUBLE_EQ(d.score, replay::difficultyScore(d));

    // No lattice: the same key is a decoy.
    write(corridor + doors + R"(</doors><keys><key x="4" y="5" type="0"/></keys>)");
    d = replay::measureFloor(3, options);
    EXPECT_EQ(needs(d), (std::map<std::string, bool>{{"key 4,5", false}}));
    EXPECT_DOUBLE_EQ(d.closestCall, 99);
}

// Two ways from the entrance (0, 1) to the exit door (9, 1): straight along
// row 1, or round by row 3 through columns 1 and 8.
const std::string loop = R"(<hero x="1" y="1"/>
<walls>
  <w x="0" y="1"/><w x="9" y="1"/><w x="0" y="2"/><w x="0" y="3"/><w x="9" y="2"/><w x="9" y="3"/>
  <w x="1" y="0"/><w x="2" y="0"/><w x="3" y="0"/><w x="4" y="0"/><w x="5" y="0"/><w x="6" y="0"/><w x="7" y="0"/><w x="8" y="0"/>
  <w x="2" y="2"/><w x="3" y="2"/><w x="4" y="2"/><w x="5" y="2"/><w x="6" y="2"/><w x="7" y="2"/>
  <w x="1" y="4"/><w x="2" y="4"/><w x="3" y="4"/><w x="4" y="4"/><w x="5" y="4"/><w x="6" y="4"/><w x="7" y="4"/><w x="8" y="4"/>
</walls>
<exit x="8" y="1"/>
)";

TEST_F(Measures, AHazardIsNeededWhenTheRouteThatIgnoresItLosesTheFloor)
{
    const struct {
        const char* what;
        std::string xml;
        bool solved;
        const char* hazards;
        const char* mechanics;
    } cases[] = {
        // The straight way falls into the hole; round by row 3 is safe.
        {"a hole across the short way", loop + doors + R"(</doors><holes><h x="5" y="1"/></holes>)", true,
         "holes needed", "holes"},
        {"a hole at the side corridor's dead end", corridor + doors + R"(</doors><holes><h x="4" y="4"/></holes>)",
         true, "holes spare", "-"},
        // A hero gone before the first respawn (five seconds in) never meets it.
        {"a respawn point the hero is gone before it wakes",
         corridor + doors + R"(</doors><respawn><p x="4" y="5" type="3"/></respawn>)", true, "respawn spare", "-"},
        // The clock keeps the hero at the exit until a zombie from the
        // dead end comes for him: without the point he waits in peace, and
        // without the clock he is gone before it wakes. Both are needed.
        {"a respawn point that sends a zombie to the waiting hero",
         corridor + doors + R"(</doors><respawn><p x="4" y="5" type="3"/></respawn><time seconds="12"/>)", false,
         "respawn needed; clock needed", "respawn, clock"},
        // The hunter up the side corridor comes down once the hero passes:
        // gone at once he is safe, made to wait by the clock he is caught.
        {"a clock that holds the hero within a hunter's reach",
         corridor + doors + R"(</doors><zombies><z x="4" y="5" type="2" direction="1"/></zombies><time seconds="10"/>)",
         false, "clock needed", "clock"},
        {"a clock run out before the hero arrives", corridor + doors + R"(</doors><time seconds="1"/>)", true,
         "clock spare", "-"},
    };
    for (const auto& c : cases) {
        write(c.xml);
        const replay::FloorDifficulty d = replay::measureFloor(3, options);
        EXPECT_EQ(d.solved, c.solved) << c.what;
        std::string hazards, mechanics;
        for (const replay::ElementNeed& e : d.hazards)
            hazards += (hazards.empty() ? "" : "; ") + e.name + (e.needed ? " needed" : " spare");
        for (const std::string& m : replay::neededMechanics(d)) mechanics += (mechanics.empty() ? "" : ", ") + m;
        EXPECT_EQ(hazards, c.hazards) << c.what;
        EXPECT_EQ(mechanics.empty() ? "-" : mechanics, c.mechanics) << c.what;
    }
}

TEST_F(Measures, TakingAHazardAwayWinsAFloorItLoses)
{
    const struct {
        const char* what;
        std::string xml;
        void (*takeAway)(LevelEditor&);
    } cases[] = {
        {"the hole across the only way", corridor + doors + R"(</doors><holes><h x="6" y="1"/></holes>)", takeAwayHoles},
        {"the respawn point behind the hero waiting for the clock",
         corridor + doors + R"(</doors><respawn><p x="4" y="5" type="3"/></respawn><time seconds="12"/>)",
         takeAwayRespawnPoints},
        {"the clock that keeps the hero waiting for a hunter",
         corridor + doors + R"(</doors><zombies><z x="4" y="5" type="2" direction="1"/></zombies><time seconds="10"/>)",
         takeAwayClock},
    };
    for (const auto& c : cases) {
        write(c.xml);
        replay::SolveOptions solve;
        solve.floor = 3;
        solve.searchPaths = options.searchPaths;
        solve.seeds = {1, 2, 3};
        solve.maxTries = options.elementTries;
        EXPECT_FALSE(replay::solveFloor(solve).solved) << c.what;
        solve.alter = c.takeAway;
        EXPECT_TRUE(replay::solveFloor(solve).solved) << c.what;
    }
}

TEST_F(Measures, AnOpenRoomTurnIsOneOnACellOpenToTheSide)
{
    // A room of columns 1 to 8 and rows 1 to 3, the exit at its top right.
    std::string room = R"(<hero x="1" y="1"/><walls><w x="0" y="1"/><w x="9" y="3"/>)";
    for (int col = 1; col <= 8; ++col)
        room += "<w x=\"" + std::to_string(col) + "\" y=\"0\"/><w x=\"" + std::to_string(col) + "\" y=\"4\"/>";
    for (int row : {2, 3}) room += "<w x=\"0\" y=\"" + std::to_string(row) + "\"/>";
    for (int row : {1, 2}) room += "<w x=\"9\" y=\"" + std::to_string(row) + "\"/>";
    room += R"(</walls><exit x="8" y="3"/><doors><d x="0" y="1" type="1" direction="2"/><d x="9" y="3" type="0" direction="0"/></doors>)";
    const struct {
        const char* what;
        std::string xml;
        const char* route;
        replay::RouteTurns turns;
    } cases[] = {
        // Up from the middle of the room's floor (open before, open ahead),
        // then right under its top wall (open before, walled ahead).
        {"the room", room, "start right\nat 5,1 go up\nat 5,3 go right\n", {2, 2, 1}},
        // Into the side corridor and back out: walled on the sides.
        {"the corridor", corridor + doors + "</doors>", "start right\nat 4,1 go up\nat 4,5 go down\nat 4,1 go right\n",
         {2, 0, 0}},
    };
    for (const auto& c : cases) {
        write(c.xml);
        const replay::RouteTurns t = replay::routeTurns(3, *replay::parseRoute(c.route).route, options);
        EXPECT_EQ(t.turns, c.turns.turns) << c.what;
        EXPECT_EQ(t.open, c.turns.open) << c.what;
        EXPECT_EQ(t.oneStep, c.turns.oneStep) << c.what;
    }
}

TEST_F(Measures, ALatePlayerLosesWhereTheRouteOnTimeHasNoTimeToSpare)
{
    // A hunter waits at the dead end of the side corridor: a hero who runs
    // past its mouth at once is through, a twentieth of a second late too;
    // one a quarter of a second late meets it.
    write(corridor + doors + R"(</doors><zombies><z x="4" y="5" type="2" direction="1"/></zombies>)");
    const replay::Route route = *replay::parseRoute("start right\n").route;
    EXPECT_EQ(replay::lateWins(3, route, 0, 0.05, options), options.seeds);
    EXPECT_EQ(replay::lateWins(3, route, 0.05, 0, options), options.seeds);
    EXPECT_EQ(replay::lateWins(3, route, 0, replay::lateStart, options), 0);
    EXPECT_EQ(replay::lateWins(3, route, replay::lateStart, 0, options), 0);
    options.jitteredPlayers = 6;
    EXPECT_LT(replay::jitteredShare(3, route, options), 0.5);
    write(corridor + doors + "</doors>");
    EXPECT_DOUBLE_EQ(replay::jitteredShare(3, route, options), 1.0);
}

TEST(LateRoute, EveryActionWaitsAfterItsCueAndWaitsKeepTheirLength)
{
    const struct {
        const char* route;
        const char* late; // with the first action 0.5 s late and every action 0.1 s
    } cases[] = {
        {"start right\n", "wait 0.6\ngo right\n"},
        {"start up\nat 3,4 go left\nat 3,4 tap\n", "wait 0.6\ngo up\nat 3,4 wait 0.1\ngo left\nat 3,4 wait 0.1\ntap\n"},
        {"start up\nat 9,9 wait 2.5\ngo down\n", "wait 0.6\ngo up\nat 9,9 wait 2.5\nwait 0.1\ngo down\n"},
        {"wait 12\n", "wait 12\n"},
    };
    for (const auto& c : cases) {
        const replay::Route route = *replay::parseRoute(c.route).route;
        const replay::Route late = replay::lateRoute(route, 0.5, [](std::size_t) { return 0.1; });
        EXPECT_EQ(replay::routeText(late), c.late) << c.route;
    }
}

TEST(DifficultyRow, ReadsBackWhatItWrites)
{
    replay::FloorDifficulty d;
    d.floor = 42;
    d.solved = true;
    d.decisions = 17;
    d.winShare = 0.125;
    d.closestCall = 1.5;
    d.idleGrace = 7.25;
    d.elements = {{"key 3,4", true}, {"mine 5,6", false}, {"card", true}};
    d.hazards = {{"holes", true}, {"respawn", false}};
    d.turns = {12, 5, 2};
    d.lateWins = 9;
    d.lateStartWins = 10;
    d.slackSeeds = 10;
    d.jitterShare = 0.86;
    d.score = replay::difficultyScore(d);
    replay::FloorDifficulty back;
    ASSERT_TRUE(replay::parseRow(replay::tableRow(d), back)) << replay::tableRow(d);
    EXPECT_EQ(replay::tableRow(back), replay::tableRow(d));
    EXPECT_EQ(back.elements.size(), 3u);
    EXPECT_EQ(back.lateWins, 9);
    EXPECT_EQ(back.slackSeeds, 10);
    EXPECT_EQ(back.hazards.size(), 2u);
    EXPECT_EQ(back.turns.oneStep, 2);
    EXPECT_EQ(replay::neededMechanics(back), (std::vector<std::string>{"lattices", "holes"}));

    const std::string good = "| 5 | 1 | 0 | 0 | 0 | key 1,1 needed | 1/1 | 1/1 | 0 | 0 | 0 | holes spare | lattices | 1/2 | 1 |";
    ASSERT_TRUE(replay::parseRow(good, back));
    for (const char* bad : {"", "| Floor | Decisions |",
                                  "| 0 | 1 | 0 | 0 | 0 | - | 0/0 | 0/0 | 0 | 0 | 0 | - | - | 0/0 | 0 |",
                                  "| 5 | 1 | 0 | 0 | 0 | key 1,1 maybe | 1/1 | 1/1 | 0 | 0 | 0 | - | - | 0/0 | 0 |",
                                  "| 5 | 1 | 0 | 0 | 0 | - | 11/10 | 1/1 | 0 | 0 | 0 | - | - | 0/0 | 0 |",
                                  "| 5 | 1 | 0 | 0 | 0 | - | 10 | 1/1 | 0 | 0 | 0 | - | - | 0/0 | 0 |",
                                  // A row of the table before it judged hazards and turns.
                                  "| 5 | 1 | 0 | 0 | 0 | - | 1/1 | 1/1 | 0 | 0 | 0 |",
                                  // Mechanics that the verdicts do not give.
                                  "| 5 | 1 | 0 | 0 | 0 | key 1,1 needed | 1/1 | 1/1 | 0 | 0 | 0 | holes spare | lattices, holes | 1/2 | 1 |",
                                  "| 5 | 1 | 0 | 0 | 0 | key 1,1 needed | 1/1 | 1/1 | 0 | 0 | 0 | holes fatal | lattices | 1/2 | 1 |",
                                  // More one-step turns than open ones.
                                  "| 5 | 1 | 0 | 0 | 0 | key 1,1 needed | 1/1 | 1/1 | 0 | 0 | 0 | holes spare | lattices | 1/2 | 2 |"})
        EXPECT_FALSE(replay::parseRow(bad, back)) << bad;
}

TEST(DifficultyTable, IsCurrentForTheBuilding)
{
    const std::optional<std::string> text = replay::readText(UPSTAIRS_DIFFICULTY_TABLE);
    ASSERT_TRUE(text) << UPSTAIRS_DIFFICULTY_TABLE;
    std::map<int, replay::FloorDifficulty> rows;
    std::stringstream in(*text);
    std::string line;
    bool perFloor = false;
    while (std::getline(in, line)) {
        if (line.rfind("## Per floor", 0) == 0) perFloor = true;
        replay::FloorDifficulty d;
        if (perFloor && replay::parseRow(line, d)) rows[d.floor] = d;
    }
    ASSERT_EQ(rows.size(), 100u);
    for (const auto& [floor, d] : rows) {
        EXPECT_TRUE(d.solved) << "floor " << floor;
        // The columns are rounded: the score from them may differ by a tenth.
        EXPECT_NEAR(d.score, replay::difficultyScore(d), 0.15) << "floor " << floor;
    }
    replay::MeasureOptions options;
    options.searchPaths = replay::searchPaths(replay::defaultPaths());
    options.routes = replay::defaultPaths().routes;
    for (int floor : {3, 21, 47, 76, 99}) {
        EXPECT_NEAR(replay::idleGrace(floor, options), rows[floor].idleGrace, 0.051)
            << "floor " << floor << " changed since the table was written";
        const replay::Route route = *replay::recordedRoute(floor, options);
        EXPECT_EQ(replay::lateWins(floor, route, 0, replay::lateCommand, options), rows[floor].lateWins)
            << "floor " << floor << " changed since the table was written";
    }
}

TEST(DifficultyRamp, RankCorrelationAndPeaksReadTheRampFloorsOnly)
{
    const auto rows = [](std::initializer_list<std::pair<int, double>> scores) {
        std::vector<replay::FloorDifficulty> out;
        for (const auto& [floor, score] : scores) {
            replay::FloorDifficulty d;
            d.floor = floor;
            d.score = score;
            out.push_back(d);
        }
        return out;
    };
    // Rising but for the tutorial (28) and a floor below the ramp (5).
    EXPECT_DOUBLE_EQ(replay::scoreRankCorrelation(rows({{5, 99}, {26, 10}, {27, 20}, {28, 1}, {29, 30}, {30, 40}})), 1.0);
    EXPECT_DOUBLE_EQ(replay::scoreRankCorrelation(rows({{26, 40}, {27, 30}, {29, 20}, {30, 10}})), -1.0);
    // Ties take their mean rank.
    EXPECT_NEAR(replay::scoreRankCorrelation(rows({{26, 10}, {27, 10}, {29, 20}})), 0.866, 0.001);
    EXPECT_EQ(replay::peaks(rows({{31, 40}, {32, 42}, {33, 70}, {34, 44}, {35, 45}})), std::vector<int>{33});
    EXPECT_EQ(replay::peaks(rows({{31, 40}, {32, 42}, {33, 66}, {34, 44}, {35, 45}})), std::vector<int>{});
    // One floor has no neighbours to stand above.
    EXPECT_EQ(replay::peaks(rows({{40, 90}})), std::vector<int>{});
}
