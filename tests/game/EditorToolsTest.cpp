// The editor's tools on plans: what each places, turns, replaces and
// removes, and how a drag paints.
#include "authoring/EditorTools.h"

#include <gtest/gtest.h>

namespace {

// One tap for applied(); the direction may be left out for tools whose test does not depend on it.
struct Use {
    EditorTool tool;
    PlanCell at;
    int direction = 0;
};

// Each use is a fresh touch, as a tap on the field is.
FloorPlan applied(FloorPlan plan, std::initializer_list<Use> uses, std::optional<std::size_t>* guardOut = nullptr)
{
    // No guard is chosen at the start of each applied() call, so a choice made in one call does
    // not carry over to the next. Within a call it passes from use to use, which is how the path
    // tool knows whose path to draw.
    std::optional<std::size_t> guard;
    for (const Use& u : uses) {
        // Built anew for each use, so no stroke state from the tap before can turn a tap into part
        // of a drag.
        ToolUse use{u.tool, u.at, u.direction, Stroke::Fresh};
        applyTool(plan, use, guard);
    }
    if (guardOut) *guardOut = guard;
    return plan;
}

} // namespace

TEST(EditorTools, DoorsTurnOnASecondTouchAndGoOnAThirdAndTheExitCellFollows)
{
    FloorPlan plan = applied({}, {{EditorTool::Exit, {10, 1}, 0}});
    ASSERT_EQ(plan.doors.size(), 1u);
    // The exit cell is the door's neighbour on the side it faces: direction 0 is one column to the
    // left, so 10, 1 gives 9, 1. Direction 3 is one row less, giving 10, 0.
    EXPECT_EQ(plan.exit, (PlanCell{9, 1}));

    // A different direction on the same kind of door turns it; the same direction again, as in the
    // next use, removes it.
    plan = applied(plan, {{EditorTool::Exit, {10, 1}, 3}});
    ASSERT_EQ(plan.doors.size(), 1u);
    EXPECT_EQ(plan.doors[0].direction, 3);
    EXPECT_EQ(plan.exit, (PlanCell{10, 0}));

    plan = applied(plan, {{EditorTool::Exit, {10, 1}, 3}});
    EXPECT_TRUE(plan.doors.empty());
    EXPECT_FALSE(plan.exit);

    // Another kind on an exit door's cell replaces it, and the exit cell goes with it.
    plan = applied({}, {{EditorTool::Exit, {4, 4}, 2}, {EditorTool::Lattice, {4, 4}, 1}});
    ASSERT_EQ(plan.doors.size(), 1u);
    EXPECT_EQ(plan.doors[0].kind, 2);
    EXPECT_FALSE(plan.exit);
}

TEST(EditorTools, OneSwitchAndOnePassCardAFloor)
{
    FloorPlan plan = applied({}, {{EditorTool::Switch, {3, 3}, 1}, {EditorTool::Switch, {6, 6}, 2}});
    ASSERT_TRUE(plan.switcher);
    EXPECT_EQ(plan.switcher->at, (PlanCell{6, 6}));
    // The switch keeps its direction as a kind that is one higher, so direction 2 becomes 3. It
    // has its own place in the plan and is not among the doors.
    EXPECT_EQ(plan.switcher->kind, 3);
    EXPECT_TRUE(plan.doors.empty());

    plan = applied({}, {{EditorTool::PassCard, {2, 2}}, {EditorTool::PassCard, {5, 5}}});
    EXPECT_EQ(plan.passcard, (PlanCell{5, 5}));
    // The pass card is held both as a cell and as a kind 1 pickup among the keys. Both must move
    // together, or the card at 2, 2 would leave a pickup behind.
    ASSERT_EQ(plan.pickups[groupKeys].size(), 1u);
    EXPECT_EQ(plan.pickups[groupKeys][0], (PlanPickup{{5, 5}, 1}));

    // Pickups keep to their groups and replace one another on a cell.
    plan = applied(plan, {{EditorTool::Mine, {5, 5}}, {EditorTool::Respawn, {7, 7}}});
    // Putting a mine on the card's cell clears both records of the card, though the mine belongs
    // to another group.
    EXPECT_FALSE(plan.passcard);
    EXPECT_TRUE(plan.pickups[groupKeys].empty());
    EXPECT_EQ(plan.pickups[groupBombs], (std::vector<PlanPickup>{{{5, 5}, 2}}));
    EXPECT_EQ(plan.pickups[groupRespawn], (std::vector<PlanPickup>{{{7, 7}, 3}}));
}

TEST(EditorTools, AGuardStandsOnItsPathAndThePathToolDrawsIt)
{
    std::optional<std::size_t> guard;
    FloorPlan plan = applied({}, {{EditorTool::Guard, {2, 2}, 1},
                                  {EditorTool::Guard, {9, 9}, 0},
                                  {EditorTool::Path, {9, 14}},
                                  {EditorTool::Path, {2, 2}}, // selects the first guard
                                  {EditorTool::Path, {2, 7}},
                                  {EditorTool::Path, {5, 7}},
                                  {EditorTool::Path, {2, 7}}}, // removes that station
                             &guard);
    ASSERT_EQ(plan.zombies.size(), 2u);
    // The second guard was placed last, so 9, 14 goes to its path. Touching 2, 2 then switches to
    // the first guard, which gains 2, 7 and 5, 7 and loses 2, 7 again. The guard's own cell stays
    // the first station.
    EXPECT_EQ(plan.zombies[0].path, (std::vector<PlanCell>{{2, 2}, {5, 7}}));
    EXPECT_EQ(plan.zombies[1].path, (std::vector<PlanCell>{{9, 9}, {9, 14}}));
    EXPECT_EQ(guard, 0u);

    // Another kind on the cell replaces the guard; no path is drawn without a guard.
    plan = applied(plan, {{EditorTool::Hunter, {2, 2}, 3}, {EditorTool::Path, {1, 1}}}, &guard);
    // The guard at index 0 is taken out and the hunter is added at the end, so the other guard
    // moves down to 0 and the hunter is at 1. Guard indices kept from before such a change no
    // longer hold.
    EXPECT_EQ(plan.zombies[1].kind, 2);
    EXPECT_EQ(plan.zombies[1].direction, 3);
    EXPECT_TRUE(plan.zombies[1].path.empty());
    EXPECT_FALSE(guard);
}

