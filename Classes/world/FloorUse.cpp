// Sorting a plan's objects into those the game builds and those it skips,
// in the order the loader builds them, so the lines read in the order of
// the floor's making.
#include "world/FloorUse.h"

#include "world/FaultList.h"

#include <array>
#include <optional>

namespace {

// Built by appending: GCC 12 warns falsely of overlapping copies in "(" + text.
std::string at(const PlanCell& c)
{
    std::string out = "(";
    out += std::to_string(c.col);
    out += ", ";
    out += std::to_string(c.row);
    out += ')';
    return out;
}

// Names an object by its group and its place in the plan's list, counted from 1, so index 2 reads
// as #3.
std::string numbered(const char* group, std::size_t index)
{
    std::string out = "<";
    out += group;
    out += "> #";
    out += std::to_string(index + 1);
    return out;
}

// Answers the range checks for the functions below and words a line for each object that fails.
// The lines go into the caller's vector, which must therefore outlive the sorter.
class Sorter {
public:
    explicit Sorter(std::vector<std::string>& lines) : lines_(lines, "objects skipped") {}
    // finish() runs when the sorter leaves its scope; usedFloor gives it an inner block so that
    // the list is complete before the result is returned.
    ~Sorter() { lines_.finish(); }
    // A copy would call finish() a second time for the same lines.
    Sorter(const Sorter&) = delete;
    Sorter& operator=(const Sorter&) = delete;

    // Has to come before a cell is turned into an index: the tables below index their arrays by
    // cellIndex without a check of their own.
    bool inGrid(const PlanCell& c, const std::string& what)
    {
        if (isInsideGrid(c.col, c.row)) return true;
        lines_.add("skipped " + what + " at " + at(c) + ": outside the " + std::to_string(gridCols) + " x " +
                   std::to_string(gridRows) + " grid");
        return false;
    }
    // Accepts 0 to count - 1. With a count of 4, the value 3 passes, while 4 and -1 each add a
    // line ending in "not one of 0 to 3".
    bool inRange(int value, int count, const std::string& what, const char* attribute)
    {
        if (value >= 0 && value < count) return true;
        lines_.add("skipped " + what + " with " + attribute + " " + std::to_string(value) + ": not one of 0 to " +
                   std::to_string(count - 1));
        return false;
    }
    void skip(const std::string& line) { lines_.add("skipped " + line); }

private:
    FaultList lines_;
};

// One table of cells: an object placed on a taken cell replaces the one
// there. Entries keep the order they were placed in.
template <class Object>
class Table {
public:
    struct Entry {
        Object object;
        // The object's name, kept for the line written if a later object takes the cell.
        std::string what;
        // Cleared when a later object takes the cell. The entry itself stays in the vector, so the
        // indexes held in taken_ remain right.
        bool kept = true;
    };
    // The object standing on the cell, or null.
    const Entry* on(const PlanCell& c) const
    {
        const int i = taken_[static_cast<std::size_t>(cellIndex(c.col, c.row))];
        return i < 0 ? nullptr : &entries_[static_cast<std::size_t>(i)];
    }
    // The cell must have passed inGrid. Example: with entries 0 and 1 stored, a third object on
    // the cell of entry 0 clears that entry's kept flag, adds a line naming both objects, writes 2
    // into the cell and becomes entry 2.
    void place(const Object& object, const PlanCell& c, std::string what, Sorter& sort)
    {
        int& i = taken_[static_cast<std::size_t>(cellIndex(c.col, c.row))];
        if (i >= 0) {
            // This reference is valid only until the push_back below, which may move the entries.
            Entry& earlier = entries_[static_cast<std::size_t>(i)];
            earlier.kept = false;
            sort.skip(earlier.what + " at " + at(c) + ": " + what + " takes its cell");
        }
        // The size before appending is the index the new entry will get.
        i = static_cast<int>(entries_.size());
        entries_.push_back({object, std::move(what)});
    }
    const std::vector<Entry>& entries() const { return entries_; }

private:
    // For each cell, the index in entries_ of the object standing there, or -1 when the cell is
    // free.
    std::array<int, gridCells> taken_ = filled();
    std::vector<Entry> entries_;
    static std::array<int, gridCells> filled()
    {
        std::array<int, gridCells> a;
        // Zero would not do as the free mark, since it is the index of the first entry.
        a.fill(-1);
        return a;
    }
};

// Copies the surviving objects in the order they were placed; a replaced object leaves no gap, and
// its successor stands at its own later place.
template <class Object>
std::vector<Object> kept(const Table<Object>& table)
{
    std::vector<Object> out;
    for (const auto& entry : table.entries())
        if (entry.kept) out.push_back(entry.object);
    return out;
}

// Zombies go through no Table, so several of them may start on one cell.
void useZombies(const FloorPlan& plan, FloorPlan& used, Sorter& sort)
{
    for (std::size_t i = 0; i < plan.zombies.size(); ++i) {
        const PlanZombie& z = plan.zombies[i];
        const std::string what = numbered("zombies", i);
        // The three checks run before their results are combined, so a zombie with several faults
        // gets a line for each.
        const bool cell = sort.inGrid(z.at, what);
        const bool kind = sort.inRange(z.kind, zombieKinds, what, "type");
        const bool direction = sort.inRange(z.direction, directions, what, "direction");
        if (!cell || !kind || !direction) continue;
        // The path starts empty and only a guard's is filled. A station outside the grid is
        // dropped alone: with the second of three outside, the guard walks the first and third,
        // and the line names station 2, counted in the plan.
        PlanZombie zombie{z.at, z.kind, z.direction, {}};
        if (z.kind == zombieGuard) {
            for (std::size_t s = 0; s < z.path.size(); ++s)
                if (sort.inGrid(z.path[s], what + " station " + std::to_string(s + 1))) zombie.path.push_back(z.path[s]);
        } else if (!z.path.empty()) {
            // Only the path is dropped here; the zombie is still added below.
            sort.skip("the path of " + what + ": only a guard walks a path");
        }
        used.zombies.push_back(std::move(zombie));
    }
}

// Each call has a table of its own, so a wall and a hole on the same cell do not replace each
// other, while a second wall on a wall's cell does.
void useTiles(const std::vector<PlanCell>& cells, const char* group, std::vector<PlanCell>& used, Sorter& sort)
{
    Table<PlanCell> table;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const std::string what = numbered(group, i);
        if (sort.inGrid(cells[i], what)) table.place(cells[i], cells[i], what, sort);
    }
    used = kept(table);
}

