// The structure rules of a floor and of the building. Each rule adds one
// plain sentence per fault; a floor passes when none is added.
#include "FloorCheck.h"

#include "world/FloorUse.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>

namespace replay {

namespace {

using Cell = PlanCell;

std::string name(const Cell& c)
{
    // Two 32-bit numbers take at most 11 characters each, which with brackets, comma, space and
    // end mark makes 27, so 32 is enough.
    char text[32];
    std::snprintf(text, sizeof text, "(%d, %d)", c.col, c.row);
    return text;
}

bool inGrid(const Cell& c)
{
    return isInsideGrid(c.col, c.row);
}

int index(const Cell& c)
{
    // No range check happens here, so a caller must be sure the cell is in the grid; `open`
    // therefore tests inGrid before it asks Cells.
    return cellIndex(c.col, c.row);
}

const char* doorName(int kind)
{
    switch (kind) {
    case doorExit: return "exit door";
    case doorEntrance: return "entrance door";
    case doorLattice: return "lattice door";
    case doorSwitch: return "wall switch";
    }
    // A kind outside the list still gets a word, so a fault sentence can be built in any case.
    return "door";
}

const char* pickupName(int kind)
{
    switch (kind) {
    case pickupKey: return "key";
    case pickupPassCard: return "pass card";
    case pickupMine: return "z-mine";
    case pickupRespawn: return "respawn point";
    }
    return "pickup";
}

// A door as the rules see it: the switcher's among the others.
struct Door {
    int kind = doorExit;
    int direction = 0;
    Cell cell;
    // Remembers which of the plan's two places the door came from; the rule in doors() needs it to
    // tell a misplaced switch from a proper one.
    bool inSwitcher = false;
};

std::vector<Door> allDoors(const FloorPlan& level)
{
    std::vector<Door> out;
    for (const PlanDoor& d : level.doors) out.push_back({d.kind, d.direction, d.at, false});
    // The switcher is optional and is added last, whatever its kind, so a wrong kind there is seen
    // by the rules as well.
    if (level.switcher) out.push_back({level.switcher->kind, level.switcher->direction, level.switcher->at, true});
    return out;
}

std::vector<PlanPickup> allPickups(const FloorPlan& level)
{
    std::vector<PlanPickup> out;
    for (const auto& group : level.pickups) out.insert(out.end(), group.begin(), group.end());
    return out;
}

// What stands on each cell, for the rules that compare objects.
class Cells {
public:
    Cells(const FloorPlan& level, const std::vector<Door>& doors)
    {
        for (const Cell& c : level.walls) add(c, "wall", solid_);
        for (const Cell& c : level.holes) add(c, "hole", solid_);
        // Only lattices count as solid among the doors. The other kinds must stand on a wall, so
        // adding them would report every proper door as two solids on one cell.
        for (const Door& d : doors)
            if (d.kind == doorLattice) add(d.cell, "lattice door", solid_);
        // A second set for walls alone: wallAt must say no for a hole or a lattice, which solid_
        // cannot tell without comparing texts.
        for (const Cell& c : level.walls) wall_.insert(index(c));
    }
    // The first solid object already on the cell, or null.
    const std::string* solidAt(const Cell& c) const
    {
        const auto it = solid_.find(index(c));
        // An entry exists only once something was pushed into it, so front() is valid. Walls are
        // added before holes and lattices, so a wall is named first. The pointer lives as long as
        // this object.
        return it == solid_.end() ? nullptr : &it->second.front();
    }
    bool wallAt(const Cell& c) const { return wall_.count(index(c)) != 0; }
    const std::map<int, std::vector<std::string>>& solids() const { return solid_; }

private:
    static void add(const Cell& c, const std::string& what, std::map<int, std::vector<std::string>>& into)
    {
        into[index(c)].push_back(what);
    }
    std::map<int, std::vector<std::string>> solid_;
    std::set<int> wall_;
};

// The rules on a used floor (world/FloorUse.h): every cell is in the grid,
// every kind in range, and each table holds one object a cell.
class FloorRules {
public:
    // The members are built in the order of their declaration, and cells_ reads doors_, so doors_
    // must stay declared before it. The plan is held by reference and must outlive this object.
    FloorRules(int number, const FloorPlan& level)
        : number_(number), level_(level), doors_(allDoors(level)), pickups_(allPickups(level)), cells_(level, doors_)
    {
    }

