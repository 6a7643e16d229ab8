// A floor as its level file holds it: object by object, group by group, in
// file order. This is the one model of a level file: the game's loader builds
// its floor from a plan (world/FloorUse.h says which objects it uses), the
// authors' editor edits plans, the level writer turns them back into files,
// and the building's checks read them.
//
// It is read the way the game has always read a file (the first element of
// each name at the top, every child node of a group one object, every
// attribute an integer as pugixml reads it, a missing one 0) and nothing of
// that is dropped or changed, so a plan written out and read again gives the
// same plan and the same floor. Where the text departs from the format (a
// missing attribute, a number that is no whole number, an element the game
// never reads), the read says so in its faults; the plan keeps what the game
// makes of it.
//
// A hostile file is bounded before it costs anything: a text longer than
// maxLevelFileBytes is not read, and objects past the caps below (which no
// real floor comes near; a floor has 320 cells) are cut, with one fault
// saying what was cut.
#pragma once

#include "world/BuildingFacts.h"

#include <cstddef>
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
inline constexpr const char* pickupGroupNames[pickupGroups] = {"keys", "bombs", "respawn"};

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

// The cell a door or switch of this direction is used from; the exit cell
// of an exit door. Only for a door inside the grid.
constexpr PlanCell cellInFront(const PlanCell& door, int direction)
{
    const int d = direction & 3;
    return {door.col - doorx[d], door.row - doory[d]};
}

// The bounds of a level file. The longest shipped floor is under 7 KB with
// 7 zombies and 8 guard stations.
inline constexpr std::size_t maxLevelFileBytes = std::size_t{1} << 20;
// Zombies, on any cells (two may share one).
inline constexpr std::size_t maxZombies = gridCells;
// Path stations of all guards together.
inline constexpr std::size_t maxPathStations = 4 * gridCells;
// Objects in one group (walls, doors, keys, ...), and of one group on one cell.
inline constexpr std::size_t maxGroupObjects = 4 * gridCells;
inline constexpr std::size_t maxObjectsPerCell = 4;


struct FloorRead {
    // Nothing when the text is too long or its XML does not parse.
    std::optional<FloorPlan> plan;
    // pugixml's status when the XML does not parse, else 0.
    int parserStatus = 0;
    // Departures from the format, one sentence each; empty for a clean file.
    std::vector<std::string> faults;
    // What the caps cut, in one sentence (among the faults too); empty when
    // nothing was.
    std::string cut;
};

// The one reader of level files.
FloorRead readFloorFile(std::string_view xml);
// Its plan alone.
std::optional<FloorPlan> readFloorPlan(std::string_view xml);

// The level file of a plan, in the layout of the shipped floors: groups in a
// fixed order, one object a line, empty groups left out.
std::string writeFloorPlan(const FloorPlan& plan);
