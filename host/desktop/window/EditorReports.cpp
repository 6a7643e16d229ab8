// The editor's reports. The walk that tells whether the exit is reached at
// all is a Dijkstra search over (cell, heading) whose cost is steps first
// and turns second.
#include "EditorReports.h"

#include "SolverSentences.h"
#include "SolverTrial.h"

#include "FloorCheck.h"
#include "Route.h"

#include "world/FloorPlan.h"
#include "world/NumberedName.h"

#include "engine/Files.h"

#include <array>
#include <cstdlib>
#include <queue>
#include <tuple>

namespace desktop {
namespace {

// The position in this array is the heading number that walk uses, 0 to 3; −1 stands for no
// heading yet.
constexpr replay::Direction headings[4] = {replay::Direction::Up, replay::Direction::Down, replay::Direction::Left,
                                           replay::Direction::Right};

bool inGrid(const replay::Cell& c)
{
    return isInsideGrid(c.col, c.row);
}

// The result is used as an array subscript, so a cell that may lie outside the grid must pass
// inGrid first, as the neighbours in walk do.
int index(const replay::Cell& c)
{
    return cellIndex(c.col, c.row);
}

replay::Cell cellOf(const PlanCell& c)
{
    return {c.col, c.row};
}

// Cells the hero cannot walk into, on a used floor (every cell in the
// grid). Lattice doors open when the floor has a key to open them with.
std::array<bool, gridCells> blockedCells(const FloorPlan& level)
{
    // Walls, holes and lattice doors without a key are all that block here; other kinds of door
    // leave their cell open to the walk.
    std::array<bool, gridCells> blocked{};
    auto block = [&](const PlanCell& c) { blocked[static_cast<std::size_t>(index(cellOf(c)))] = true; };
    for (const PlanCell& c : level.walls) block(c);
    for (const PlanCell& c : level.holes) block(c);
    // One key among the pickups unblocks every lattice door. Neither the number of keys nor the
    // way to them is weighed.
    bool keys = false;
    for (const auto& group : level.pickups)
        for (const PlanPickup& p : group) keys = keys || p.kind == pickupKey;
    for (const PlanDoor& d : level.doors)
        if (d.kind == doorLattice && !keys) block(d.at);
    return blocked;
}

// When start and goal are the same cell, the leg holds that one cell and keeps the heading it
// began with.
struct Leg {
    std::vector<replay::Cell> cells; // from the start, which is included
    int heading = -1;                // the heading on arrival
};

// From `from`, arriving with `heading` (−1: standing), to `to`.
std::optional<Leg> walk(const std::array<bool, gridCells>& blocked, replay::Cell from, int heading, replay::Cell to)
{
    // A step outweighs any turns as long as a way has fewer than a thousand of them: six straight
    // steps from standing cost 6001 and lose to five steps that turn each time, 5005. Setting off
    // from standing counts as one turn.
    constexpr int turnCost = 1;
    constexpr int stepCost = 1000;
    constexpr int none = -1;
    // Five states per cell, one for standing and four for the headings, because the cost of the
    // next step depends on the heading held.
    std::array<int, gridCells * 5> cost;
    std::array<int, gridCells * 5> previous;
    cost.fill(-1);
    previous.fill(none);
    // Cell 7 with heading 2 becomes 7 * 5 + 3 = 38; dividing gives back cell 7, and the remainder
    // 3 less one gives heading 2. The + 1 keeps the standing heading −1 from yielding a negative
    // remainder.
    auto state = [](const replay::Cell& c, int h) { return index(c) * 5 + (h + 1); };
    using Entry = std::tuple<int, int>; // cost, state
    // std::greater puts the cheapest entry on top. Equal costs are ordered by state number, so the
    // same floor gives the same walk each time.
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> open;
    cost[static_cast<std::size_t>(state(from, heading))] = 0;
    open.push({0, state(from, heading)});
    while (!open.empty()) {
        const auto [here, s] = open.top();
        open.pop();
        // The queue cannot lower an entry's cost, so a better way is pushed as a second entry; the
        // dearer one is recognized here and dropped.
        if (here != cost[static_cast<std::size_t>(s)]) continue;
        const replay::Cell c{cellCol(s / 5), cellRow(s / 5)};
        const int h = s % 5 - 1;
        // Tested when an entry is taken out, not when it is pushed: since costs only grow along a
        // way, the first arrival taken out is the cheapest over all headings.
        if (c == to) {
            Leg leg;
            leg.heading = h;
            // Follows the predecessors back to the start, which has none because no step can beat
            // its cost of 0. Inserting at the front puts the cells in walking order.
            for (int at = s; at != none; at = previous[static_cast<std::size_t>(at)])
                leg.cells.insert(leg.cells.begin(), replay::Cell{cellCol(at / 5), cellRow(at / 5)});
            return leg;
        }
        for (int next = 0; next < 4; ++next) {
            const replay::Cell n{c.col + replay::stepX(headings[next]), c.row + replay::stepY(headings[next])};
            // The goal is exempt from blocking, so a stop on a blocked cell can still be reached,
            // though not walked through. The grid test comes first because it guards the
            // subscript.
            if (!inGrid(n) || (blocked[static_cast<std::size_t>(index(n))] && !(n == to))) continue;
            const int step = here + stepCost + (h == next ? 0 : turnCost);
            const int ns = state(n, next);
            int& known = cost[static_cast<std::size_t>(ns)];
            // A negative cost means not reached yet. On a tie the way found first stays.
            if (known >= 0 && known <= step) continue;
            known = step;
            previous[static_cast<std::size_t>(ns)] = s;
            open.push({step, ns});
        }
    }
    return std::nullopt;
}

// Goes from the hero to the exit, by the pass card if there is one. An empty result means either a
// missing hero or exit or no way through, so planChecks tests for both cells before calling it.
std::optional<std::vector<replay::Cell>> exitWalk(const FloorPlan& level)
{
    if (!level.hero || !level.exit) return std::nullopt;
    const std::array<bool, gridCells> blocked = blockedCells(level);
    std::vector<replay::Cell> stops;
    if (level.passcard) stops.push_back(cellOf(*level.passcard));
    stops.push_back(cellOf(*level.exit));
    std::vector<replay::Cell> path{cellOf(*level.hero)};
    int heading = -1;
    for (const replay::Cell& stop : stops) {
        const std::optional<Leg> leg = walk(blocked, path.back(), heading, stop);
        if (!leg) return std::nullopt;
        // Each leg begins with the cell the path already ends on, so that one is skipped: A B C
        // followed by C D gives A B C D. The heading carries over, so a turn at the pass card is
        // counted.
        path.insert(path.end(), leg->cells.begin() + 1, leg->cells.end());
        heading = leg->heading;
    }
    return path;
}

} // namespace

std::vector<std::string> planChecks(int floor, const FloorPlan& plan)
{
    replay::CheckedFloor checked = replay::checkPlan(floor, plan);
    std::vector<std::string> faults = std::move(checked.faults);
    // Refers to a different member than the faults moved out above, so it is still whole.
    // Everything below judges this plan rather than the one passed in.
    const FloorPlan& level = checked.used;
    if (level.hero && level.exit && !exitWalk(level))
        faults.emplace_back(level.passcard ? "no way leads from the hero through the pass card to the exit cell"
                                           : "no way leads from the hero to the exit cell");

    // The rules across the building, with this floor as it stands and the
    // others as the game finds them; only what they say of this floor.
    std::vector<FloorPlan> floors(static_cast<std::size_t>(lastFloor));
    // Indexed by the floor number itself, with slot 0 unused, while floors is indexed by the
    // number less one.
    std::vector<bool> present(static_cast<std::size_t>(lastFloor) + 1, false);
    engine::Files& files = engine::Files::instance();
    for (int n = 1; n <= lastFloor; ++n) {
        if (n == floor) {
            // The plan in hand stands in for this floor's file, so edits not yet saved are judged
            // too.
            floors[static_cast<std::size_t>(n - 1)] = level;
            present[static_cast<std::size_t>(n)] = true;
            continue;
        }
        const std::optional<std::string> text =
            files.readAll(files.fullPathForName(numberedName(levelFileNamePattern, n)), maxLevelFileBytes);
        const std::optional<FloorPlan> other = text ? readFloorPlan(*text) : std::nullopt;
        // The floor keeps its default plan, so the numbering holds, and its absence is remembered
        // in present.
        if (!other) continue;
        floors[static_cast<std::size_t>(n - 1)] = *other;
        present[static_cast<std::size_t>(n)] = true;
    }
    // The colon is part of the match: without it, faults of floor 12 would also be taken for those
    // of floor 1.
    const std::string prefix = "floor " + std::to_string(floor) + ": ";
    // Has to match checkBuilding's wording exactly. The number behind it is read with atoi: a
    // fault ending in "as floor 7" is kept only if present[7] is true.
    const std::string sameAs = "is the same floor as floor ";
    for (const std::string& fault : replay::checkBuilding(floors)) {
        if (fault.rfind(prefix, 0) != 0) continue;
        const std::string text = fault.substr(prefix.size());
        // A floor without a file is no floor to be alike.
        if (text.rfind(sameAs, 0) == 0 && !present[static_cast<std::size_t>(std::atoi(text.c_str() + sameAs.size()))])
            continue;
        faults.push_back(text);
    }
    return faults;
}

std::vector<std::string> floorChecks(int floor, const std::string& xml)
{
    FloorRead read = readFloorFile(xml);
    // Without a plan there is nothing further to check, so the reading faults are the whole
    // report; otherwise they come first and the plan's faults follow.
    if (!read.plan) return read.faults;
    std::vector<std::string> faults = std::move(read.faults);
    const std::vector<std::string> rest = planChecks(floor, *read.plan);
    faults.insert(faults.end(), rest.begin(), rest.end());
    return faults;
}

namespace {

// Fits a SolverTrial to what the editor polls: an empty optional while there is no verdict, then
// the verdict as sentences. The floor number is kept because the wording needs it.
class SolveBesideTheWindow : public FloorEditor::SolveRun {
public:
    SolveBesideTheWindow(int floor, const std::string& xml) : floor_(floor), trial_(floor, xml) {}
    std::optional<std::vector<std::string>> poll() override
    {
        const std::optional<SolverVerdict> verdict = trial_.poll();
        if (!verdict) return std::nullopt;
        return verdictSentences(floor_, *verdict);
    }

private:
    int floor_;
    SolverTrial trial_;
};

} // namespace

// The caller owns the run, and destroying it destroys the trial inside.
std::unique_ptr<FloorEditor::SolveRun> startFloorSolve(int floor, const std::string& xml)
{
    return std::make_unique<SolveBesideTheWindow>(floor, xml);
}

} // namespace desktop