    std::vector<std::string> run()
    {
        // No rule relies on an earlier one having passed, so one run reports the faults of all of
        // them; the order only sets the order of the sentences. Faults pile up in faults_, so an
        // object is meant for one run.
        solidsAlone();
        doors();
        heroAndEntrance();
        exit();
        passCard();
        pickups();
        zombies();
        lattices();
        darkness();
        return faults_;
    }

private:
    void fault(const std::string& text) { faults_.push_back(text); }

    void solidsAlone()
    {
        for (const auto& [cell, what] : cells_.solids()) {
            // One object on a cell is the normal case. A wall and a hole on (3, 4) give "two solid
            // objects on (3, 4): wall and hole".
            if (what.size() < 2) continue;
            std::string list = what[0];
            for (std::size_t i = 1; i < what.size(); ++i) list += " and " + what[i];
            fault("two solid objects on " + name({cellCol(cell), cellRow(cell)}) + ": " + list);
        }
    }

    // The cell is open to walk on: in the grid and holding no solid object.
    bool open(const Cell& c) const { return replay::inGrid(c) && !cells_.solidAt(c); }

    void standsOpen(const Cell& c, const std::string& what)
    {
        // The fault names the first solid object only; solidsAlone lists the rest if there are
        // more.
        if (const std::string* solid = cells_.solidAt(c)) fault(what + " at " + name(c) + " stands on a " + *solid);
    }

    void doors()
    {
        // Counts switches from both places, the door list and the switcher, so one in each is
        // reported as more than one.
        int switches = 0;
        for (const Door& d : doors_) {
            const std::string what = std::string("the ") + doorName(d.kind) + " at " + name(d.cell);
            // A lattice stands in a passage rather than on a wall, so the rules below do not fit
            // it; lattices() has its own.
            if (d.kind == doorLattice) continue;
            if (!cells_.wallAt(d.cell)) fault(what + " does not stand on a wall");
            // The cell in front may lie outside the grid, for instance with a door on the border
            // facing outwards; `open` is false there too.
            if (!open(cellInFront(d.cell, d.direction)))
                fault(what + " faces " + name(cellInFront(d.cell, d.direction)) + ", which is not open floor");
            if (d.kind == doorSwitch) {
                ++switches;
                if (!d.inSwitcher) fault(what + " is kept among the doors instead of as the floor's wall switch");
            } else if (d.inSwitcher) {
                fault("the floor's wall switch is a door of kind " + std::to_string(static_cast<int>(d.kind)) +
                      " instead of a switch");
            }
        }
        if (switches > 1) fault("more than one wall switch");
    }

    std::vector<const Door*> doorsOf(int kind) const
    {
        // The pointers lead into doors_, which is not changed after construction; adding a door
        // later could leave them dangling.
        std::vector<const Door*> out;
        for (const Door& d : doors_)
            if (d.kind == kind) out.push_back(&d);
        return out;
    }

    void heroAndEntrance()
    {
        // Without a hero the start cell cannot be compared with anything, so the entrance is not
        // checked either.
        if (!level_.hero) {
            fault("the floor has no hero");
            return;
        }
        standsOpen(*level_.hero, "the hero");
        const std::vector<const Door*> entrances = doorsOf(doorEntrance);
        // The count must be exactly one before entrances[0] is read below; this also covers the
        // floor with none.
        if (entrances.size() != 1) {
            fault("the floor has " + std::to_string(entrances.size()) + " entrance doors instead of one");
            return;
        }
        const Cell front = cellInFront(entrances[0]->cell, entrances[0]->direction);
        // The start is tied to the door: an entrance whose front cell is (2, 5) allows a hero at
        // (2, 5) and nowhere else.
        if (!(front == *level_.hero))
            fault("the hero starts at " + name(*level_.hero) + ", not in front of the entrance door (" + name(front) +
                  ")");
    }

