// The structure rules on tiny level files: a clean corridor floor passes, and
// each broken variant of it gets the one fault that names what is wrong.
#include "FloorCheck.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace replay;

namespace {

// A corridor on row 1: entrance door (0, 1), hero (1, 1), exit cell (2, 1),
// exit door (3, 1), both doors on walls.
const std::string corridor = R"(<hero x="1" y="1"/>
<walls><w x="0" y="1"/><w x="3" y="1"/></walls>
<doors><d x="0" y="1" type="1" direction="2"/><d x="3" y="1" type="0" direction="0"/></doors>
<exit x="2" y="1"/>
)";

// Floor 7 is the default because the corridor is clean under that number. The number matters: the
// ending floor below is checked as lastFloor, where other rules hold.
std::vector<std::string> faultsOf(const std::string& xml, int number = 7)
{
    return checkFloorFile(number, xml).faults;
}

// Puts each fault on its own line, so an empty text means no faults, and a failed comparison
// prints the whole list.
std::string joined(const std::vector<std::string>& faults)
{
    std::string out;
    for (const std::string& f : faults) out += f + "\n";
    return out;
}

// Changes the first occurrence only, in a copy, so the shared corridor text stays as it is.
std::string replaced(std::string text, const std::string& from, const std::string& to)
{
    const std::size_t at = text.find(from);
    // A pattern that is not found must fail the test, or the case would quietly check the unbroken
    // floor. ASSERT cannot be used in a function that returns a value, hence the separate test
    // below, without which replace would throw for npos.
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

} // namespace

TEST(FloorCheck, CleanFloorsPass)
{
    EXPECT_EQ(joined(faultsOf(corridor)), "");
    // The parts have to agree with each other for the floor to be clean. The pass card awaited at
    // (7, 7) is matched by the type 1 key on that cell, the guard starts on its first marker, and
    // its markers (6, 5), (9, 5) and (9, 8) join in straight segments. The dark cells are allowed
    // because there is a wall switch.
    const std::string everything = corridor + R"(<zombies>
  <z x="6" y="5" type="0" direction="0"><pathes><p x="6" y="5"/><p x="9" y="5"/><p x="9" y="8"/></pathes></z>
  <z x="12" y="12" type="1" direction="3"/>
</zombies>
<holes><o x="10" y="10"/></holes>
<darkness><d x="4" y="15"/><d x="5" y="15"/></darkness>
<switcher x="3" y="17" type="3" direction="1"/>
<time seconds="20"/>
<passcard x="7" y="7"/>
<keys><k x="7" y="7" type="1"/><k x="1" y="9" type="0"/></keys>
<bombs><b x="2" y="9" type="2"/></bombs>
<respawn><r x="14" y="0" type="3"/></respawn>
)";
    // The switch needs its wall, and the lattice door its key (above).
    const std::string withWalls = replaced(everything, "<w x=\"3\" y=\"1\"/>", "<w x=\"3\" y=\"1\"/><w x=\"3\" y=\"17\"/>");
    // Adds a type 2 door, which is only accepted because the type 0 key at (1, 9) is on the floor.
    const std::string withLattice =
        replaced(withWalls, "<d x=\"3\" y=\"1\" type=\"0\" direction=\"0\"/>",
                 "<d x=\"3\" y=\"1\" type=\"0\" direction=\"0\"/><d x=\"5\" y=\"3\" type=\"2\" direction=\"1\"/>");
    EXPECT_EQ(joined(faultsOf(withLattice)), "");
}

