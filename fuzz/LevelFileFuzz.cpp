// Arbitrary bytes through the one level-file reader and what the game uses
// of them. Whatever the bytes: nothing crashes or throws; a plan read from
// them is written and read back as the same plan (but for a title's "--",
// which a comment may not hold) and writes the same text again; and the
// floor the game uses holds only what the loader may index with (cells in
// the grid, kinds and directions in range, no negative countdown, one
// object a table cell).
#include "world/FloorPlan.h"
#include "world/FloorUse.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace {

[[noreturn]] void fail(const std::string& what)
{
    std::fprintf(stderr, "level file fuzz: %s\n", what.c_str());
    std::abort();
}

void cell(const PlanCell& c, const char* what)
{
    if (!isInsideGrid(c.col, c.row)) fail(std::string("a used ") + what + " outside the grid");
}

bool inRange(int value, int count) { return value >= 0 && value < count; }

void checkUsed(const FloorPlan& used)
{
    if (used.seconds < 0) fail("a used floor with a negative countdown");
    if (used.hero) cell(*used.hero, "hero");
    for (const PlanZombie& z : used.zombies) {
        cell(z.at, "zombie");
        if (!inRange(z.kind, zombieKinds) || !inRange(z.direction, directions)) fail("a used zombie out of range");
        if (z.kind != zombieGuard && !z.path.empty()) fail("a used path of a zombie that is no guard");
        for (const PlanCell& s : z.path) cell(s, "station");
    }
    for (const auto* tiles : {&used.walls, &used.holes, &used.darkness}) {
        std::set<int> taken;
        for (const PlanCell& c : *tiles) {
            cell(c, "tile");
            if (!taken.insert(cellIndex(c.col, c.row)).second) fail("two used tiles of a table on one cell");
        }
    }
    std::set<int> doors;
    auto door = [&](const PlanDoor& d) {
        cell(d.at, "door");
        if (!inRange(d.kind, doorKinds) || !inRange(d.direction, directions)) fail("a used door out of range");
        if (!doors.insert(cellIndex(d.at.col, d.at.row)).second) fail("two used doors on one cell");
    };
    for (const PlanDoor& d : used.doors) door(d);
    if (used.switcher) door(*used.switcher);
    std::set<int> pickups;
    for (const auto& group : used.pickups)
        for (const PlanPickup& p : group) {
            cell(p.at, "pickup");
            if (!inRange(p.kind, pickupKinds)) fail("a used pickup out of range");
            if (!pickups.insert(cellIndex(p.at.col, p.at.row)).second) fail("two used pickups on one cell");
        }
    if (used.exit) cell(*used.exit, "exit");
    if (used.passcard) cell(*used.passcard, "pass card");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const FloorRead read = readFloorFile(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!read.plan) return 0;
    const std::string written = writeFloorPlan(*read.plan);
    std::optional<FloorPlan> back = readFloorPlan(written);
    if (!back) fail("a written plan does not read");
    if (writeFloorPlan(*back) != written) fail("a plan written twice came out differently");
    back->title = read.plan->title;
    if (back != read.plan) fail("a plan written and read back changed");
    checkUsed(usedFloor(*read.plan).floor);
    return 0;
}