    void exit()
    {
        const std::vector<const Door*> exits = doorsOf(doorExit);
        // The last floor is judged by its ending alone: no exit cell or exit door is asked for
        // there.
        if (number_ == lastFloor) {
            lastFloorWay();
            return;
        }
        // No return here: a missing exit cell and a wrong number of exit doors are separate
        // faults, and both can be reported.
        if (!level_.exit) fault("the floor has no exit cell (an exit door sets it)");
        if (exits.size() != 1) {
            fault("the floor has " + std::to_string(exits.size()) + " exit doors instead of one");
            return;
        }
        const Cell front = cellInFront(exits[0]->cell, exits[0]->direction);
        if (level_.exit && !(front == *level_.exit))
            fault("the exit cell " + name(*level_.exit) + " is not the cell in front of the exit door (" +
                  name(front) + ")");
    }

    // On the ending the hero walks down by himself until a wall stops him:
    // nothing on that way may end or change the floor.
    void lastFloorWay()
    {
        if (!level_.hero) return;
        // The cells are gathered in a set first, so that each step of the walk needs one lookup,
        // and a cell with two of these things on it gives one fault.
        std::set<int> blocking;
        if (level_.exit) blocking.insert(index(*level_.exit));
        for (const Cell& c : level_.holes) blocking.insert(index(c));
        for (const Cell& c : level_.darkness) blocking.insert(index(c));
        for (const PlanZombie& z : level_.zombies) blocking.insert(index(z.at));
        // The walk begins one row below the hero. From (5, 6) with a wall at (5, 2) it looks at
        // rows 5, 4 and 3. Without a wall it ends after row 0, before an index outside the grid is
        // formed. Only walls stop it; a lattice does not.
        for (Cell c = {level_.hero->col, level_.hero->row - 1}; c.row >= 0 && !cells_.wallAt(c); --c.row)
            if (blocking.count(index(c)))
                fault("the ending's walk down meets an exit, hole, dark tile or zombie at " + name(c));
    }

    void passCard()
    {
        // The plan's awaited cell and the card pickups are kept apart, so the rule compares them
        // in both directions: no wait means no card, and a wait means one card on that very cell.
        std::vector<Cell> cards;
        for (const PlanPickup& p : pickups_)
            if (p.kind == pickupPassCard) cards.push_back(p.at);
        if (!level_.passcard) {
            if (!cards.empty()) fault("a pass card lies at " + name(cards[0]) + ", but the exit does not wait for one");
            return;
        }
        // Two cards are a fault even if one lies on the right cell. The size is tested first, so
        // cards[0] is not read from an empty list.
        if (cards.size() != 1 || !(cards[0] == *level_.passcard))
            fault("the exit waits for a pass card at " + name(*level_.passcard) + ", where not exactly one card lies");
    }

    void pickups()
    {
        for (const PlanPickup& p : pickups_) standsOpen(p.at, std::string("the ") + pickupName(p.kind));
    }

    void zombies()
    {
        std::set<int> taken;
        for (const PlanZombie& z : level_.zombies) {
            const std::string what = std::string("the ") + zombieName(z.kind) + " at " + name(z.at);
            standsOpen(z.at, what);
            // insert reports false when the cell was there already, so of three zombies on one
            // cell the second and third are named, not the first.
            if (!taken.insert(index(z.at)).second) fault(what + " shares its cell with another zombie");
            if (level_.hero && z.at == *level_.hero) fault(what + " stands on the hero");
            if (z.kind == zombieGuard) guardPath(z, what);
            // A zombie the player cannot see when play begins catches him unwarned.
            if (unlit(z.at)) fault(what + " starts in the dark");
        }
        for (const PlanPickup& p : pickups_)
            if (p.kind == pickupRespawn && unlit(p.at)) fault("the respawn point at " + name(p.at) + " lies in the dark");
    }

    bool unlit(const Cell& c) const
    {
        return std::find(level_.darkness.begin(), level_.darkness.end(), c) != level_.darkness.end();
    }

