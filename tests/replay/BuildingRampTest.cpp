// The building's ramp and variety, held from the difficulty table and the
// floor drawings: from floor 21 the median score rises block by block (the
// tutorial floors left out), an idle hero lives at least 5 s before floor
// 30 and 2 s everywhere, every element is needed or a decoy the floor's idea
// names, and at least six layout families take turns, each on eight floors
// or more, never twice in a row.
#include "Building.h"
#include "Difficulty.h"

#include "world/BuildingFacts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Either string stays empty when the floor's entry lacks that line, and the variety test treats an
// empty family as a failure.
struct Drawing {
    std::string family;
    std::string idea;
};

std::map<int, Drawing> drawings()
{
    std::map<int, Drawing> out;
    const std::optional<std::string> text = replay::readText(UPSTAIRS_FLOOR_DRAWINGS);
    if (!text) return out;
    std::stringstream in(*text);
    std::string line;
    int floor = 0;
    while (std::getline(in, line)) {
        // A heading sets the floor that the family and idea lines after it belong to. Lines before
        // the first heading fall to floor 0, which no test here looks up.
        if (std::sscanf(line.c_str(), "floor %d:", &floor) == 1) continue;
        if (line.rfind("family: ", 0) == 0) out[floor].family = line.substr(8);
        if (line.rfind("idea: ", 0) == 0) out[floor].idea = line.substr(6);
    }
    return out;
}

std::map<int, replay::FloorDifficulty> table()
{
    std::map<int, replay::FloorDifficulty> rows;
    const std::optional<std::string> text = replay::readText(UPSTAIRS_DIFFICULTY_TABLE);
    if (!text) return rows;
    std::stringstream in(*text);
    std::string line;
    while (std::getline(in, line)) {
        replay::FloorDifficulty d;
        // Headings and prose that parseRow refuses are passed over, and a second row for a floor
        // replaces the first.
        if (replay::parseRow(line, d)) rows[d.floor] = d;
    }
    return rows;
}

bool tutorial(int floor)
{
    return std::find(std::begin(tutorialFloors), std::end(tutorialFloors), floor) != std::end(tutorialFloors);
}

// Takes its own copy, so sorting leaves the caller's order alone, and needs at least one value. An
// even count gives the mean of the middle two: 1, 2, 3, 10 gives 2.5.
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

} // namespace

TEST(BuildingRamp, MedianDifficultyRisesFromBlockToBlock)
{
    const auto rows = table();
    ASSERT_EQ(rows.size(), 100u);
    double previous = -1;
    // Block 2 is floors 21 to 30 and block 9 is 91 to 99, as the cap keeps floor 100 out. The rise
    // is strict: two equal medians fail.
    for (int block = 2; block < 10; ++block) {
        std::vector<double> scores;
        for (int floor = block * 10 + 1; floor <= std::min(99, block * 10 + 10); ++floor)
            if (!tutorial(floor)) scores.push_back(rows.at(floor).score);
        const double m = median(scores);
        EXPECT_GT(m, previous) << "floors " << block * 10 + 1 << " to " << block * 10 + 10;
        previous = m;
    }
}

TEST(BuildingRamp, AnIdleHeroHasTimeToReadTheFloor)
{
    for (const auto& [floor, d] : table()) {
        if (floor == 100) continue;
        EXPECT_GE(d.idleGrace, 2.0) << "floor " << floor;
        if (floor >= 21 && floor < 30) {
            EXPECT_GE(d.idleGrace, 5.0) << "floor " << floor;
        }
    }
}

TEST(BuildingRamp, EveryElementIsNeededOrANamedDecoy)
{
    const auto ideas = drawings();
    for (const auto& [floor, d] : table()) {
        if (floor < 21 || floor > 99) continue;
        // The two branches differ in type, so the result is a temporary string that this reference
        // keeps alive for the loop's body.
        const std::string& idea = ideas.count(floor) ? ideas.at(floor).idea : "";
        for (const replay::ElementNeed& e : d.elements) {
            if (e.needed) continue;
            // "key 3,4" gives "key"; a name without a space, such as "card", is taken whole.
            const std::string kind = e.name.substr(0, e.name.find(' '));
            EXPECT_TRUE(idea.find("decoy") != std::string::npos && idea.find(kind) != std::string::npos)
                << "floor " << floor << ": the " << e.name << " is spare and the idea does not name it a decoy";
        }
    }
}

TEST(BuildingVariety, SixFamiliesTakeTurns)
{
    const auto floors = drawings();
    std::map<std::string, int> uses;
    std::string before;
    for (int floor = 21; floor <= 99; ++floor) {
        const std::string family = floors.count(floor) ? floors.at(floor).family : "";
        EXPECT_FALSE(family.empty()) << "floor " << floor << " names no family";
        EXPECT_NE(family, before) << "floors " << floor - 1 << " and " << floor << " are both " << family;
        before = family;
        // Tutorial floors are not counted, but two of them in a row still fail the check above.
        if (family != "tutorial") ++uses[family];
    }
    int families = 0;
    for (const auto& [family, count] : uses) families += count >= 8 ? 1 : 0;
    EXPECT_GE(families, 6);
    // Six families at eight are not enough: a seventh used on three floors fails here.
    for (const auto& [family, count] : uses) EXPECT_GE(count, 8) << family;
}
