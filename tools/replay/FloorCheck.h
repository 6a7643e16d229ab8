// The structure rules every floor of the building keeps, checked on the level
// file alone (no game runs): what lies where, that doors, exits, cards and
// guard paths fit together, and that each element first appears on the floor
// whose tutorial introduces it, under that tutorial's spotlight. No zombie
// and no respawn point starts on a dark tile, where the player cannot see it.
//
// Doors other than lattices stand on a wall cell: the game does not block a
// door's cell, so only the wall under it keeps the hero from walking through
// (and makes him wait on the exit cell while the exit is shut).
#pragma once

#include "world/FloorPlan.h"

#include <string>
#include <string_view>
#include <vector>

namespace replay {

// The elements in the order the tutorials introduce them (the game's
// tutorial topics, world/BuildingFacts.h).
enum class Element {
    Exit = tutorialExit, Tracker = tutorialTrackers, Countdown = tutorialCountdown, PassCard = tutorialPassCard,
    Hunter = tutorialHunters, Keys = tutorialKeys, Guard = tutorialGuards, Mines = tutorialMines,
    Holes = tutorialHoles, Darkness = tutorialDarkness, Respawn = tutorialRespawn
};
constexpr int elementCount = tutorialCount;
using ::lastFloor;

const char* elementName(Element element);
// The floor whose tutorial introduces the element.
int tutorialFloor(Element element);
bool hasElement(const FloorPlan& floor, Element element);

// Everything to say of a floor: the format's faults of its file (for a
// text), what the game skips of it (world/FloorUse.h), then the floor's own
// rules on what the game uses; and that used floor, for the rules across the
// building (empty when the text cannot be read). No faults: it keeps every rule.
struct CheckedFloor {
    FloorPlan used;
    std::vector<std::string> faults;
};
CheckedFloor checkPlan(int number, const FloorPlan& plan);
CheckedFloor checkFloorFile(int number, std::string_view xml);

// Faults across the building: floors[i] is floor i + 1. Element order,
// spotlights, the fixed facts of the tutorial floors, no two floors alike.
std::vector<std::string> checkBuilding(const std::vector<FloorPlan>& floors);

// "guard", "tracker" or "hunter"; "zombie" for a kind the game has not.
const char* zombieName(int kind);

} // namespace replay