    void guardPath(const PlanZombie& guard, const std::string& what)
    {
        // One marker makes no segment, so nothing is left to check below.
        if (guard.path.size() < 2) {
            fault(what + " has fewer than two path markers");
            return;
        }
        // The guard must start on a marker itself, not just somewhere between two: with markers
        // (2, 2) and (6, 2), a start at (4, 2) is a fault.
        if (std::find(guard.path.begin(), guard.path.end(), guard.at) == guard.path.end())
            fault(what + " does not start on a marker of its path");
        for (std::size_t i = 0; i + 1 < guard.path.size(); ++i) {
            const Cell a = guard.path[i], b = guard.path[i + 1];
            // Equal markers and slanting pairs are refused. The skip matters for the loop below,
            // which steps by one in each direction: from (1, 1) to (3, 2) it would pass (2, 2) and
            // (3, 3), miss the end and run on for ever.
            if (a == b || (a.col != b.col && a.row != b.row)) {
                fault(what + ": markers " + name(a) + " and " + name(b) + " are not a straight segment");
                continue;
            }
            // The guard walks a segment without looking at the grid.
            const int sx = (b.col > a.col) - (b.col < a.col), sy = (b.row > a.row) - (b.row < a.row);
            // Both ends are included, since the end is tested after the cell. A blocked marker
            // shared by two segments is therefore reported twice, once for each.
            for (Cell c = a;; c = {c.col + sx, c.row + sy}) {
                if (!open(c)) fault(what + ": its path crosses the blocked cell " + name(c));
                if (c == b) break;
            }
        }
    }

    void lattices()
    {
        const std::vector<const Door*> gates = doorsOf(doorLattice);
        int keys = 0;
        for (const PlanPickup& p : pickups_) keys += p.kind == pickupKey;
        // One key is enough for this rule, however many lattices there are.
        if (!gates.empty() && keys == 0) fault("lattice doors but no key");
        for (const Door* d : gates) {
            // Even directions are walked through up and down, odd ones sideways.
            const bool vertical = d->direction % 2 == 0;
            // The two cells on either side of the passage. A lattice at (4, 5) with direction 0
            // needs (4, 4) and (4, 6) open; with direction 1 it needs (3, 5) and (5, 5). On the
            // border one of them falls outside the grid, which counts as not open.
            const Cell a = vertical ? Cell{d->cell.col, d->cell.row - 1} : Cell{d->cell.col - 1, d->cell.row};
            const Cell b = vertical ? Cell{d->cell.col, d->cell.row + 1} : Cell{d->cell.col + 1, d->cell.row};
            if (!open(a) || !open(b))
                fault("the lattice door at " + name(d->cell) + " is not approached from open cells " + name(a) +
                      " and " + name(b));
        }
    }

    void darkness()
    {
        const std::vector<const Door*> switches = doorsOf(doorSwitch);
        // Darkness and switch must come together: each without the other is a fault, and a floor
        // with neither passes.
        if (!level_.darkness.empty() && switches.empty()) fault("darkness without a wall switch");
        if (level_.darkness.empty() && !switches.empty()) fault("a wall switch without darkness");
        for (const Cell& c : level_.darkness) {
            standsOpen(c, "a dark tile");
            if (level_.hero && c == *level_.hero) fault("the hero starts in the dark");
            // The hero must stand in front of the switch to put the lights on, and a cell that is
            // still dark would kill him there.
            for (const Door* s : switches)
                if (c == cellInFront(s->cell, s->direction)) fault("the wall switch is reached from a dark cell");
        }
    }