TEST(FloorCheck, EachFaultIsNamed)
{
    // Most rows break the clean corridor in one place, by a replacement or an appended element.
    // The exit door at (3, 1) with direction 0 faces (2, 1), so an exit cell at (2, 2) disagrees
    // with it and a hole on (2, 1) blocks it. The entrance door at (0, 1) with direction 2 faces
    // (1, 1), where the hero has to stand. A switch at (9, 9) with direction 0 is reached from (8,
    // 9), which that row makes dark.
    const struct {
        std::string xml;
        // Part of the expected message. The parse case stops after the colon, so it does not
        // depend on what the parser says next.
        const char* fault;
    } cases[] = {
        {"<hero x=\"1\" y=\"1\"", "the XML does not parse: "},
        {corridor + "<walls/>", "a second <walls> is ignored by the game"},
        {corridor + "<wall x=\"1\" y=\"1\"/>", "<wall> is no element the game reads"},
        {replaced(corridor, "<hero x=\"1\" y=\"1\"/>", "<hero x=\"1\"/>"), "<hero>: no attribute y"},
        {replaced(corridor, "<hero x=\"1\" y=\"1\"/>", "<hero x=\"1\" y=\"1.5\"/>"),
         "<hero>: y=\"1.5\" is not a whole number"},
        {replaced(corridor, "type=\"0\" direction=\"0\"", "type=\"4\" direction=\"0\""),
         "skipped <doors> #2 with type 4: not one of 0 to 3"},
        {replaced(corridor, "<walls>", "<walls>text"), "<walls> holds text or markup that is no element"},
        {corridor + "<holes><o x=\"16\" y=\"2\"/></holes>", "skipped <holes> #1 at (16, 2): outside the 16 x 20 grid"},
        {corridor + "<holes><o x=\"3\" y=\"1\"/></holes>", "two solid objects on (3, 1): wall and hole"},
        {corridor + "<holes><o x=\"5\" y=\"5\"/><o x=\"5\" y=\"5\"/></holes>", "skipped <holes> #1 at (5, 5): <holes> #2 takes its cell"},
        {replaced(corridor, "<w x=\"3\" y=\"1\"/>", ""), "the exit door at (3, 1) does not stand on a wall"},
        {replaced(corridor, "<hero x=\"1\" y=\"1\"/>", "<hero x=\"2\" y=\"1\"/>"),
         "the hero starts at (2, 1), not in front of the entrance door ((1, 1))"},
        {replaced(corridor, "type=\"1\" direction=\"2\"", "type=\"0\" direction=\"2\""),
         "the floor has 0 entrance doors instead of one"},
        {replaced(corridor, "<exit x=\"2\" y=\"1\"/>", ""), "the floor has no exit cell (an exit door sets it)"},
        {replaced(corridor, "<exit x=\"2\" y=\"1\"/>", "<exit x=\"2\" y=\"2\"/>"),
         "the exit cell (2, 2) is not the cell in front of the exit door ((2, 1))"},
        {corridor + "<holes><o x=\"2\" y=\"1\"/></holes>",
         "the exit door at (3, 1) faces (2, 1), which is not open floor"},
        {corridor + "<passcard x=\"5\" y=\"5\"/>", "the exit waits for a pass card at (5, 5), where not exactly one card lies"},
        {corridor + "<keys><k x=\"5\" y=\"5\" type=\"1\"/></keys>", "a pass card lies at (5, 5), but the exit does not wait for one"},
        {corridor + "<keys><k x=\"5\" y=\"5\" type=\"0\"/><k x=\"5\" y=\"5\" type=\"2\"/></keys>",
         "skipped <keys> #1 at (5, 5): <keys> #2 takes its cell"},
        {corridor + "<keys><k x=\"3\" y=\"1\" type=\"0\"/></keys>", "the key at (3, 1) stands on a wall"},
        {corridor + "<zombies><z x=\"1\" y=\"1\" type=\"1\" direction=\"0\"/></zombies>",
         "the tracker at (1, 1) stands on the hero"},
        {corridor + "<zombies><z x=\"5\" y=\"5\" type=\"2\" direction=\"0\"><pathes><p x=\"5\" y=\"5\"/></pathes></z></zombies>",
         "skipped the path of <zombies> #1: only a guard walks a path"},
        {corridor + "<zombies><z x=\"5\" y=\"5\" type=\"0\" direction=\"0\"><pathes><p x=\"5\" y=\"5\"/></pathes></z></zombies>",
         "the guard at (5, 5) has fewer than two path markers"},
        {corridor + "<zombies><z x=\"5\" y=\"6\" type=\"0\" direction=\"0\"><pathes><p x=\"5\" y=\"5\"/><p x=\"8\" y=\"5\"/></pathes></z></zombies>",
         "the guard at (5, 6) does not start on a marker of its path"},
        {corridor + "<zombies><z x=\"5\" y=\"5\" type=\"0\" direction=\"0\"><pathes><p x=\"5\" y=\"5\"/><p x=\"8\" y=\"6\"/></pathes></z></zombies>",
         "the guard at (5, 5): markers (5, 5) and (8, 6) are not a straight segment"},
        {corridor + "<holes><o x=\"7\" y=\"5\"/></holes><zombies><z x=\"5\" y=\"5\" type=\"0\" direction=\"0\"><pathes><p x=\"5\" y=\"5\"/><p x=\"8\" y=\"5\"/></pathes></z></zombies>",
         "the guard at (5, 5): its path crosses the blocked cell (7, 5)"},
        {replaced(corridor, "</doors>", "<d x=\"6\" y=\"6\" type=\"2\" direction=\"0\"/></doors>"), "lattice doors but no key"},
        {replaced(corridor, "</doors>", "<d x=\"6\" y=\"6\" type=\"2\" direction=\"0\"/></doors><keys><k x=\"9\" y=\"9\" type=\"0\"/></keys><holes><o x=\"6\" y=\"7\"/></holes>"),
         "the lattice door at (6, 6) is not approached from open cells (6, 5) and (6, 7)"},
        {corridor + "<darkness><d x=\"5\" y=\"5\"/></darkness>", "darkness without a wall switch"},
        {replaced(corridor, "</doors>", "<d x=\"0\" y=\"1\" type=\"3\" direction=\"2\"/></doors>"),
         "skipped <doors> #1 at (0, 1): <doors> #3 takes its cell"},
        {replaced(corridor, "</walls>", "<w x=\"9\" y=\"9\"/></walls><darkness><d x=\"5\" y=\"5\"/></darkness>") +
             "<switcher x=\"9\" y=\"9\" type=\"0\" direction=\"0\"/>",
         "the floor's wall switch is a door of kind 0 instead of a switch"},
        {replaced(corridor, "</walls>", "<w x=\"9\" y=\"9\"/></walls><darkness><d x=\"8\" y=\"9\"/></darkness>") +
             "<switcher x=\"9\" y=\"9\" type=\"3\" direction=\"0\"/>",
         "the wall switch is reached from a dark cell"},
        {corridor + "<darkness><d x=\"1\" y=\"1\"/></darkness>", "the hero starts in the dark"},
        {corridor + "<darkness><d x=\"5\" y=\"5\"/></darkness><zombies><z x=\"5\" y=\"5\" type=\"1\" direction=\"0\"/></zombies>",
         "the tracker at (5, 5) starts in the dark"},
        {corridor + "<darkness><d x=\"5\" y=\"5\"/></darkness><respawn><r x=\"5\" y=\"5\" type=\"3\"/></respawn>",
         "the respawn point at (5, 5) lies in the dark"},
    };
    for (const auto& c : cases) {
        // One broken element can lead to several faults, so the expected one is searched for in
        // the joined text and others may stand beside it.
        const std::string faults = joined(faultsOf(c.xml));
        EXPECT_NE(faults.find(c.fault), std::string::npos) << "expected: " << c.fault << "\ngot:\n" << faults << "in:\n" << c.xml;
    }
}

