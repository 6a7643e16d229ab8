// A floor as its level file holds it: object by object, group by group, in
// file order. It is read the way the loader reads a file (the first element
// of each name at the top, every child node of a group one object, every
// attribute an integer, a missing one 0) and nothing is checked or dropped,
// so a plan written out and loaded again hands the loader the same objects
// in the same order: the same floor. The authors' editor edits plans; the
// level writer turns them back into level files.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct PlanCell {
    int col = 0;
    int row = 0;
    bool operator==(const PlanCell&) const = default;
};

struct PlanDoor {
    PlanCell at;
    int kind = 0;
    int direction = 0;
    bool operator==(const PlanDoor&) const = default;
};

struct PlanPickup {
    PlanCell at;
    int kind = 0;
    bool operator==(const PlanPickup&) const = default;
};

struct PlanZombie {
    PlanCell at;
    int kind = 0;
    int direction = 0;
    // The stations of a guard's patrol, in order (the loader reads them for
    // guards only, and they are kept for the others as the file had them).
    std::vector<PlanCell> path;
    bool operator==(const PlanZombie&) const = default;
};

// The three groups pickups are written in; the loader reads them alike and
// only a pickup's kind decides what it is.
enum PickupGroup { groupKeys = 0, groupBombs = 1, groupRespawn = 2 };
inline constexpr int pickupGroups = 3;

struct FloorPlan {
    // The file's first comment (the floor's name), kept for the author.
    std::string title;
    std::optional<PlanCell> hero;
    std::vector<PlanZombie> zombies;
    std::vector<PlanCell> walls, holes, darkness;
    int seconds = 0;
    std::vector<PlanDoor> doors;
    // One more door after `doors`; the wall switch is written here.
    std::optional<PlanDoor> switcher;
    std::optional<PlanCell> exit;
    std::optional<PlanCell> passcard;
    std::vector<PlanPickup> pickups[pickupGroups];

    bool operator==(const FloorPlan&) const = default;
};

// The plan of a level file's text; nothing when the XML does not parse.
std::optional<FloorPlan> readFloorPlan(std::string_view xml);

// The level file of a plan, in the layout of the shipped floors: groups in a
// fixed order, one object a line, empty groups left out.
std::string writeFloorPlan(const FloorPlan& plan);
