// The tools of the authors' editor, on plans.
#include "authoring/EditorTools.h"

#include "world/FrameNames.h"
#include "world/Grid.h"

#include <algorithm>

namespace {

// Applies one use of a tool at one cell to a floor's plan and tells whether the plan changed.
// applyTool chooses the branch: walls, holes, darkness and the eraser act on the cells of a drag,
// while the other tools act on its first cell alone. The placing functions first clear what would
// share the cell, and keep plan.exit in step with the exit door. The caller's guard is an index
// into plan.zombies, so code that erases a zombie has to reset it.
template <class List, class Match>
bool eraseIf(List& list, Match match)
{
    // remove_if only moves the kept items forward and returns their new end. The comparison comes
    // before erase, which makes that iterator invalid.
    const auto end = std::remove_if(list.begin(), list.end(), match);
    const bool any = end != list.end();
    list.erase(end, list.end());
    return any;
}

// Walls, holes and dark tiles: a cell holds one of each kind or none.
bool paint(std::vector<PlanCell>& tiles, ToolUse& use)
{
    const bool there = std::find(tiles.begin(), tiles.end(), use.at) != tiles.end();
    // The first cell settles the stroke: begun on an empty cell it adds, begun on a painted one it
    // removes. Later cells find it set, so an adding drag passes over painted cells without
    // clearing them or listing them twice.
    if (use.stroke == Stroke::Fresh) use.stroke = there ? Stroke::Removing : Stroke::Adding;
    if (use.stroke == Stroke::Removing) return eraseIf(tiles, [&](const PlanCell& c) { return c == use.at; });
    if (there) return false;
    tiles.push_back(use.at);
    return true;
}

// A door counts as the floor's exit door only while the exit lies in the cell it faces, so callers
// have to ask before they turn or erase the door.
bool isExitDoorOf(const FloorPlan& plan, const PlanDoor& door)
{
    return door.kind == doorExit && plan.exit && *plan.exit == cellInFront(door.at, door.direction);
}

// One door per cell, the switch among them: doorSprites keeps one.
bool placeDoor(FloorPlan& plan, int kind, const ToolUse& use)
{
    for (PlanDoor& door : plan.doors) {
        if (!(door.at == use.at) || door.kind != kind) continue;
        const bool exitFollows = isExitDoorOf(plan, door);
        if (door.direction == use.direction) {
            if (exitFollows) plan.exit.reset();
            eraseIf(plan.doors, [&](const PlanDoor& d) { return d.at == use.at; });
            return true;
        }
        door.direction = use.direction;
        if (exitFollows || kind == doorExit) plan.exit = cellInFront(door.at, door.direction);
        return true;
    }
    // Reached when the cell has no door of this kind. A different door here is about to be
    // replaced, and its exit has to be cleared while that door is still in the list.
    for (const PlanDoor& door : plan.doors)
        if (door.at == use.at && isExitDoorOf(plan, door)) plan.exit.reset();
    eraseIf(plan.doors, [&](const PlanDoor& d) { return d.at == use.at; });
    if (plan.switcher && plan.switcher->at == use.at) plan.switcher.reset();
    plan.doors.push_back({use.at, kind, use.direction});
    if (kind == doorExit) plan.exit = cellInFront(use.at, use.direction);
    return true;
}

// The plan has one switch slot, so placing the switch on another cell moves it there. On its own
// cell the same direction removes it and a different one turns it.
bool placeSwitch(FloorPlan& plan, const ToolUse& use)
{
    if (plan.switcher && plan.switcher->at == use.at && plan.switcher->kind == doorSwitch) {
        if (plan.switcher->direction == use.direction) plan.switcher.reset();
        else plan.switcher->direction = use.direction;
        return true;
    }
    for (const PlanDoor& door : plan.doors)
        if (door.at == use.at && isExitDoorOf(plan, door)) plan.exit.reset();
    eraseIf(plan.doors, [&](const PlanDoor& d) { return d.at == use.at; });
    plan.switcher = PlanDoor{use.at, doorSwitch, use.direction};
    return true;
}

// The cell passed in may be plan.passcard itself, as in placePickup, so the card is reset only
// after the groups have been searched.
bool removePickupsAt(FloorPlan& plan, const PlanCell& at)
{
    bool any = false;
    // The erase stands left of || so that it runs for each group, even after an earlier one gave
    // true.
    for (auto& group : plan.pickups) any = eraseIf(group, [&](const PlanPickup& p) { return p.at == at; }) || any;
    if (plan.passcard && *plan.passcard == at) {
        plan.passcard.reset();
        any = true;
    }
    return any;
}

bool placePickup(FloorPlan& plan, int kind, const ToolUse& use)
{
    for (const auto& group : plan.pickups)
        for (const PlanPickup& p : group)
            if (p.at == use.at && p.kind == kind) {
                removePickupsAt(plan, use.at);
                return true;
            }
    removePickupsAt(plan, use.at);
    PickupGroup group = groupKeys;
    if (kind == pickupMine) group = groupBombs;
    if (kind == pickupRespawn) group = groupRespawn;
    if (kind == pickupPassCard) {
        // One card a floor: the loader knows a single pass card cell.
        if (plan.passcard) removePickupsAt(plan, *plan.passcard);
        // The card is recorded twice, here and as an entry in groupKeys below; removePickupsAt
        // clears both.
        plan.passcard = use.at;
    }
    plan.pickups[group].push_back({use.at, kind});
    return true;
}

bool placeZombie(FloorPlan& plan, int kind, const ToolUse& use, std::optional<std::size_t>& guard)
{
    for (std::size_t i = 0; i < plan.zombies.size(); ++i) {
        PlanZombie& zombie = plan.zombies[i];
        if (!(zombie.at == use.at) || zombie.kind != kind) continue;
        if (zombie.direction != use.direction) {
            zombie.direction = use.direction;
            return true;
        }
        plan.zombies.erase(plan.zombies.begin() + static_cast<std::ptrdiff_t>(i));
        // Erasing moves the zombies behind it down by one, so a remembered index could name the
        // wrong one: with guard 2, erasing zombie 0 puts that guard at 1.
        guard.reset();
        return true;
    }
    if (eraseIf(plan.zombies, [&](const PlanZombie& z) { return z.at == use.at; })) guard.reset();
    PlanZombie zombie{use.at, kind, use.direction, {}};
    // A guard stands on a station of its path: the first one is its own cell.
    if (kind == zombieGuard) zombie.path.push_back(use.at);
    plan.zombies.push_back(zombie);
    if (kind == zombieGuard) guard = plan.zombies.size() - 1;
    return true;
}

bool extendPath(FloorPlan& plan, const ToolUse& use, std::optional<std::size_t>& guard)
{
    for (std::size_t i = 0; i < plan.zombies.size(); ++i)
        if (plan.zombies[i].at == use.at && plan.zombies[i].kind == zombieGuard) {
            // A guard in the touched cell is chosen rather than added to a path. The plan stays
            // the same, hence false and no undo step.
            guard = i;
            return false;
        }
    if (!guard || *guard >= plan.zombies.size() || plan.zombies[*guard].kind != zombieGuard) return false;
    std::vector<PlanCell>& path = plan.zombies[*guard].path;
    // A touched station is dropped and the others keep their order; a new one goes to the end. On
    // path A, B, C, touching B gives A, C, and touching it again gives A, C, B.
    if (eraseIf(path, [&](const PlanCell& c) { return c == use.at; })) return true;
    path.push_back(use.at);
    return true;
}

bool eraseAll(FloorPlan& plan, const PlanCell& at, std::optional<std::size_t>& guard)
{
    auto here = [&](const PlanCell& c) { return c == at; };
    bool any = eraseIf(plan.walls, here);
    any = eraseIf(plan.holes, here) || any;
    any = eraseIf(plan.darkness, here) || any;
    for (const PlanDoor& door : plan.doors)
        if (door.at == at && isExitDoorOf(plan, door)) plan.exit.reset();
    any = eraseIf(plan.doors, [&](const PlanDoor& d) { return d.at == at; }) || any;
    if (plan.switcher && plan.switcher->at == at) {
        plan.switcher.reset();
        any = true;
    }
    if (plan.exit && *plan.exit == at) {
        plan.exit.reset();
        any = true;
    }
    any = removePickupsAt(plan, at) || any;
    if (eraseIf(plan.zombies, [&](const PlanZombie& z) { return z.at == at; })) {
        guard.reset();
        any = true;
    }
    for (PlanZombie& zombie : plan.zombies) any = eraseIf(zombie.path, here) || any;
    return any;
}

} // namespace

