// Turning level files into floors: the elements and their effects, faulty
// objects skipped one by one, and files that fail leaving the floor as it was.
#include "FloorFixture.h"

#include "world/FloorPlan.h"
#include "world/Grid.h"

#include "engine/Label.h"
#include "engine/Random.h"

#include <algorithm>
#include <functional>

using LevelLoader = FloorTest;

namespace {

// A key is put on the pass card's cell (12, 3) on purpose. The card comes first in the file and
// still wins, so keyCells below holds the other key alone. The three doors cover types 0, 1 and 2,
// and the switcher adds type 3 to the same door table.
const char* const sampleFloor = R"(
<hero x="3" y="4"/>
<time seconds="75"/>
<walls><w x="0" y="0"/><w x="1" y="0"/></walls>
<holes><h x="5" y="5"/></holes>
<darkness><d x="7" y="7"/><d x="8" y="7"/></darkness>
<doors><d x="6" y="19" type="0" direction="1"/><d x="2" y="2" type="1" direction="3"/>
       <d x="9" y="9" type="2" direction="1"/></doors>
<switcher x="10" y="10" type="3" direction="0"/>
<exit x="6" y="18"/>
<passcard x="12" y="3"/>
<keys><k x="11" y="11" type="0"/><k x="12" y="3" type="1"/></keys>
<zombies><z x="14" y="14" type="1" direction="2"/></zombies>
)";

// An empty cell holds a shared placeholder sprite, not null, so a table's size is the same on a
// bare floor and a full one. Counting the entries that differ from the placeholder gives the
// number of real objects.
std::size_t countOf(const engine::CountedList<TaggedSprite>& table, const TaggedSprite* placeholder)
{
    return static_cast<std::size_t>(
        std::count_if(table.begin(), table.end(), [placeholder](const TaggedSprite* s) { return s != placeholder; }));
}

} // namespace

// A file that names nothing but the hero fixes the default of each other value, so the later tests
// can tell a loaded value from an untouched one.
TEST_F(LevelLoader, FloorWithOnlyAHeroIsEmpty)
{
    loadFloor(1, R"(<hero x="2" y="5"/>)");
    // The floor number is padded to three digits in the file name, so floor 1 reads Level_001.xml.
    EXPECT_EQ(game->levelFileName, "Level_001.xml");
    EXPECT_EQ(game->heroStartCol, 2);
    EXPECT_EQ(game->heroStartRow, 5);
    // A column gives x = 20 + 40 * col, here 20 + 80 = 100. For the hero a row gives y = 316 + 40
    // * row, here 316 + 200 = 516, which is 20 higher than a wall on the same row.
    EXPECT_EQ(game->heroSprite->getPosition(), engine::Vec2(100, 516));
    EXPECT_EQ(game->timeLimit, 0);
    // Columns and cells start at 0, so -1 has to stand for no exit and no pass card.
    EXPECT_EQ(game->exitCol, -1);
    EXPECT_EQ(game->passCardCell, -1);
    EXPECT_FALSE(game->hasPassCard);
    EXPECT_TRUE(game->zombieGroups.empty());
    EXPECT_TRUE(std::all_of(std::begin(grid), std::end(grid), [](int c) { return c == gridFree; }));
    // Each table keeps one slot per cell, 16 * 20 = 320, even on a bare floor. Code can therefore
    // index a table by cell without checking its size first.
    for (const auto* table : {&game->wallSprites, &game->holeSprites, &game->doorSprites, &game->pickupSprites,
                              &game->darkSprites, &game->zombieCellSprites}) {
        EXPECT_EQ(table->size(), 320u);
        EXPECT_EQ(countOf(*table, game->emptyCellSprite), 0u);
    }
    EXPECT_TRUE(game->editorActive);
    EXPECT_FLOAT_EQ(game->baseStepDelay, 0.0312f);
}

