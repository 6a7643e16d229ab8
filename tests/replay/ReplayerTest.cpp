// The replayer against tiny floors written for each case: a route that wins,
// the ways a floor is lost (and the place the report names), a turn that
// was not taken, the ending floor, and the same seed giving the same game.
#include "support/TempDirectory.h"

#include "Replayer.h"

#include "CorridorFloor.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

using replay::ReplayResult;

namespace {

// The corridor floor with its two doors.
const std::string corridor = corridorfloor::corridor + corridorfloor::corridorDoors + "</doors>";

class Replayer : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = scratch.path();
    }

    ReplayResult play(int floor, const std::string& xml, const std::string& route, std::uint32_t seed = 1)
    {
        char name[32];
        std::snprintf(name, sizeof name, "Level_%03d.xml", floor);
        std::ofstream(folder / name) << xml;
        const replay::RouteParse parsed = replay::parseRoute(route);
        EXPECT_TRUE(parsed.route) << parsed.error;
        replay::ReplayOptions options;
        options.floor = floor;
        options.seed = seed;
        options.searchPaths = {folder.string()};
        options.timeout = 30;
        return parsed.route ? replay::replayFloor(*parsed.route, options) : ReplayResult{};
    }

    // Made afresh for each test, so runs of the suite side by side never share it.
    enginetest::TempDirectory scratch;
    std::filesystem::path folder;
};

} // namespace

TEST_F(Replayer, WinsAStraightCorridor)
{
    const ReplayResult result = play(3, corridor, "start right\n");
    EXPECT_EQ(result.outcome, ReplayResult::Outcome::Won) << summary(result);
    EXPECT_EQ(result.steps, 8); // seven cells to the exit cell, one into the door
    EXPECT_NEAR(result.seconds, 8 * 0.2496, 0.1);
    EXPECT_EQ(result.storedFloor, 4);
}

TEST_F(Replayer, NamesHowAndWhereAFloorIsLost)
{
    const struct {
        const char* what;
        std::string xml;
        const char* route;
        const char* why;
    } cases[] = {
        {"a hunter in the corridor", corridor + R"(<zombies><z x="6" y="1" type="2" direction="1"/></zombies>)",
         "start right", "caught by a hunter at ("},
        {"a hole at the corridor's bend", corridor + R"(<holes><h x="4" y="4"/></holes>)", "start right\nat 4,1 go up",
         "fell into the hole at (4, 4)"},
        {"a turn into a wall", corridor, "start right\nat 3,1 go up",
         "the turn up at (3, 1) (line 2) was not taken: the hero went on to (4, 1)"},
        {"a route that leaves him standing", corridor, "start right\nat 4,1 go up",
         "neither out nor caught after 30 s at (4, 5); the route has ended"},
        {"a command never reached", corridor, "start right\nat 4,1 go up\nat 7,7 go left",
         "waiting for line 3: at 7,7 go left"},
    };
    for (const auto& c : cases) {
        const ReplayResult result = play(3, c.xml, c.route);
        EXPECT_EQ(result.outcome, ReplayResult::Outcome::Lost) << c.what;
        EXPECT_NE(result.why.find(c.why), std::string::npos) << c.what << ": " << result.why;
    }
}

TEST_F(Replayer, WaitsAndTapsComeAtTheirMoments)
{
    // Up the side corridor to its dead end, a mine dropped on the way, a
    // wait there, then back down and out.
    const std::string floor = corridor + R"(<bombs><b x="2" y="1" type="2"/></bombs>)";
    const ReplayResult result = play(3, floor, "start right\nat 4,1 go up\nat 4,3 tap\nat 4,5 wait 3\nat 4,5 go down\n"
                                               "at 4,1 go right\n");
    EXPECT_EQ(result.outcome, ReplayResult::Outcome::Won) << summary(result);
    // 3 + 4 up, 4 down, 4 on, the door, and the wait.
    EXPECT_NEAR(result.seconds, 16 * 0.2496 + 3, 0.4);
}

TEST_F(Replayer, TheEndingReturnsToTheMenu)
{
    const std::string roof = R"(<hero x="2" y="5"/>
<walls><w x="2" y="6"/><w x="2" y="0"/></walls>
<doors><d x="2" y="6" type="1" direction="3"/></doors>
)";
    const ReplayResult result = play(100, roof, "wait 12\n");
    EXPECT_EQ(result.outcome, ReplayResult::Outcome::Ending) << summary(result);
    EXPECT_TRUE(result.backInMenu);
    EXPECT_EQ(result.storedFloor, 100);
    EXPECT_NEAR(result.seconds, 10.5, 0.2);
}

TEST_F(Replayer, TheSameSeedPlaysTheSameGame)
{
    // A tracker and a hunter wander while the hero walks up and down.
    const std::string floor = corridor + R"(<zombies><z x="4" y="5" type="1" direction="0"/></zombies>)";
    const std::string route = "start right\nat 8,1 go left\nat 2,1 go right\n";
    const ReplayResult first = play(3, floor, route, 7);
    const ReplayResult again = play(3, floor, route, 7);
    EXPECT_EQ(summary(first), summary(again));
    EXPECT_EQ(first.steps, again.steps);
}
