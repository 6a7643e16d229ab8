// The editor's shortest walk to the exit, as the route it writes: straight,
// with turns, back from the pass card, through or not through lattices, and
// no route where no way leads out. The checks add the format's faults to
// the building's rules.
#include "window/EditorReports.h"

#include "Building.h"

#include "engine/Files.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

std::string routeText(const std::string& xml)
{
    const std::optional<replay::Route> route = desktop::exitRoute(xml);
    if (!route) return "none";
    std::string text;
    for (const replay::RouteCommand& command : route->commands) text += replay::describe(command) + "; ";
    return text;
}

// A corridor along row 1, closed at both ends, with a side passage up column 4.
const std::string corridor = "<walls><w x='0' y='1'/><w x='10' y='1'/>"
                             "<w x='3' y='2'/><w x='5' y='2'/><w x='3' y='3'/><w x='5' y='3'/>"
                             "<w x='1' y='2'/><w x='2' y='2'/><w x='6' y='2'/><w x='7' y='2'/><w x='8' y='2'/>"
                             "<w x='9' y='2'/></walls>";

} // namespace

TEST(EditorReports, TheShortestWalkIsWrittenAsARoute)
{
    const struct {
        const char* what;
        std::string xml;
        const char* route;
    } cases[] = {
        {"straight", "<hero x='1' y='1'/><exit x='9' y='1'/>" + corridor, "go right; "},
        {"the fewest turns among the shortest walks", "<hero x='1' y='1'/><exit x='4' y='6'/>" + corridor,
         "go right; at 4,1 go up; "},
        {"there and back for the pass card",
         "<hero x='4' y='1'/><exit x='9' y='1'/><passcard x='4' y='4'/>" + corridor,
         "go up; at 4,4 go down; at 4,1 go right; "},
        {"a lattice without a key blocks",
         "<hero x='1' y='1'/><exit x='9' y='1'/><doors><l x='2' y='1' type='2' direction='0'/></doors>"
         "<walls><w x='1' y='0'/><w x='1' y='2'/><w x='0' y='1'/></walls>",
         "none"},
        {"a lattice opens with a key on the floor",
         "<hero x='1' y='1'/><exit x='9' y='1'/><doors><l x='2' y='1' type='2' direction='0'/></doors>"
         "<keys><k x='5' y='5' type='0'/></keys><walls><w x='1' y='0'/><w x='1' y='2'/><w x='0' y='1'/></walls>",
         "go right; "},
        {"no exit", "<hero x='1' y='1'/>", "none"},
        {"an exit outside the grid", "<hero x='1' y='1'/><exit x='16' y='1'/>", "none"},
    };
    for (const auto& c : cases) EXPECT_EQ(routeText(c.xml), c.route) << c.what;
}

TEST(EditorReports, ChecksNameTheFormatsFaultsAndTheBuildingsRules)
{
    const std::vector<std::string> faults = desktop::floorChecks(3, "<hero x='1'/><bogus/>");
    const auto has = [&](const std::string& part) {
        for (const std::string& f : faults)
            if (f.find(part) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(has("no attribute y")) << faults.size();
    EXPECT_TRUE(has("<bogus> is no element the game reads"));
    EXPECT_TRUE(has("entrance doors instead of one"));

    const std::vector<std::string> walledIn =
        desktop::floorChecks(20, "<hero x='0' y='0'/><exit x='9' y='9'/><walls><w x='1' y='0'/><w x='0' y='1'/></walls>");
    EXPECT_NE(std::find(walledIn.begin(), walledIn.end(), "no way leads from the hero to the exit cell"),
              walledIn.end());
}

TEST(EditorReports, TheBuildingsRulesSayWhatTheyHoldOfThisFloorOnly)
{
    // No other floor is found: only this one's place in the building counts.
    engine::Files::instance().setSearchPaths({});
    const std::string guard = "<zombies><g x='3' y='3' type='0' direction='0'/></zombies>";
    const auto says = [](int floor, const std::string& xml, const std::string& part) {
        for (const std::string& f : desktop::floorChecks(floor, xml))
            if (f.find(part) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(says(3, guard, "guards before their tutorial on floor 15"));
    EXPECT_FALSE(says(16, guard, "before their tutorial"));
    EXPECT_TRUE(says(15, "<hero x='1' y='1'/>", "the tutorial floor of guards has none"));
    EXPECT_FALSE(says(16, "<hero x='1' y='1'/>", "is the same floor as"));
}

TEST(EditorReports, ShippedFloorsShowNoFaults)
{
    // Floors of every element: the first ones, lattices and keys, the z-mine
    // lesson, holes, darkness, respawn, the last played floor and the roof.
    const replay::BuildingPaths paths = replay::defaultPaths();
    engine::Files::instance().setSearchPaths({paths.levels});
    for (int floor : {1, 5, 13, 18, 28, 50, 60, 99, 100}) {
        const std::optional<std::string> text = replay::readText(replay::levelFile(paths, floor));
        ASSERT_TRUE(text) << floor;
        EXPECT_EQ(desktop::floorChecks(floor, *text), std::vector<std::string>{}) << "floor " << floor;
    }
    engine::Files::instance().setSearchPaths({});
}