// One load of sampleFloor is checked group by group: grid, sprites, cell lists and single values.
// A cell number is row * 16 + column throughout.
TEST_F(LevelLoader, EveryElementLandsInTheModel)
{
    loadFloor(7, sampleFloor);
    EXPECT_EQ(game->timeLimit, 75);
    // The two walls stand at (0, 0) and (1, 0), which are cells 0 and 1 of the grid.
    EXPECT_EQ(grid[0], gridBlocked);
    EXPECT_EQ(grid[1], gridBlocked);
    EXPECT_EQ(grid[5 * 16 + 5], gridBlocked); // a hole blocks too
    EXPECT_EQ(grid[9 * 16 + 9], gridBlocked); // a shut lattice
    ASSERT_NE(at(game->wallSprites, 1, 0), nullptr);
    // Tiles sit at y = 296 + 40 * row, so the wall at (1, 0) is at 20 + 40 = 60 across and 296 up.
    EXPECT_EQ(at(game->wallSprites, 1, 0)->getPosition(), engine::Vec2(60, 296));
    EXPECT_EQ(at(game->wallSprites, 9, 9), nullptr); // lattices join the walls only at play start

    // Dark cells are listed in file order as cell numbers, 119 and 120.
    EXPECT_EQ(game->darkCells, (std::vector<int>{7 * 16 + 7, 7 * 16 + 8}));
    EXPECT_EQ(at(game->darkSprites, 7, 7)->getOpacity(), 40);
    EXPECT_EQ(at(game->darkSprites, 7, 7)->getLocalZOrder(), 505);

    // Door types share one table. Type 1 gives the entrance picture, type 0 the exit, type 2 the
    // lattice and type 3 the switch.
    TaggedSprite* entrance = at(game->doorSprites, 2, 2);
    ASSERT_NE(entrance, nullptr);
    EXPECT_EQ(entrance->doorKind, 1);
    EXPECT_EQ(entrance->getFrameName(), "tiles_enter_front_03.png");
    EXPECT_EQ(at(game->doorSprites, 6, 19)->getFrameName(), "tiles_exit_back_00.png");
    TaggedSprite* lattice = at(game->doorSprites, 9, 9);
    EXPECT_EQ(lattice->getFrameName(), "tiles_lattice_up_00.png");
    // That is 658, two units above the 656 at which a plain tile of row 9 stands.
    EXPECT_FLOAT_EQ(lattice->getPositionY(), 298 + 40 * 9); // odd direction
    EXPECT_EQ(game->latticeCells, (std::vector<int>{9 * 16 + 9}));
    EXPECT_EQ(at(game->doorSprites, 10, 10)->getFrameName(), "tiles_switch_right.png");
    // The stand cell is derived from the switch's own cell and its direction. Direction 0 at (10,
    // 10) gives the column to its left, (9, 10).
    EXPECT_EQ(game->switchStandCol, 9); // in front of a switch facing direction 0
    EXPECT_EQ(game->switchStandRow, 10);

    EXPECT_EQ(game->exitCol, 6);
    EXPECT_EQ(game->exitRow, 18);
    // Row 3, column 12 is cell 60.
    EXPECT_EQ(game->passCardCell, 3 * 16 + 12);
    EXPECT_TRUE(game->hasPassCard);
    // The key on cell 60 has lost its entry to the pass card, so only cell 187 is left.
    EXPECT_EQ(game->keyCells, (std::vector<int>{11 * 16 + 11}));
    EXPECT_EQ(at(game->pickupSprites, 12, 3)->getFrameName(), "pass.png");

    ASSERT_EQ(game->zombieGroups.size(), 1u);
    // The first sprite of a zombie group is the zombie itself. Whatever follows it in the group is
    // a path marker.
    TaggedSprite* tracker = game->zombieGroups[0][0];
    EXPECT_EQ(tracker->zombieKind, 1);
    EXPECT_EQ(tracker->zombieStartDirection, 2);
    EXPECT_EQ(tracker->getFrameName(), "green_z_back00.png");
    // The cell table and the group list point to the same sprite, so a zombie that is removed has
    // to leave both.
    EXPECT_EQ(at(game->zombieCellSprites, 14, 14), tracker);
    ASSERT_NE(tracker->getChildByTag(781), nullptr);
    EXPECT_EQ(tracker->getChildByTag(781)->getLocalZOrder(), -1);
    EXPECT_EQ(game->heroSprite->getFrameName(), "pers_h_front00.png");
}

