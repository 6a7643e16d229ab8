// The building's ramp and variety, held from the difficulty table, the
// floor drawings, the level files and the routes: from floor 21 the median
// score rises block by block (the tutorial floors left out), the score
// follows the floor number and a floor that stands out is a named peak,
// every floor forgives a late player and no block is easier than the one
// below for a jittered one, an idle hero lives long enough to read the
// floor, every element is needed or a decoy the floor's idea names, the
// exit's clock comes back, at least six layout families take turns without
// crowding any ten floors, no two floors look alike, and a field of holes
// puts them where a much later turn falls, a cell of run-out beyond the turn.
#include "Building.h"
#include "Difficulty.h"

#include "world/BuildingFacts.h"
#include "world/FloorPlan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Drawing {
    std::string family;
    std::string idea;
    std::vector<std::string> rows; // the top row first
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
        if (std::sscanf(line.c_str(), "floor %d:", &floor) == 1) continue;
        if (line.rfind("family: ", 0) == 0) out[floor].family = line.substr(8);
        if (line.rfind("idea: ", 0) == 0) out[floor].idea = line.substr(6);
        if (line.size() == gridCols && line.find_first_not_of("#.IESLOkpmRthg") == std::string::npos)
            out[floor].rows.push_back(line);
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

FloorPlan level(int floor)
{
    const std::optional<std::string> text = replay::readText(replay::levelFile(replay::defaultPaths(), floor));
    return text ? readFloorPlan(*text).value_or(FloorPlan{}) : FloorPlan{};
}

std::vector<replay::FloorDifficulty> listed(const std::map<int, replay::FloorDifficulty>& rows)
{
    std::vector<replay::FloorDifficulty> out;
    for (const auto& [floor, d] : rows) out.push_back(d);
    return out;
}

// The walkable cells of a drawing, as drawn or mirrored left to right
// and/or flipped top to bottom.
std::set<int> walkable(const std::vector<std::string>& rows, bool mirror, bool flip)
{
    std::set<int> out;
    for (int k = 0; k < static_cast<int>(rows.size()); ++k)
        for (int c = 0; c < static_cast<int>(rows[k].size()); ++c)
            if (std::string("#IESO").find(rows[k][c]) == std::string::npos)
                out.insert(cellIndex(mirror ? gridCols - 1 - c : c, flip ? k : gridRows - 1 - k));
    return out;
}