TEST(EditorTools, ADragPaintsOneWayErasesAllTheWayAndOtherToolsActOncePerTouch)
{
    FloorPlan plan;
    plan.walls = {{2, 0}};
    std::optional<std::size_t> guard;
    // The same ToolUse goes through the whole drag, because applyTool() turns the fresh stroke
    // into an adding or removing one at the first cell.
    ToolUse use{EditorTool::Wall, {0, 0}, 0, Stroke::Fresh};
    for (int col = 0; col < 4; ++col) {
        use.at = {col, 0};
        applyTool(plan, use, guard);
    }
    // The wall at 2, 0 was there before, so the adding stroke leaves it in its place and appends
    // only the others.
    EXPECT_EQ(plan.walls, (std::vector<PlanCell>{{2, 0}, {0, 0}, {1, 0}, {3, 0}}));
    // Starting on a wall, the stroke removes, and leaves free cells free.
    use = {EditorTool::Wall, {1, 0}, 0, Stroke::Fresh};
    for (int col = 1; col < 6; ++col) {
        use.at = {col, 0};
        applyTool(plan, use, guard);
    }
    EXPECT_EQ(plan.walls, (std::vector<PlanCell>{{0, 0}}));

    use = {EditorTool::Erase, {0, 0}, 0, Stroke::Fresh};
    plan.holes = {{1, 3}};
    EXPECT_TRUE(applyTool(plan, use, guard));
    use.at = {1, 3};
    // Unlike a wall stroke, the eraser takes whatever lies on each cell it crosses, first a wall
    // and then a hole. True means the plan changed.
    EXPECT_TRUE(applyTool(plan, use, guard));
    EXPECT_TRUE(plan.walls.empty() && plan.holes.empty());

    use = {EditorTool::Key, {5, 5}, 0, Stroke::Fresh};
    EXPECT_TRUE(applyTool(plan, use, guard));
    use.at = {6, 5};
    // A key is placed once per touch, so dragging on to the next cell reports no change.
    EXPECT_FALSE(applyTool(plan, use, guard));
    EXPECT_EQ(plan.pickups[groupKeys].size(), 1u);
}

TEST(EditorTools, TheEraserClearsEverythingOnACellButTheHero)
{
    FloorPlan plan = applied({}, {{EditorTool::Hero, {4, 4}},
                                  {EditorTool::Wall, {4, 5}},
                                  {EditorTool::Hole, {4, 5}},
                                  {EditorTool::Dark, {4, 5}},
                                  {EditorTool::Exit, {4, 5}, 1},
                                  {EditorTool::Key, {4, 5}},
                                  {EditorTool::Tracker, {4, 5}},
                                  {EditorTool::Guard, {8, 8}},
                                  {EditorTool::Path, {4, 5}},
                                  {EditorTool::Erase, {4, 5}},
                                  {EditorTool::Erase, {4, 4}}});
    EXPECT_EQ(plan.hero, (PlanCell{4, 4}));
    EXPECT_TRUE(plan.walls.empty() && plan.holes.empty() && plan.darkness.empty() && plan.doors.empty());
    EXPECT_FALSE(plan.exit);
    EXPECT_TRUE(plan.pickups[groupKeys].empty());
    ASSERT_EQ(plan.zombies.size(), 1u);
    // The tracker on the erased cell is gone as a whole, while the guard standing elsewhere loses
    // only the station there.
    EXPECT_EQ(plan.zombies[0].path, (std::vector<PlanCell>{{8, 8}}));
}

// The game builds no lattice on a wall, so neither tool leaves both on a
// cell: a lattice put on a wall replaces it, a wall painted over a lattice
// replaces that; other doors stand on walls as they must.
TEST(EditorTools, ALatticeAndAWallReplaceEachOther)
{
    FloorPlan plan = applied({}, {{EditorTool::Wall, {5, 5}}, {EditorTool::Lattice, {5, 5}, 1}});
    EXPECT_TRUE(plan.walls.empty());
    ASSERT_EQ(plan.doors.size(), 1u);
    EXPECT_EQ(plan.doors[0].kind, doorLattice);

    plan = applied(plan, {{EditorTool::Wall, {5, 5}}});
    EXPECT_EQ(plan.walls, (std::vector<PlanCell>{{5, 5}}));
    EXPECT_TRUE(plan.doors.empty());

    plan = applied(plan, {{EditorTool::Exit, {5, 5}, 1}});
    EXPECT_EQ(plan.walls.size(), 1u) << "an exit door stands on its wall";
    EXPECT_EQ(plan.doors.size(), 1u);
}