// A cell holds one object of each table: a second object on a taken cell
// replaces the first, whose sprite and entries go entirely, and no sprite
// outlives its floor.
TEST_F(LevelLoader, SecondObjectOnATakenCellReplacesTheFirstAndNothingOutlivesTheFloor)
{
    // The table is held by reference, so one Case reads the table as each later load refills it.
    // The line may be just the start of a log line, because it is searched for as a part.
    struct Case {
        const char* name;
        const char* objects;
        const engine::CountedList<TaggedSprite>& table;
        const char* line;
        // The check looks at the side lists and fields that go with a sprite. These could keep an
        // entry of the first object even when the table itself is right.
        std::function<void()> check;
    };
    const int cell = 4 * 16 + 4;
    // In most cases the object read later wins the cell. The lattice on a wall is the exception:
    // the wall stays and the lattice is skipped, which is why that case names the wall table.
    const Case cases[] = {
        {"two walls", R"(<walls><a x="4" y="4"/><b x="4" y="4"/></walls>)", game->wallSprites,
         "skipped <walls> #1 at (4, 4): <walls> #2 takes its cell", [] {}},
        {"two holes", R"(<holes><a x="4" y="4"/><b x="4" y="4"/></holes>)", game->holeSprites,
         "skipped <holes> #1", [] {}},
        {"two dark tiles", R"(<darkness><a x="4" y="4"/><b x="4" y="4"/></darkness>)", game->darkSprites,
         "skipped <darkness> #1", [&] { EXPECT_EQ(game->darkCells, std::vector<int>{cell}); }},
        {"two lattices",
         R"(<doors><a x="4" y="4" type="2" direction="0"/><b x="4" y="4" type="2" direction="1"/></doors>)",
         game->doorSprites, "skipped <doors> #1", [&] {
             // Direction 1 belongs to the second lattice, so this tells which of the two survived.
             EXPECT_EQ(at(game->doorSprites, 4, 4)->doorDirection, 1);
             // One entry, not two: the first lattice took its own entry along, although both would
             // have written the same cell number.
             EXPECT_EQ(game->latticeCells, std::vector<int>{cell});
         }},
        {"a switch on a door's cell", R"(<doors><a x="4" y="4" type="0" direction="0"/></doors>
<switcher x="4" y="4" type="3" direction="1"/>)", game->doorSprites, "skipped <doors> #1 at (4, 4): <switcher> takes its cell",
         [&] {
             EXPECT_EQ(at(game->doorSprites, 4, 4)->doorKind, doorSwitch);
             // Direction 1 at (4, 4) puts the stand cell one row up, at (4, 5).
             EXPECT_EQ(game->switchStandCol, 4);
             EXPECT_EQ(game->switchStandRow, 5);
         }},
        {"a lattice on a wall",
         R"(<walls><a x="4" y="4"/></walls><doors><b x="4" y="4" type="2" direction="0"/></doors>)",
         game->wallSprites, "skipped <doors> #1 at (4, 4): a lattice door cannot stand on a wall",
         [&] { EXPECT_TRUE(game->latticeCells.empty()); }},
        {"a key and a mine", R"(<keys><a x="4" y="4" type="0"/></keys><bombs><b x="4" y="4" type="2"/></bombs>)",
         game->pickupSprites, "skipped <keys> #1 at (4, 4): <bombs> #1 takes its cell", [&] {
             // Keys and mines come from different groups but share the pickup table, so one can
             // displace the other.
             EXPECT_EQ(at(game->pickupSprites, 4, 4)->pickupKind, pickupMine);
             EXPECT_TRUE(game->keyCells.empty());
             EXPECT_EQ(game->floorMineCells, std::vector<int>{cell});
         }},
    };
    // Each case adds its objects behind this hero, so the difference in child count comes from
    // those objects alone.
    const char* const empty = R"(<hero x="1" y="1"/>)";
    loadFloor(2, empty);
    // The baseline is taken from floor 2, and the same file is loaded again after each case. A
    // sprite left behind by floor 3 would push the later count above it.
    const std::size_t emptyFloor = game->getChildrenCount();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::logcapture::start();
        loadFloor(3, std::string(empty) + c.objects);
        EXPECT_TRUE(engine::logcapture::contains(c.line));
        // This must stop the test on null, because several checks read fields of the sprite on
        // this cell.
        ASSERT_NE(at(c.table, 4, 4), nullptr);
        c.check();
        // One sprite on the cell: the first one's went with its entries.
        EXPECT_EQ(game->getChildrenCount(), emptyFloor + 1);
        // Both views of the floor, then the next floor.
        game->editorMode();
        game->editorMode();
        // This reads the file that the loadFloor call for floor 2 wrote before the loop.
        game->loadLevel(2);
        EXPECT_EQ(game->getChildrenCount(), emptyFloor) << "a sprite outlived its floor";
    }
}