// The walk covers (1, 5) down to (1, 1). A hole at (1, 2) or an exit cell at (1, 3) lies on it and
// is a fault, while a hole at (2, 2) is one column to the side and is none.
TEST(FloorCheck, TheLastFloorsWalkDownStaysClear)
{
    // The hero at (1, 5) walks down column 1 until the wall at (1, 0).
    const std::string ending = R"(<hero x="1" y="5"/>
<walls><w x="1" y="6"/><w x="1" y="0"/></walls>
<doors><d x="1" y="6" type="1" direction="3"/></doors>
)";
    // This floor has no exit cell and no exit door, yet it is clean as lastFloor. On floor 7 a
    // missing exit cell is a fault, as the table above shows.
    EXPECT_EQ(joined(faultsOf(ending, lastFloor)), "");
    EXPECT_NE(joined(faultsOf(ending + "<holes><o x=\"1\" y=\"2\"/></holes>", lastFloor)).find("meets"), std::string::npos);
    EXPECT_NE(joined(faultsOf(ending + "<exit x=\"1\" y=\"3\"/>", lastFloor)).find("meets"), std::string::npos);
    // Below the wall the way has ended.
    EXPECT_EQ(joined(faultsOf(ending + "<holes><o x=\"2\" y=\"2\"/></holes>", lastFloor)), "");
}