// Reads used.walls, not plan.walls, so it must run after the walls are sorted: those cells are all
// inside the grid and can index the array below.
void useDoors(const FloorPlan& plan, FloorPlan& used, Sorter& sort)
{
    std::array<bool, gridCells> walls{};
    for (const PlanCell& c : used.walls) walls[static_cast<std::size_t>(cellIndex(c.col, c.row))] = true;
    // The switcher is the table's last door.
    Table<std::optional<PlanDoor>> table;
    auto place = [&](const PlanDoor& d, const std::string& what, bool isSwitcher) {
        const bool cell = sort.inGrid(d.at, what);
        const bool kind = sort.inRange(d.kind, doorKinds, what, "type");
        const bool direction = sort.inRange(d.direction, directions, what, "direction");
        if (!cell || !kind || !direction) return;
        if (d.kind == doorLattice && walls[static_cast<std::size_t>(cellIndex(d.at.col, d.at.row))]) {
            // Returning before place() means a refused lattice does not push out a door already
            // standing on the cell.
            sort.skip(what + " at " + at(d.at) + ": a lattice door cannot stand on a wall");
            return;
        }
        // An empty optional stands for the switcher, which lets the loop at the end tell it from
        // the doors.
        table.place(isSwitcher ? std::nullopt : std::optional<PlanDoor>(d), d.at, what, sort);
    };
    for (std::size_t i = 0; i < plan.doors.size(); ++i) place(plan.doors[i], numbered("doors", i), false);
    // Placed after the doors, so it replaces a door on its cell and no door can replace it.
    if (plan.switcher) place(*plan.switcher, "<switcher>", true);
    for (const auto& entry : table.entries()) {
        if (!entry.kept) continue;
        if (entry.object) used.doors.push_back(*entry.object);
        else used.switcher = plan.switcher;
    }
}

// One table serves all the groups, so a pickup of a later group also replaces one of an earlier
// group on the same cell.
void usePickups(const FloorPlan& plan, FloorPlan& used, Sorter& sort)
{
    struct Placed {
        // The list the pickup came from, so that it returns to the same one after sorting.
        int group;
        PlanPickup pickup;
    };
    Table<Placed> table;
    for (int g = 0; g < pickupGroups; ++g)
        for (std::size_t i = 0; i < plan.pickups[g].size(); ++i) {
            const PlanPickup& p = plan.pickups[g][i];
            const std::string what = numbered(pickupGroupNames[g], i);
            const bool cell = sort.inGrid(p.at, what);
            // inRange stands left of the && so that a wrong type is reported even when the cell
            // has already failed.
            if (sort.inRange(p.kind, pickupKinds, what, "type") && cell) table.place({g, p}, p.at, what, sort);
        }
    for (const auto& entry : table.entries())
        if (entry.kept) used.pickups[entry.object.group].push_back(entry.object.pickup);
}

} // namespace

// Copies what needs no check and passes the rest through the sorter. The order of the calls is the
// order of the skip lines, and useDoors needs the walls done before it.
UsedFloor usedFloor(const FloorPlan& plan)
{
    UsedFloor out;
    FloorPlan& used = out.floor;
    used.title = plan.title;
    {
        Sorter sort(out.skipped);
        // A plan without a hero adds no line; only a hero outside the grid does.
        if (plan.hero && sort.inGrid(*plan.hero, "<hero>")) used.hero = plan.hero;
        useZombies(plan, used, sort);
        useTiles(plan.walls, "walls", used.walls, sort);
        useTiles(plan.holes, "holes", used.holes, sort);
        useTiles(plan.darkness, "darkness", used.darkness, sort);
        used.seconds = plan.seconds;
        // A value of -5 adds a line and becomes 0, which means no countdown.
        if (plan.seconds < 0) {
            sort.skip("<time> with seconds " + std::to_string(plan.seconds) + ": a countdown is 0 (none) or more");
            used.seconds = 0;
        }
        useDoors(plan, used, sort);
        if (plan.exit && sort.inGrid(*plan.exit, "<exit>")) used.exit = plan.exit;
        if (plan.passcard && sort.inGrid(*plan.passcard, "<passcard>")) used.passcard = plan.passcard;
        usePickups(plan, used, sort);
    }
    return out;
}