// The element's group does not decide what a pickup becomes. Each group here holds types that
// another group also uses, and the result follows the type number alone.
TEST_F(LevelLoader, PickupTypeDecidesWhateverTheGroup)
{
    loadFloor(2, R"(
<keys><a x="1" y="1" type="2"/><b x="2" y="1" type="0"/></keys>
<bombs><a x="3" y="1" type="0"/><b x="4" y="1" type="3"/></bombs>
<respawn><a x="5" y="1" type="2"/><b x="6" y="1" type="1"/></respawn>)");
    // Type 2 is a mine: (1, 1) from the keys group is cell 17 and (5, 1) from the respawn group is
    // cell 21.
    EXPECT_EQ(game->floorMineCells, (std::vector<int>{17, 21}));
    // Type 0 is a key: (2, 1) is cell 18 and (3, 1), listed under bombs, is cell 19.
    EXPECT_EQ(game->keyCells, (std::vector<int>{18, 19}));
    // Only type 3 makes a respawn point, and the single one here comes from the bombs group.
    ASSERT_EQ(game->respawnPoints.size(), 1u);
    TaggedSprite* respawn = game->respawnPoints[0];
    EXPECT_EQ(respawn->respawnCol, 4);
    EXPECT_EQ(respawn->respawnRow, 1);
    // x is 20 + 40 * 4 = 180 and y is 296 + 40 * 1 = 336.
    EXPECT_EQ(respawn->getPosition(), engine::Vec2(180, 336)); // tile height, not character height
    EXPECT_EQ(at(game->pickupSprites, 6, 1)->pickupKind, 1);
    EXPECT_EQ(at(game->pickupSprites, 1, 1)->getFrameName(), "bomb_midle.png");
}

// Only type 0, the guard, turns stations into marker sprites. The tracker has a station too, so
// its group of one shows that the station was ignored and not merely absent.
TEST_F(LevelLoader, GuardGetsNumberedPathMarkersOthersIgnoreThem)
{
    loadFloor(4, R"(
<zombies>
  <g x="1" y="1" type="0" direction="1"><pathes><p x="1" y="5"/><p x="6" y="5"/><p x="6" y="1"/></pathes></g>
  <t x="9" y="9" type="1" direction="0"><pathes><p x="2" y="2"/></pathes></t>
  <h x="12" y="9" type="2" direction="3"/>
</zombies>)");
    ASSERT_EQ(game->zombieGroups.size(), 3u);
    const auto& guard = game->zombieGroups[0];
    // The guard itself plus its three stations.
    ASSERT_EQ(guard.size(), 4u);
    EXPECT_TRUE(guard[0]->isFlippedX()); // direction 1 is the mirrored side
    // Index 0 is the guard, so the markers start at 1 and the index equals the number each one
    // shows.
    for (std::size_t i = 1; i < 4; ++i) {
        EXPECT_FALSE(guard[i]->isVisible());
        EXPECT_EQ(guard[i]->getLocalZOrder(), 6);
        // The cast gives null both when no child has this tag and when the child is not a label,
        // so the one assert below covers both.
        auto* number = dynamic_cast<engine::Label*>(guard[i]->getChildByTag(9193));
        ASSERT_NE(number, nullptr);
        EXPECT_EQ(number->getString(), std::to_string(i));
        EXPECT_EQ(number->getFontName(), "HelveticaNeue");
    }
    // Marker 2 is the station at (6, 5), so its y is 299 + 200 = 499.
    EXPECT_FLOAT_EQ(guard[2]->getPositionY(), 299 + 40 * 5);
    EXPECT_EQ(game->zombieGroups[1].size(), 1u);
    EXPECT_EQ(game->zombieGroups[2].size(), 1u);

    // Frame delays: guards and trackers 0.0362 to 0.0412 s, hunters 0.0025 s less.
    EXPECT_EQ(game->zombieSpeeds.size(), 3u);
    // The delay is checked as a range because no exact value is fixed. The small margin lets a
    // float at either end of the range pass despite rounding.
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_GE(game->zombieSpeeds[i], 0.0362f - 1e-6f);
        EXPECT_LE(game->zombieSpeeds[i], 0.0412f + 1e-6f);
    }
    // The hunter's range is the same one moved down: 0.0362 - 0.0025 = 0.0337 and 0.0412 - 0.0025
    // = 0.0387.
    EXPECT_GE(game->zombieSpeeds[2], 0.0337f - 1e-6f);
    EXPECT_LE(game->zombieSpeeds[2], 0.0387f + 1e-6f);
    // These lists run parallel to zombieGroups, so entry i belongs to group i. A zombie added to
    // one and not the others would shift the rest.
    EXPECT_EQ(game->zombieHomeCols, (std::vector<int>{1, 9, 12}));
    // Each zombie's target row starts as its own row, and its last step as zero.
    EXPECT_EQ(game->zombieTargetRows, (std::vector<int>{1, 9, 9}));
    EXPECT_EQ(game->zombieLastDx, (std::vector<int>{0, 0, 0}));
}