int cellsApart(const std::vector<std::string>& a, const std::vector<std::string>& b)
{
    const std::set<int> first = walkable(a, false, false);
    int least = gridCells;
    for (bool mirror : {false, true})
        for (bool flip : {false, true}) {
            const std::set<int> second = walkable(b, mirror, flip);
            std::vector<int> differ;
            std::set_symmetric_difference(first.begin(), first.end(), second.begin(), second.end(),
                                          std::back_inserter(differ));
            least = std::min(least, static_cast<int>(differ.size()));
        }
    return least;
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

TEST(BuildingRamp, TheScoreFollowsTheFloorNumber)
{
    EXPECT_GE(replay::scoreRankCorrelation(listed(table())), 0.8);
}

TEST(BuildingRamp, JitteredPlayersWinAndNoBlockIsEasierThanTheOneBelow)
{
    const auto rows = table();
    ASSERT_EQ(rows.size(), 100u);
    double previous = 1;
    for (int block = 0; block < 10; ++block) {
        std::vector<double> shares;
        for (int floor = block * 10 + 1; floor <= std::min(lastFloor - 1, block * 10 + 10); ++floor) {
            shares.push_back(rows.at(floor).jitterShare);
            // A floor that only frame-exact play wins is not for people.
            EXPECT_GE(rows.at(floor).jitterShare, 0.8) << "floor " << floor;
        }
        const double m = median(shares);
        EXPECT_LE(m, previous) << "floors " << block * 10 + 1 << " to " << block * 10 + 10;
        previous = m;
    }
}

TEST(BuildingRamp, AFloorThatStandsOutIsADeliberatePeak)
{
    const std::vector<replay::FloorDifficulty> rows = listed(table());
    ASSERT_EQ(rows.size(), 100u);
    // A floor far above its neighbourhood: its idea says so, it is its
    // block's only one, and an easier floor follows.
    const auto ideas = drawings();
    std::set<int> blocks;
    for (int floor : replay::peaks(rows)) {
        const std::string idea = ideas.count(floor) ? ideas.at(floor).idea : "";
        EXPECT_NE(idea.find("peak"), std::string::npos) << "floor " << floor << " stands out and its idea names no peak";
        EXPECT_TRUE(blocks.insert((floor - 1) / 10).second) << "floor " << floor << " is its block's second peak";
        EXPECT_LT(rows[static_cast<std::size_t>(floor)].score, rows[static_cast<std::size_t>(floor - 1)].score)
            << "no breather after the peak on floor " << floor;
    }
}

TEST(BuildingRamp, EveryFloorForgivesALatePlayer)
{
    const auto rows = table();
    ASSERT_EQ(rows.size(), 100u);
    for (int floor = 1; floor < lastFloor; ++floor) {
        const replay::FloorDifficulty& d = rows.at(floor);
        EXPECT_GE(d.slackSeeds, 10) << "floor " << floor;
        EXPECT_EQ(d.lateWins, d.slackSeeds) << "floor " << floor << ": every command 0.1 s late";
        EXPECT_EQ(d.lateStartWins, d.slackSeeds) << "floor " << floor << ": the route started 0.25 s late";
    }
}

TEST(BuildingRamp, AnIdleHeroHasTimeToReadTheFloor)
{
    for (const auto& [floor, d] : table()) {
        if (floor == 100) continue;
        EXPECT_GE(d.idleGrace, 2.5) << "floor " << floor;
        if (floor <= 30) {
            EXPECT_GE(d.idleGrace, 4.0) << "floor " << floor;
        }
        if (floor >= 21 && floor < 30) {
            EXPECT_GE(d.idleGrace, 5.0) << "floor " << floor;
        }
    }
}

TEST(BuildingRamp, TheExitClockComesBack)
{
    int clocks = 0;
    for (int floor = 21; floor < lastFloor; ++floor) clocks += level(floor).seconds > 0 ? 1 : 0;
    EXPECT_GE(clocks, 3) << "floors after 20 with the exit's clock";
}

TEST(BuildingRamp, MechanicsComeBackAndCombine)
{
    const auto rows = table();
    ASSERT_EQ(rows.size(), 100u);
    // Two taught mechanics, both needed for the win (the exit's clock is a
    // breather, not one of them).
    int combined = 0, mines = 0;
    for (const auto& [floor, d] : rows) {
        const std::vector<std::string> needed = replay::neededMechanics(d);
        const auto taught = std::count_if(needed.begin(), needed.end(), [](const std::string& m) { return m != "clock"; });
        if (floor >= 41 && floor <= 99 && taught >= 2) ++combined;
        if (floor > 20 && std::find(needed.begin(), needed.end(), "mines") != needed.end()) ++mines;
    }
    EXPECT_GE(combined, 20) << "floors of 41 to 99 that need two mechanics";
    EXPECT_GE(mines, 5) << "floors after 20 that need a z-mine";
}

TEST(BuildingRamp, OpenRoomSteeringIsTaughtBeforeItIsTested)
{
    const auto rows = table();
    ASSERT_EQ(rows.size(), 100u);
    // The first floor that turns on open floor teaches it: several such
    // turns, no zombie near the way, every jittered player through.
    const auto lesson = std::find_if(rows.begin(), rows.end(), [](const auto& row) { return row.second.turns.open > 0; });
    ASSERT_NE(lesson, rows.end());
    const replay::FloorDifficulty& d = lesson->second;
    EXPECT_GE(d.turns.open, 3) << "floor " << d.floor;
    EXPECT_GE(d.closestCall, 5.0) << "floor " << d.floor << " turns on open floor with a zombie near";
    EXPECT_EQ(d.jitterShare, 1.0) << "floor " << d.floor;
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

TEST(BuildingVariety, NoFloorRepeatsAnother)
{
    const auto floors = drawings();
    // No family crowds ten floors in a row.
    for (int first = 21; first + 9 <= 99; ++first) {
        std::map<std::string, int> count;
        for (int floor = first; floor < first + 10; ++floor)
            if (floors.count(floor) && floors.at(floor).family != "tutorial") ++count[floors.at(floor).family];
        for (const auto& [family, n] : count)
            EXPECT_LE(n, 3) << family << " on " << n << " of floors " << first << " to " << first + 9;
    }
    // No recipe says the same twice more.
    std::map<std::string, std::vector<int>> ideas;
    for (const auto& [floor, d] : floors) ideas[d.idea].push_back(floor);
    for (const auto& [idea, on] : ideas) EXPECT_LE(on.size(), 2u) << idea << " (floor " << on[0] << " and others)";
    // No floor is another one redrawn, mirrored or flipped.
    int near = 0;
    for (auto a = floors.begin(); a != floors.end(); ++a)
        for (auto b = std::next(a); b != floors.end(); ++b) {
            const int apart = cellsApart(a->second.rows, b->second.rows);
            if (apart <= 30) {
                ++near;
                ADD_FAILURE() << "floors " << a->first << " and " << b->first << " differ in " << apart
                              << " walkable cells";
            }
        }
    EXPECT_EQ(near, 0);
}

TEST(BuildingVariety, HolesLeaveRoomForALateTurn)
{
    for (const auto& [floor, d] : drawings()) {
        const FloorPlan floorFile = level(floor);
        const std::set<int> holes = [&] {
            std::set<int> out;
            for (const PlanCell& c : floorFile.holes) out.insert(cellIndex(c.col, c.row));
            return out;
        }();
        const std::optional<std::string> text = replay::readText(replay::routeFile(replay::defaultPaths(), floor));
        ASSERT_TRUE(text) << "floor " << floor;
        const replay::RouteParse route = replay::parseRoute(*text);
        ASSERT_TRUE(route.route) << route.error;
        // A turn with a hole straight ahead beyond a cell of run-out: a
        // swipe a little late is pulled back to the turn, a much later one
        // is a fall. A hole right ahead of a turn leaves no room at all.
        const auto holeAt = [&](int col, int row) {
            return col >= 0 && col < gridCols && row >= 0 && row < gridRows && holes.count(cellIndex(col, row)) > 0;
        };
        int beforeHoles = 0, intoHoles = 0;
        std::optional<replay::Direction> heading;
        for (const replay::RouteCommand& c : route.route->commands) {
            if (c.action != replay::RouteCommand::Action::Go) continue;
            if (c.at && heading) {
                const int dx = replay::stepX(*heading), dy = replay::stepY(*heading);
                const bool near = holeAt(c.at->col + dx, c.at->row + dy);
                intoHoles += near ? 1 : 0;
                beforeHoles += !near && holeAt(c.at->col + 2 * dx, c.at->row + 2 * dy) ? 1 : 0;
            }
            heading = c.direction;
        }
        EXPECT_EQ(intoHoles, 0) << "floor " << floor << " turns right before a hole";
        if (d.family == "pits") {
            EXPECT_GE(beforeHoles, 3) << "floor " << floor;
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