namespace {

// Reads through the same reader as the checks. value() throws if no plan comes back, so a slip in
// the test's XML cannot pass unnoticed.
FloorPlan floorWith(const std::string& extra)
{
    return readFloorPlan(corridor + extra).value();
}

// A building of n corridor floors, told apart by one wall each.
std::vector<FloorPlan> plainBuilding(int n)
{
    std::vector<FloorPlan> floors;
    for (int i = 1; i <= n; ++i) {
        FloorPlan level = floorWith("");
        // The remainder and the quotient together give each i its own cell: 1 goes to (1, 10), 16
        // to (0, 11) and 18 to (2, 11). Starting at row 10 keeps clear of the corridor on row 1,
        // and the cells stay within the 20 rows for n below 160.
        level.walls.push_back({i % 16, 10 + i / 16});
        floors.push_back(level);
    }
    return floors;
}

// The floor number in a message comes from the place in the list: index 0 is floor 1.
std::string buildingFaults(const std::vector<FloorPlan>& floors)
{
    return joined(checkBuilding(floors));
}

} // namespace

TEST(FloorCheck, ElementsArriveOnTheirTutorialFloors)
{
    std::vector<FloorPlan> floors = plainBuilding(3);
    // Floor 1's exit door must stand under its spotlight near (12, 16).
    EXPECT_NE(buildingFaults(floors).find("floor 1: no exit under the spotlight at (12.12, 16.55)"), std::string::npos);
    EXPECT_NE(buildingFaults(floors).find("floor 2: the tutorial floor of trackers has none"), std::string::npos);

    // doors[1] is the corridor's exit door. Only the door moves, to a cell near the light at
    // (12.12, 16.55), and the exit cell stays at (2, 1). The building rules do not mind, since
    // that match is checked per file.
    floors[0].doors[1].at = {12, 16};
    // Puts the tracker that floor 2 must introduce close to its light at (13.00, 10.68).
    floors[1].zombies.push_back({{13, 11}, zombieTracker, 0, {}});
    // With these two changes the three floors are clean, so the faults expected below come from
    // the next two edits alone.
    EXPECT_EQ(buildingFaults(floors), "");

    floors[0].zombies.push_back({{5, 5}, zombieHunter, 0, {}});
    // Moves the tracker from column 13 to 10, three cells from the centre of the light. Floor 2
    // still has a tracker, so the fault is now about its place and not its absence.
    floors[1].zombies[0].at = {10, 11};
    const std::string faults = buildingFaults(floors);
    EXPECT_NE(faults.find("floor 1: hunters before their tutorial on floor 9"), std::string::npos) << faults;
    EXPECT_NE(faults.find("floor 2: no trackers under the spotlight at (13.00, 10.68)"), std::string::npos) << faults;
}