// A load that fails must change nothing, so the test records pointers and counts of a full floor
// and compares them after each kind of failure. Equal pointers show that the sprites were kept,
// not rebuilt alike.
TEST_F(LevelLoader, FailedLoadsLeaveThePreviousFloorAsItWas)
{
    loadFloor(7, sampleFloor);
    TaggedSprite* wall = at(game->wallSprites, 1, 0);
    TaggedSprite* zombie = game->zombieGroups[0][0];
    // A successful load moves on to the next tileset, so a failed one that got that far would show
    // here.
    const int tileset = game->tilesetNumber;
    const std::size_t children = game->getChildrenCount();
    const std::size_t cracks = game->crackLayer->getChildrenCount();
    // With no cracks to begin with, the comparison after each failure would prove nothing.
    ASSERT_GT(cracks, 0u);

    // A null content and an empty one are different cases: the first leaves no file at all, the
    // second writes a file of zero length, and each has its own message.
    struct Case {
        const char* name;
        int floor;
        const char* content; // null: no file
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"missing", 8, nullptr, {"Error: file not exist."}},
        {"broken", 9, "<walls><w x=\"1\" y=\"1\"></walls>", {"ERROR: ", "Error: can't load file to buffer."}},
        {"empty", 10, "", {"Error: can't load file."}},
    };
    for (const Case& c : cases) {
        if (c.content) writeFloor(c.floor, c.content);
        engine::logcapture::start();
        // The loader is called directly because loadFloor also writes the file, which the missing
        // case must not have.
        game->loadLevel(c.floor);
        for (const std::string& line : c.lines) EXPECT_TRUE(engine::logcapture::contains(line)) << c.name << ": " << line;
        EXPECT_EQ(at(game->wallSprites, 1, 0), wall) << c.name;
        EXPECT_EQ(game->zombieGroups.size(), 1u) << c.name;
        EXPECT_EQ(game->zombieGroups[0][0], zombie) << c.name;
        EXPECT_EQ(grid[0], gridBlocked) << c.name;
        EXPECT_EQ(game->timeLimit, 75) << c.name;
        EXPECT_EQ(game->tilesetNumber, tileset) << c.name;
        EXPECT_EQ(game->getChildrenCount(), children) << c.name;
        EXPECT_EQ(game->crackLayer->getChildrenCount(), cracks) << c.name;
        // The sprite is not only kept but still part of the running scene.
        EXPECT_TRUE(zombie->isRunning()) << c.name;
    }
}