// The enum's value is the index here and in toolFrame, so a new tool needs an entry at the same
// place in both tables, and editorToolCount has to grow with them.
const char* toolName(EditorTool tool)
{
    static const char* const names[editorToolCount] = {
        "wall",      "hole",   "dark tile", "entrance door", "exit door", "lattice door",
        "wall switch", "key",  "pass card", "z-mine",        "respawn point", "hero",
        "guard",     "tracker", "hunter",   "guard path",    "eraser"};
    return names[static_cast<int>(tool)];
}

const char* toolFrame(EditorTool tool)
{
    static const char* const frames[editorToolCount] = {
        "tileset1_up_5.png",        "tileset1_down_1.png",   "tileset0_dark_1.png",
        "tiles_enter_front_03.png", "tiles_exit_front_00.png", "tiles_lattice_front_00.png",
        "tiles_switch_front.png",   "key.png",               "pass.png",
        "bomb_midle.png",           "zombie_droplet.png",    "pers_h_front00.png",
        "brain_z_front00.png",      "green_z_front00.png",   "naked_z_front00.png",
        "editor_path.png",          "editor_erase.png"};
    return frames[static_cast<int>(tool)];
}

bool applyTool(FloorPlan& plan, ToolUse& use, std::optional<std::size_t>& guard)
{
    switch (use.tool) {
    case EditorTool::Wall: {
        // A wall painted over a lattice replaces it, as a lattice put on a wall does.
        const bool painted = paint(plan.walls, use);
        // paint has set the stroke by now, so this tells a wall added from one removed. eraseIf
        // stands before || because the lattice must go even though painted is already true.
        return painted && use.stroke == Stroke::Adding
                   ? eraseIf(plan.doors, [&](const PlanDoor& d) { return d.at == use.at && d.kind == doorLattice; }) ||
                         painted
                   : painted;
    }
    case EditorTool::Hole: return paint(plan.holes, use);
    case EditorTool::Dark: return paint(plan.darkness, use);
    case EditorTool::Erase: return eraseAll(plan, use.at, guard);
    default: break;
    }
    // The other tools act once per touch, on the cell it began on.
    if (use.stroke != Stroke::Fresh) return false;
    // Leaving Fresh makes the later cells of the drag stop at the test above; otherwise a dragged
    // guard tool would place a guard in cell after cell.
    use.stroke = Stroke::Adding;
    switch (use.tool) {
    case EditorTool::Entrance: return placeDoor(plan, doorEntrance, use);
    case EditorTool::Exit: return placeDoor(plan, doorExit, use);
    case EditorTool::Lattice: {
        // A lattice is a gate in an opening: the game builds none on a wall,
        // so the wall it is put on goes.
        const bool placed = placeDoor(plan, doorLattice, use);
        return eraseIf(plan.walls, [&](const PlanCell& c) { return c == use.at; }) || placed;
    }
    case EditorTool::Switch: return placeSwitch(plan, use);
    case EditorTool::Key: return placePickup(plan, pickupKey, use);
    case EditorTool::PassCard: return placePickup(plan, pickupPassCard, use);
    case EditorTool::Mine: return placePickup(plan, pickupMine, use);
    case EditorTool::Respawn: return placePickup(plan, pickupRespawn, use);
    case EditorTool::Hero:
        if (plan.hero && *plan.hero == use.at) return false;
        plan.hero = use.at;
        return true;
    case EditorTool::Guard: return placeZombie(plan, zombieGuard, use, guard);
    case EditorTool::Tracker: return placeZombie(plan, zombieTracker, use, guard);
    case EditorTool::Hunter: return placeZombie(plan, zombieHunter, use, guard);
    case EditorTool::Path: return extendPath(plan, use, guard);
    default: return false;
    }
}
