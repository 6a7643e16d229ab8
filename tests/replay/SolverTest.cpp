// The solver on tiny floors: the detours a win needs (a pass card down a
// side corridor, a key behind the hero for the lattice ahead), a floor it
// must give up on and what it says then, and an element taken away on
// every replay. Every route it finds is replayed here once more.
#include "support/TempDirectory.h"

#include "Replayer.h"
#include "Solver.h"

#include "app/GameFace.h"

#include "CorridorFloor.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

using corridorfloor::corridor;
const std::string& doors = corridorfloor::corridorDoors;
const std::string lattice = R"(<d x="6" y="1" type="2" direction="1"/>)";

class Solver : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = scratch.path();
    }

    replay::SolveOptions floor(const std::string& xml)
    {
        std::ofstream(folder / "Level_003.xml") << xml;
        replay::SolveOptions options;
        options.floor = 3;
        options.seeds = {1, 2, 3};
        options.searchPaths = {folder.string()};
        options.maxTries = 400;
        return options;
    }

    // The found route as text, played again through the replayer.
    bool replaysToAWin(const replay::SolveOptions& options, const replay::SolveResult& result)
    {
        const replay::RouteParse parsed = replay::parseRoute(result.text);
        if (!parsed.route) return false;
        for (std::uint32_t seed : options.seeds) {
            replay::ReplayOptions o;
            o.floor = options.floor;
            o.seed = seed;
            o.searchPaths = options.searchPaths;
            if (replay::replayFloor(*parsed.route, o).outcome != replay::ReplayResult::Outcome::Won) return false;
        }
        return true;
    }

    // Made afresh for each test, so runs of the suite side by side never share it.
    enginetest::TempDirectory scratch;
    std::filesystem::path folder;
};

} // namespace

TEST_F(Solver, FindsTheDetoursAWinNeeds)
{
    const struct {
        const char* what;
        std::string xml;
        const char* mustSay; // a command the route cannot do without
    } cases[] = {
        {"straight through", corridor + doors + "</doors>", "go right"},
        {"the card up the side corridor",
         corridor + doors + R"(</doors><passcard x="4" y="5"/><keys><card x="4" y="5" type="1"/></keys>)",
         "at 4,5 go down"},
        {"the key behind him for the lattice ahead",
         corridor + doors + lattice + R"(</doors><keys><key x="4" y="5" type="0"/></keys>)", "at 4,1 go up"},
        {"a tracker behind him", corridor + doors + R"(</doors><zombies><z x="4" y="5" type="1" direction="0"/></zombies>)",
         "go right"},
    };
    for (const auto& c : cases) {
        const replay::SolveOptions options = floor(c.xml);
        const replay::SolveResult result = replay::solveFloor(options);
        ASSERT_TRUE(result.solved) << c.what << ": " << result.progress;
        EXPECT_NE(result.text.find(c.mustSay), std::string::npos) << c.what << ":\n" << result.text;
        EXPECT_TRUE(replaysToAWin(options, result)) << c.what << ":\n" << result.text;
        EXPECT_GT(result.tries, 0);
    }
}

TEST_F(Solver, SaysHowFarItGotWhenThereIsNoWay)
{
    // The lattice bars the way and no key lies anywhere.
    replay::SolveOptions options = floor(corridor + doors + lattice + "</doors>");
    replay::SolveResult result = replay::solveFloor(options);
    EXPECT_FALSE(result.solved);
    EXPECT_TRUE(result.text.empty());
    EXPECT_NE(result.progress.find("every way searched"), std::string::npos) << result.progress;
    EXPECT_NE(result.progress.find("stood at ("), std::string::npos) << result.progress;

    // A floor with a way, but no replays left to find it.
    options = floor(corridor + doors + lattice + R"(</doors><keys><key x="4" y="5" type="0"/></keys>)");
    options.maxTries = 2;
    result = replay::solveFloor(options);
    EXPECT_FALSE(result.solved);
    EXPECT_NE(result.progress.find("out of tries"), std::string::npos) << result.progress;
    // The limit counts work, not time: the same search stops at the same place.
    const replay::SolveResult again = replay::solveFloor(options);
    EXPECT_EQ(again.tries, result.tries);
    EXPECT_EQ(again.progress, result.progress);
}

TEST_F(Solver, AnElementTakenAwayStaysAwayOnEveryTry)
{
    replay::SolveOptions options = floor(corridor + doors + lattice + R"(</doors><keys><key x="4" y="5" type="0"/></keys>)");
    options.alter = [](LevelEditor& game) {
        const std::vector<int> keys = FloorState(game).keyCells();
        for (int cell : keys) takeAwayPickup(game, cell);
    };
    const replay::SolveResult result = replay::solveFloor(options);
    EXPECT_FALSE(result.solved) << result.text;
}