// One bad object must not cost its neighbours, so most groups mix bad entries with a good one.
// Valid columns are 0 to 15 and rows 0 to 19, which makes x = 16 and y = 20 the first values
// outside.
TEST_F(LevelLoader, ObjectsOutsideTheGridOrTablesAreSkippedOneByOne)
{
    loadFloor(5, R"(
<hero x="16" y="3"/>
<walls><w x="16" y="0"/><w x="2" y="0"/><w x="-1" y="4"/><w x="0" y="20"/></walls>
<doors><d x="3" y="3" type="7" direction="0"/><d x="4" y="4" type="0" direction="9"/><d x="5" y="5" type="1" direction="0"/></doors>
<keys><k x="99" y="99" type="0"/><k x="6" y="6" type="4"/><k x="7" y="7" type="0"/></keys>
<zombies><z x="3" y="21" type="2" direction="0"/><z x="8" y="8" type="3" direction="0"/>
         <z x="9" y="9" type="0" direction="0"><pathes><p x="9" y="30"/><p x="9" y="12"/></pathes></z></zombies>
<exit x="0" y="-1"/>
<passcard x="40" y="2"/>
<time seconds="-5"/>)");
    std::vector<int> walls;
    for (int cell = 0; cell < 320; ++cell)
        if (game->wallSprites[cell] != game->emptyCellSprite) walls.push_back(cell);
    // Of four walls only (2, 0) is inside the grid, and that is cell 2.
    EXPECT_EQ(walls, (std::vector<int>{2}));
    EXPECT_EQ(game->heroStartCol, 0);
    EXPECT_NE(at(game->doorSprites, 5, 5), nullptr);
    EXPECT_EQ(at(game->doorSprites, 3, 3), nullptr);
    EXPECT_EQ(at(game->doorSprites, 4, 4), nullptr);
    EXPECT_EQ(game->keyCells, (std::vector<int>{7 * 16 + 7}));
    ASSERT_EQ(game->zombieGroups.size(), 1u);
    // Station (9, 30) is dropped and (9, 12) kept. A bad station costs the guard that one marker,
    // not its place on the floor.
    EXPECT_EQ(game->zombieGroups[0].size(), 2u); // the guard and its one usable marker
    // The exit's column 0 would be valid by itself, but its row is -1, so neither coordinate is
    // taken over.
    EXPECT_EQ(game->exitCol, -1);
    EXPECT_FALSE(game->hasPassCard);
    EXPECT_EQ(game->timeLimit, 0); // a negative countdown would never reach zero
    // Objects are numbered from 1 in file order, kept ones included, so the bad wall after the
    // good second one is #3. Elements that occur once carry no number.
    for (const char* line :
         {"Level_005.xml: skipped <walls> #1 at (16, 0): outside the 16 x 20 grid", "skipped <walls> #3 at (-1, 4)",
          "skipped <walls> #4 at (0, 20)", "skipped <hero> at (16, 3)", "skipped <doors> #1 with type 7",
          "skipped <doors> #2 with direction 9", "skipped <keys> #1 at (99, 99)", "skipped <keys> #2 with type 4",
          "skipped <zombies> #1 at (3, 21)", "skipped <zombies> #2 with type 3",
          "skipped <zombies> #3 station 1 at (9, 30)", "skipped <exit> at (0, -1)", "skipped <passcard> at (40, 2)",
          "skipped <time> with seconds -5"})
        EXPECT_TRUE(engine::logcapture::contains(line)) << line;
}

