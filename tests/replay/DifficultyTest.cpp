// The difficulty measures on tiny floors (the idle grace against a hunter,
// the random players on a corridor, a key that is needed and one that is a
// decoy), the table's rows reading back, and the building's table being
// current: its scores follow from its columns, and a sample of floors
// measured again gives the same idle grace.
#include "support/TempDirectory.h"

#include "Building.h"
#include "Difficulty.h"

#include "CorridorFloor.h"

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
    d.score = replay::difficultyScore(d);
    replay::FloorDifficulty back;
    ASSERT_TRUE(replay::parseRow(replay::tableRow(d), back)) << replay::tableRow(d);
    EXPECT_EQ(replay::tableRow(back), replay::tableRow(d));
    EXPECT_EQ(back.elements.size(), 3u);

    for (const char* bad : {"", "| Floor | Decisions |", "| 0 | 1 | 0 | 0 | 0 | - | 0 | 0 |",
                            "| 5 | 1 | 0 | 0 | 0 | key 1,1 maybe | 0 | 0 |"})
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
    for (int floor : {3, 21, 47, 76, 99})
        EXPECT_NEAR(replay::idleGrace(floor, options), rows[floor].idleGrace, 0.051)
            << "floor " << floor << " changed since the table was written";
}