TEST(FloorCheck, TutorialFloorsKeepTheirPromises)
{
    // Eighteen floors are needed for the list to reach the z-mine lesson on floor 18. The plain
    // corridor has no time and no bombs, so it gives 0 seconds on floor 4 and no mines on floor
    // 18.
    std::vector<FloorPlan> floors = plainBuilding(18);
    const std::string faults = buildingFaults(floors);
    EXPECT_NE(faults.find("floor 4: the countdown tutorial promises 15 seconds, the floor gives 0"), std::string::npos);
    EXPECT_NE(faults.find("floor 18: the z-mine window needs two mines to pick up"), std::string::npos);
}

TEST(FloorCheck, NoTwoFloorsAlike)
{
    std::vector<FloorPlan> floors = plainBuilding(3);
    // The copy takes over the wall at (1, 10) that told floor 1 apart. The fault is reported on
    // the later floor and names the earlier one.
    floors[2] = floors[0];
    EXPECT_NE(buildingFaults(floors).find("floor 3: is the same floor as floor 1"), std::string::npos);
}

// A file may hold any int: at the ends of the range the checks name what the
// game skips and do no arithmetic on it (the sanitizer build would stop on
// an overflow).
TEST(FloorCheck, ValuesAtTheEndsOfTheIntsAreSkippedNotComputedWith)
{
    // Subtracting or negating such values would overflow an int, which is undefined behaviour. The
    // path's second marker and the guard itself are ordinary, so the bad marker has a valid
    // neighbour that a distance could be taken to.
    const std::string hostile = corridor + R"(<zombies><z x="5" y="5" type="0" direction="0"><pathes>
<p x="-2147483648" y="2147483647"/><p x="5" y="5"/></pathes></z></zombies>
<switcher x="-2147483648" y="-2147483648" type="3" direction="2147483647"/>
<keys><k x="2147483647" y="0" type="-2147483648"/></keys>)";
    const std::string faults = joined(faultsOf(hostile));
    // Each part names a value that was skipped, printed as it stood in the file. The switch is
    // reported twice, once for its cell and once for its direction.
    for (const char* part : {"skipped <zombies> #1 station 1 at (-2147483648, 2147483647): outside the 16 x 20 grid",
                             "skipped <switcher> at (-2147483648, -2147483648)",
                             "skipped <switcher> with direction 2147483647", "skipped <keys> #1 with type -2147483648"})
        EXPECT_NE(faults.find(part), std::string::npos) << part << "\n" << faults;
    std::vector<FloorPlan> floors = plainBuilding(3);
    // Sends the same values through the building's checks, including the comparison of floors.
    // Floor 3 differs from the others by its guard, switch and key, so it must not be called a
    // copy.
    floors[2] = readFloorPlan(hostile).value();
    EXPECT_EQ(buildingFaults(floors).find("floor 3: is the same floor"), std::string::npos);
}

// The checks read a file as the game does, with the one reader: a number
// pugixml reads as 1 is 1 to the checks too (with a fault for its form), and
// text in a group is the object at (0, 0) the loader makes of it.
TEST(FloorCheck, TheChecksSeeTheFloorTheGameBuilds)
{
    // The x is read as 1, so the hero still stands at (1, 1) in front of the entrance door. Only
    // the form of the number is a fault, and the complaint about the start must stay away.
    const std::string oddHero = joined(faultsOf(replaced(corridor, "<hero x=\"1\" y=\"1\"/>", "<hero x=\"1.5\" y=\"1\"/>")));
    EXPECT_NE(oddHero.find("<hero>: x=\"1.5\" is not a whole number"), std::string::npos) << oddHero;
    EXPECT_EQ(oddHero.find("the hero starts at"), std::string::npos) << oddHero;

    const FloorPlan text = readFloorPlan(replaced(corridor, "<walls>", "<walls>text")).value();
    // The stray text counts as a wall beside the corridor's two. ASSERT stops here on a wrong
    // size, before the first element is read.
    ASSERT_EQ(text.walls.size(), 3u);
    // The text stands before the first w element, so its wall comes first. The parentheses keep
    // the macro from splitting its arguments at the comma inside the braces.
    EXPECT_EQ(text.walls[0], (PlanCell{0, 0}));
}