// Every load has to read the file as it is now and report its skipped objects anew, even when the
// floor or the text was seen before.
TEST_F(LevelLoader, AFloorLoadedAgainIsBuiltAgainAndASavedChangeIsSeen)
{
    const std::string first = R"(<hero x="2" y="2"/><walls><w x="1" y="0"/><w x="30" y="0"/></walls>)";
    // Lists the filled wall cells in ascending order, which lets a whole floor be compared with a
    // short vector.
    const auto wallCells = [this] {
        std::vector<int> cells;
        for (int cell = 0; cell < 320; ++cell)
            if (game->wallSprites[cell] != game->emptyCellSprite) cells.push_back(cell);
        return cells;
    };
    struct Load {
        const char* name;
        int floor;
        std::string text; // empty: the file as it stands
        std::vector<int> walls;
        const char* skipped;
    };
    // The order matters. The second load uses the file left by the first, and the third writes
    // over it.
    const Load loads[] = {
        {"first", 4, first, {1}, "Level_004.xml: skipped <walls> #2 at (30, 0)"},
        {"again", 4, "", {1}, "Level_004.xml: skipped <walls> #2 at (30, 0)"},
        {"saved since", 4, R"(<hero x="2" y="2"/><walls><w x="3" y="0"/><w x="5" y="40"/></walls>)", {3},
         "Level_004.xml: skipped <walls> #2 at (5, 40)"},
        {"the first text on another floor", 9, first, {1}, "Level_009.xml: skipped <walls> #2 at (30, 0)"},
    };
    for (const Load& load : loads) {
        // Empty text means no write, so the load meets the file already on disk.
        if (!load.text.empty()) writeFloor(load.floor, load.text);
        engine::logcapture::start();
        ASSERT_TRUE(game->loadLevel(load.floor)) << load.name;
        EXPECT_EQ(wallCells(), load.walls) << load.name;
        // For the last load the line must name Level_009, although the same text was reported for
        // floor 4 before.
        EXPECT_TRUE(engine::logcapture::contains(load.skipped)) << load.name;
    }
}

// Three loads of the same floor: the first gives some look, the second moves to the next one, and
// the third, with keepTheme set, stays there.
TEST_F(LevelLoader, NewFloorsCycleLooksARestartKeepsItWithoutCracks)
{
    loadFloor(1, R"(<hero x="1" y="1"/>)");
    const int first = game->tilesetNumber;
    // The number of cracks varies from load to load, so only its bounds are checked.
    EXPECT_GE(game->crackLayer->getChildrenCount(), 4u);
    EXPECT_LE(game->crackLayer->getChildrenCount(), 7u);
    game->loadLevel(1);
    // Tilesets run from 1 to 4 and wrap: 3 % 4 + 1 = 4, then 4 % 4 + 1 = 1. The starting one is
    // read, not assumed.
    EXPECT_EQ(game->tilesetNumber, first % 4 + 1);
    game->keepTheme = true;
    engine::Node* background = game->backgroundSprite;
    game->loadLevel(1);
    EXPECT_EQ(game->tilesetNumber, first % 4 + 1);
    // The same pointer means the background was left in place, not replaced by an equal one.
    EXPECT_EQ(game->backgroundSprite, background);
    EXPECT_EQ(game->crackLayer->getChildrenCount(), 0u);
}

// The ending pictures are created on the first load of floor 100 and reused from then on. Other
// floors hide them by opacity and do not delete them.
TEST_F(LevelLoader, TheLastFloorCreatesItsEndingPicturesOnce)
{
    // The floor field is set by hand before each load, since the game's own floor is a separate
    // value from the number passed to the loader.
    game->floor = 100;
    loadFloor(100, R"(<hero x="1" y="1"/>)");
    engine::Sprite* helipad = game->helipadSprite;
    ASSERT_NE(helipad, nullptr);
    EXPECT_EQ(game->finalSprite->getOpacity(), 0);
    EXPECT_EQ(helipad->getOpacity(), 255);
    EXPECT_FLOAT_EQ(helipad->getScale(), 0.75f);
    game->loadLevel(100);
    // A second load of floor 100 must find the existing helipad; a new pointer would mean another
    // sprite was made.
    EXPECT_EQ(game->helipadSprite, helipad);
    game->floor = 5;
    loadFloor(5, R"(<hero x="1" y="1"/>)");
    EXPECT_EQ(helipad->getOpacity(), 0);
}

TEST_F(LevelLoader, ANormalFloorStopsTheHelicopterLoop)
{
    // An arbitrary id, chosen so that the stop call recorded further down can be matched to this
    // very loop.
    game->loopingEffectId = 42;
    game->floor = 100;
    loadFloor(100, R"(<hero/>)");
    EXPECT_EQ(game->loopingEffectId, 42);
    game->floor = 3;
    // With the journal cleared, its first entry must come from the load of floor 3.
    audio->clear();
    loadFloor(3, R"(<hero/>)");
    // -1 means no loop is running; keeping the old id would let a later stop hit the wrong effect.
    EXPECT_EQ(game->loopingEffectId, -1);
    ASSERT_FALSE(audio->calls().empty());
    EXPECT_EQ(audio->calls()[0].kind, engine::headless::AudioCall::Kind::StopEffect);
    EXPECT_EQ(audio->calls()[0].id, 42u);
}

