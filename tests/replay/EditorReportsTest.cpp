// The editor's check that a walk reaches the exit: straight, with turns,
// back from the pass card, through or not through lattices. The checks add
// the format's faults to the building's rules.
#include "window/EditorReports.h"

#include "Building.h"

#include "world/FloorPlan.h"

#include "engine/Files.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Tells whether the walk fault is among all those reported for the plan. Only the start of a
// message counts, since rfind from position 0 can match nowhere else. The plans in this test have
// no entrance door either, so other faults are expected and passed over.
bool exitUnreached(const std::string& xml)
{
    // The search paths sit in one shared instance, so a setting left by another test would
    // otherwise still hold here.
    engine::Files::instance().setSearchPaths({});
    for (const std::string& fault : desktop::floorChecks(20, xml))
        if (fault.rfind("no way leads from the hero", 0) == 0) return true;
    return false;
}

// A corridor along row 1, closed at both ends, with a side passage up column 4.
const std::string corridor = "<walls><w x='0' y='1'/><w x='10' y='1'/>"
                             "<w x='3' y='2'/><w x='5' y='2'/><w x='3' y='3'/><w x='5' y='3'/>"
                             "<w x='1' y='2'/><w x='2' y='2'/><w x='6' y='2'/><w x='7' y='2'/><w x='8' y='2'/>"
                             "<w x='9' y='2'/></walls>";

} // namespace

TEST(EditorReports, TheWalkToTheExitPassesWhatTheHeroCanPass)
{
    // Row 2 is walled from 1 to 9 except at x 4, so the turn leads straight up column 4 to (4, 6).
    // The card at (12, 12) has walls on its four sides while the way to the exit is open, so that
    // fault comes from the card alone. In both lattice cases the hero's one open neighbour is the
    // lattice at (2, 1). The key at (5, 5) lies beyond it, and its presence on the floor is enough
    // for a way.
    const struct {
        const char* what;
        std::string xml;
        bool unreached;
    } cases[] = {
        {"straight", "<hero x='1' y='1'/><exit x='9' y='1'/>" + corridor, false},
        {"with a turn", "<hero x='1' y='1'/><exit x='4' y='6'/>" + corridor, false},
        {"there and back for the pass card",
         "<hero x='4' y='1'/><exit x='9' y='1'/><passcard x='4' y='4'/>" + corridor, false},
        {"a pass card walled in",
         "<hero x='1' y='1'/><exit x='9' y='1'/><passcard x='12' y='12'/>"
         "<walls><w x='11' y='12'/><w x='13' y='12'/><w x='12' y='11'/><w x='12' y='13'/></walls>",
         true},
        {"a lattice without a key blocks",
         "<hero x='1' y='1'/><exit x='9' y='1'/><doors><l x='2' y='1' type='2' direction='0'/></doors>"
         "<walls><w x='1' y='0'/><w x='1' y='2'/><w x='0' y='1'/></walls>",
         true},
        {"a lattice opens with a key on the floor",
         "<hero x='1' y='1'/><exit x='9' y='1'/><doors><l x='2' y='1' type='2' direction='0'/></doors>"
         "<keys><k x='5' y='5' type='0'/></keys><walls><w x='1' y='0'/><w x='1' y='2'/><w x='0' y='1'/></walls>",
         false},
        {"no exit is another fault", "<hero x='1' y='1'/>", false},
    };
    // EXPECT goes on after a mismatch, and c.what names the case that failed.
    for (const auto& c : cases) EXPECT_EQ(exitUnreached(c.xml), c.unreached) << c.what;
}

TEST(EditorReports, ChecksNameTheFormatsFaultsAndTheBuildingsRules)
{
    const std::vector<std::string> faults = desktop::floorChecks(3, "<hero x='1'/><bogus/>");
    // Searches inside each message, because the wording may be preceded by the element it
    // concerns.
    const auto has = [&](const std::string& part) {
        for (const std::string& f : faults)
            if (f.find(part) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(has("no attribute y")) << faults.size();
    EXPECT_TRUE(has("<bogus> is no element the game reads"));
    EXPECT_TRUE(has("entrance doors instead of one"));

    // The hero stands in the corner (0, 0): the grid's edge closes two sides and the walls at (1,
    // 0) and (0, 1) the other two.
    const std::vector<std::string> walledIn =
        desktop::floorChecks(20, "<hero x='0' y='0'/><exit x='9' y='9'/><walls><w x='1' y='0'/><w x='0' y='1'/></walls>");
    // Compares the whole message, where exitUnreached looks only at its start, so a change to the
    // ending of the text shows up here.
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
    // The same guard is a fault on floor 3 and none on floor 16, because guards are introduced on
    // floor 15. Floor 15 itself is at fault when it has no guard.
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
        // ASSERT leaves the test when the file cannot be read, so the lines below never
        // dereference an empty optional.
        ASSERT_TRUE(text) << floor;
        // Comparing with an empty list, not just testing for emptiness, makes a failure print the
        // faults themselves.
        EXPECT_EQ(desktop::floorChecks(floor, *text), std::vector<std::string>{}) << "floor " << floor;
    }
    // Clears the shared paths again so that tests run later in the same process do not find the
    // shipped floors.
    engine::Files::instance().setSearchPaths({});
}


TEST(EditorReports, ThePanelTellsWhatTheGameSkipsOfThePlan)
{
    engine::Files::instance().setSearchPaths({});
    FloorPlan plan;
    // Columns run from 0 to 15, so x 16 is the first one outside. Of the two walls at (3, 3) the
    // later keeps the cell and the earlier is reported, with numbers counted from 1.
    plan.walls = {{16, 0}, {3, 3}, {3, 3}};
    const std::vector<std::string> faults = desktop::planChecks(30, plan);
    for (const char* line : {"skipped <walls> #1 at (16, 0): outside the 16 x 20 grid",
                             "skipped <walls> #2 at (3, 3): <walls> #3 takes its cell"})
        EXPECT_NE(std::find(faults.begin(), faults.end(), line), faults.end()) << line;
}