    int number_;
    const FloorPlan& level_;
    std::vector<Door> doors_;
    std::vector<PlanPickup> pickups_;
    Cells cells_;
    std::vector<std::string> faults_;
};

// Whether a tutorial's spotlight lights a floor tile (doors, holes,
// switches, respawn points) or a figure standing on one (zombies and
// pickups). The countdown's spotlight shows the timer, no object.
struct Spotlight {
    Element element;
    // Chooses the base line in spotlightRow: tileBaseY for a floor tile, characterBaseY for a
    // figure.
    bool tile;
};

// Only elements in this table get the spotlight check in checkBuilding; one left out passes
// without it.
constexpr Spotlight spotlights[] = {
    {Element::Exit, true},  {Element::Tracker, false}, {Element::PassCard, false}, {Element::Hunter, false},
    {Element::Keys, false}, {Element::Guard, false},   {Element::Mines, false},     {Element::Holes, true},
    {Element::Darkness, true}, {Element::Respawn, true},
};

// The spotlight's centre in cells of the design screen, from the offset of
// its hole (which is counted from the screen's centre, one lift higher).
double spotlightCol(Element element)
{
    // The offsets are looked up by the enum's value, so table and enum must keep the same order.
    const SpotlightOffset hole = tutorialHoleOffsets[static_cast<int>(element)];
    // The result is a fraction on purpose: a centre two and a half cells right of firstCellX gives
    // 2.5, and column 0 comes out as 0. checkBuilding compares it with whole cells.
    return (designWidth / 2 - firstCellX + hole.x) / static_cast<double>(cellSize);
}

double spotlightRow(const Spotlight& s)
{
    const SpotlightOffset hole = tutorialHoleOffsets[static_cast<int>(s.element)];
    // The lift is added back here, because the offset is counted from a centre that lies higher
    // than the middle of the screen.
    return (designHeight / 2 + spotlightLift - (s.tile ? tileBaseY : characterBaseY) + hole.y) /
           static_cast<double>(cellSize);
}

// The cells of the object a spotlight is meant to show.
std::vector<Cell> spotlit(const FloorPlan& level, Element element)
{
    std::vector<Cell> out;
    auto doors = [&](int kind) {
        for (const Door& d : allDoors(level))
            if (d.kind == kind) out.push_back(d.cell);
    };
    auto zombies = [&](int kind) {
        for (const PlanZombie& z : level.zombies)
            if (z.kind == kind) out.push_back(z.at);
    };
    auto pickups = [&](int kind) {
        for (const PlanPickup& p : allPickups(level))
            if (p.kind == kind) out.push_back(p.at);
    };
    switch (element) {
    // The door's own cell on the wall is the target, not the exit cell in front of it.
    case Element::Exit: doors(doorExit); break;
    case Element::Tracker: zombies(zombieTracker); break;
    case Element::PassCard: pickups(pickupPassCard); break;
    case Element::Hunter: zombies(zombieHunter); break;
    case Element::Keys: pickups(pickupKey); break;
    case Element::Guard: zombies(zombieGuard); break;
    case Element::Mines: pickups(pickupMine); break;
    // Any one hole near the centre will do, so the whole list is handed over.
    case Element::Holes: out = level.holes; break;
    // For darkness the window points at the wall switch, so the dark tiles themselves are not
    // offered as targets.
    case Element::Darkness: doors(doorSwitch); break;
    case Element::Respawn: pickups(pickupRespawn); break;
    case Element::Countdown: break;
    }
    return out;
}

// A canonical text of a floor's content, to find two floors alike.
std::string fingerprint(const FloorPlan& level)
{
    std::vector<std::string> parts;
    // Builds one piece of text per object, such as "w0:3,4" for a wall at (3, 4). It returns the
    // piece's position rather than a reference, since a later push_back may move the strings.
    auto part = [&](char tag, int kind, const Cell& c) {
        std::string s(1, tag);
        s += std::to_string(kind);
        s += ':';
        s += std::to_string(c.col);
        s += ',';
        s += std::to_string(c.row);
        parts.push_back(s);
        return parts.size() - 1;
    };
    if (level.hero) part('h', 0, *level.hero);
    for (const PlanZombie& z : level.zombies) {
        const std::size_t i = part('z', z.kind, z.at);
        // The markers are joined to the zombie's own piece in their order, so the same guard with
        // another route, or the same route walked in another order, makes a different floor.
        for (const Cell& m : z.path) {
            parts[i] += '>';
            // Marker (3, 7) becomes 307. Two cells cannot share a number as long as rows stay
            // below 100.
            parts[i] += std::to_string(m.col * 100 + m.row);
        }
    }
    for (const Cell& c : level.walls) part('w', 0, c);
    for (const Cell& c : level.holes) part('o', 0, c);
    for (const Cell& c : level.darkness) part('d', 0, c);
    for (const Door& d : allDoors(level)) part('D', d.kind, d.cell);
    for (const PlanPickup& p : allPickups(level)) part('p', p.kind, p.at);
    // The time limit travels in the place of the kind, with a default cell, so floors that differ
    // only in their seconds are not taken for the same.
    part('t', level.seconds, {});
    // Sorting takes out the order in which the plan lists its objects; two floors with the same
    // things in another order get the same text.
    std::sort(parts.begin(), parts.end());
    std::string out;
    for (const std::string& p : parts) {
        out += p;
        out += ';';
    }
    return out;
}

} // namespace

const char* elementName(Element element)
{
    switch (element) {
    case Element::Exit: return "exit";
    case Element::Tracker: return "trackers";
    case Element::Countdown: return "countdown";
    case Element::PassCard: return "pass card";
    case Element::Hunter: return "hunters";
    case Element::Keys: return "keys";
    case Element::Guard: return "guards";
    case Element::Mines: return "z-mines";
    case Element::Holes: return "holes";
    case Element::Darkness: return "darkness";
    case Element::Respawn: return "respawn";
    }
    return "?";
}

int tutorialFloor(Element element)
{
    // Floor numbers start at 1, so checkBuilding subtracts one before it indexes its list. The
    // table is read by the enum's value and has no range check here.
    return tutorialFloors[static_cast<int>(element)];
}

bool hasElement(const FloorPlan& level, Element element)
{
    auto zombie = [&](int kind) {
        return std::any_of(level.zombies.begin(), level.zombies.end(), [&](const PlanZombie& z) { return z.kind == kind; });
    };
    const std::vector<PlanPickup> pickups = allPickups(level);
    auto pickup = [&](int kind) {
        return std::any_of(pickups.begin(), pickups.end(), [&](const PlanPickup& p) { return p.kind == kind; });
    };
    const std::vector<Door> doors = allDoors(level);
    auto door = [&](int kind) {
        return std::any_of(doors.begin(), doors.end(), [&](const Door& d) { return d.kind == kind; });
    };
    switch (element) {
    // The exit cell decides, not the door; whether the two agree is left to FloorRules.
    case Element::Exit: return level.exit.has_value();
    case Element::Tracker: return zombie(zombieTracker);
    // A floor with zero seconds has no countdown.
    case Element::Countdown: return level.seconds > 0;
    // A wait for a card counts as much as a card itself, so a floor with only half of the pair
    // still shows the element. Keys with lattices and darkness with a switch are treated the same
    // way.
    case Element::PassCard: return level.passcard.has_value() || pickup(pickupPassCard);
    case Element::Hunter: return zombie(zombieHunter);
    case Element::Keys: return pickup(pickupKey) || door(doorLattice);
    case Element::Guard: return zombie(zombieGuard);
    case Element::Mines: return pickup(pickupMine);
    case Element::Holes: return !level.holes.empty();
    case Element::Darkness: return !level.darkness.empty() || door(doorSwitch);
    case Element::Respawn: return pickup(pickupRespawn);
    }
    return false;
}

CheckedFloor checkPlan(int number, const FloorPlan& plan)
{
    UsedFloor use = usedFloor(plan);
    // What usedFloor skipped becomes the first faults, so an object the game would not use is
    // still reported although the rules no longer see it.
    CheckedFloor out{std::move(use.floor), std::move(use.skipped)};
    // The rules run on out.used, since use.floor has been moved from by now. The checker holds
    // only a reference to it, and is gone at the end of this statement.
    const std::vector<std::string> rules = FloorRules(number, out.used).run();
    out.faults.insert(out.faults.end(), rules.begin(), rules.end());
    return out;
}

CheckedFloor checkFloorFile(int number, std::string_view xml)
{
    FloorRead read = readFloorFile(xml);
    // Without a plan there is nothing to apply the rules to; the caller gets an empty floor and
    // the reading faults that explain it.
    if (!read.plan) return {{}, std::move(read.faults)};
    CheckedFloor out = checkPlan(number, *read.plan);
    // Put in front, so the sentences follow the order of the work: reading, skipped objects,
    // rules.
    out.faults.insert(out.faults.begin(), read.faults.begin(), read.faults.end());
    return out;
}

const char* zombieName(int kind)
{
    switch (kind) {
    case zombieGuard: return "guard";
    case zombieTracker: return "tracker";
    case zombieHunter: return "hunter";
    }
    return "zombie";
}

std::vector<std::string> checkBuilding(const std::vector<FloorPlan>& plans)
{
    // The rules look at what the game uses, so every cell lies in the grid.
    std::vector<FloorPlan> floors;
    // What usedFloor skips is not reported here; checkPlan does that for a single floor. The
    // position in this list plus one is the floor's number.
    for (const FloorPlan& plan : plans) floors.push_back(usedFloor(plan).floor);
    std::vector<std::string> faults;
    auto floorFault = [&](int number, const std::string& text) {
        char prefix[32];
        std::snprintf(prefix, sizeof prefix, "floor %d: ", number);
        faults.push_back(prefix + text);
    };
    const int count = static_cast<int>(floors.size());

    for (int e = 0; e < elementCount; ++e) {
        const Element element = static_cast<Element>(e);
        const int first = tutorialFloor(element);
        // Every floor before the tutorial is searched. With a tutorial on floor 5 these are floors
        // 1 to 4, at positions 0 to 3; a building with fewer floors ends the loop early.
        for (int n = 1; n < first && n <= count; ++n)
            if (hasElement(floors[n - 1], element))
                floorFault(n, std::string(elementName(element)) + " before their tutorial on floor " +
                                  std::to_string(first));
        // The bound is tested first, so an unfinished building is not blamed for a tutorial floor
        // it does not have yet, and no position past the end is read.
        if (first <= count && !hasElement(floors[first - 1], element))
            floorFault(first, std::string("the tutorial floor of ") + elementName(element) + " has none");
    }

    for (const Spotlight& s : spotlights) {
        const int n = tutorialFloor(s.element);
        if (n > count) continue;
        const double col = spotlightCol(s.element), row = spotlightRow(s);
        // One object within a cell's length of the centre is enough. For a centre at (4.5, 3.2),
        // an object on (5, 4) is about 0.94 away and counts; one on (6, 3) is about 1.51 away and
        // does not. No object at all leaves this false.
        bool lit = false;
        for (const Cell& c : spotlit(floors[n - 1], s.element))
            lit = lit || std::hypot(c.col - col, c.row - row) <= 1.0;
        if (!lit) {
            char where[64];
            std::snprintf(where, sizeof where, "(%.2f, %.2f)", col, row);
            floorFault(n, std::string("no ") + elementName(s.element) + " under the spotlight at " + where);
        }
    }

    const int countdownFloor = tutorialFloor(Element::Countdown);
    // The limit must match the tutorial's words exactly, so a longer time is a fault as well as a
    // shorter one.
    if (countdownFloor <= count && floors[countdownFloor - 1].seconds != 15)
        floorFault(countdownFloor, "the countdown tutorial promises 15 seconds, the floor gives " +
                                       std::to_string(floors[countdownFloor - 1].seconds));
    const int minesFloor = tutorialFloor(Element::Mines);
    if (minesFloor <= count) {
        const std::vector<PlanPickup> pickups = allPickups(floors[minesFloor - 1]);
        // Mines are counted over all the pickup groups together; more than mineTutorialMines is
        // allowed.
        const auto mines = std::count_if(pickups.begin(), pickups.end(),
                                         [](const PlanPickup& p) { return p.kind == pickupMine; });
        if (mines < mineTutorialMines) floorFault(minesFloor, "the z-mine window needs two mines to pick up");
    }

    std::map<std::string, int> seen;
    for (int n = 1; n <= count; ++n) {
        // emplace leaves an existing entry alone, so the earliest floor stays the reference: if
        // floors 2, 5 and 7 are alike, both 5 and 7 are reported as the same as 2.
        const auto [it, fresh] = seen.emplace(fingerprint(floors[n - 1]), n);
        if (!fresh) floorFault(n, "is the same floor as floor " + std::to_string(it->second));
    }
    return faults;
}

} // namespace replay