namespace {

std::string repeated(const std::string& element, std::size_t times)
{
    std::string out;
    for (std::size_t i = 0; i < times; ++i) out += element;
    return out;
}

// Counts lines, not occurrences: each comparison adds 0 or 1, so a line that holds the part twice
// still counts once.
std::size_t linesWith(const std::string& part)
{
    std::size_t count = 0;
    for (const std::string& line : engine::logcapture::lines()) count += line.find(part) != std::string::npos;
    return count;
}

} // namespace

// A hostile file costs what a real floor does: objects past caps no floor
// comes near are cut, told in one line, and the skipped ones are told in a
// bounded number of lines and one line counting the rest.
TEST_F(LevelLoader, AHostileFileIsCutToTheCapsAndToldInFewLines)
{
    // The guard goes first in the file, so it is group 0 and falls inside the zombie cap, where
    // its 2000 stations meet the cap of their own.
    const std::string guard =
        R"(<z x="1" y="1" type="0" direction="0"><pathes>)" + repeated(R"(<p x="1" y="1"/>)", 2000) + "</pathes></z>";
    std::string trackers;
    // The trackers walk the grid row by row: i = 17 gives (1, 1) and i = 320 is back at (0, 0). A
    // thousand of them put three or four on each cell.
    for (int i = 0; i < 1000; ++i)
        trackers += "<z x=\"" + std::to_string(i % 16) + "\" y=\"" + std::to_string(i / 16 % 20) +
                    "\" type=\"1\" direction=\"0\"/>";
    engine::logcapture::start();
    // The 20000 walls on one cell run into the cap per cell and group, while the 3000 at column 99
    // are outside the grid and feed the skipped count.
    loadFloor(6, R"(<hero x="2" y="2"/><zombies>)" + guard + trackers + "</zombies><walls>" +
                     repeated(R"(<w x="4" y="4"/>)", 20000) + repeated(R"(<w x="99" y="4"/>)", 3000) + "</walls>");
    EXPECT_EQ(game->zombieGroups.size(), maxZombies);
    EXPECT_EQ(game->zombieGroups[0].size(), 1 + maxPathStations); // the guard and its markers
    // Cutting the surplus must not lose the object itself: one wall still stands on the crowded
    // cell.
    EXPECT_NE(at(game->wallSprites, 4, 4), nullptr);
    // All the cuts of a file go into a single line. The next three checks look for one part each,
    // and each part may appear once.
    EXPECT_EQ(linesWith("Level_006.xml: cut what no floor holds: "), 1u);
    EXPECT_EQ(linesWith("objects past 1280 in a group or 4 of a group on a cell"), 1u);
    EXPECT_EQ(linesWith("zombies past 320"), 1u);
    EXPECT_EQ(linesWith("guard path stations past 1280"), 1u);
    EXPECT_EQ(linesWith("more objects skipped"), 1u);
    // More than 20000 objects are dropped, so a log that grew with them would pass this bound at
    // once.
    EXPECT_LE(engine::logcapture::lines().size(), 40u);
}

TEST_F(LevelLoader, AFileLongerThanAnyFloorIsRefusedInOneLine)
{
    loadFloor(7, sampleFloor);
    const std::size_t children = game->getChildrenCount();
    engine::logcapture::start();
    // The padding is an XML comment, so the text would be a valid floor if it were shorter. Only
    // its length can be the reason for refusing it.
    loadFloor(8, std::string(sampleFloor) + "<!--" + std::string(maxLevelFileBytes, ' ') + "-->");
    EXPECT_EQ(engine::logcapture::lines().size(), 1u);
    EXPECT_TRUE(engine::logcapture::contains("Level_008.xml: the file is longer than 1048576 bytes"));
    EXPECT_EQ(game->getChildrenCount(), children);
    EXPECT_EQ(game->timeLimit, 75);
}
