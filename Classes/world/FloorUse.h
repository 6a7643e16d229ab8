// What the game makes of a floor's plan: the objects its loader builds, and
// one line for each object it skips and why. This is the one place that
// decides it; the loader builds exactly the floor given here and logs the
// lines, and the building's checks and the editor's panel show them.
//
// An object is skipped when its cell lies outside the grid or its kind or
// direction is none the game has, a lattice door on a wall (play start puts
// lattices into the walls table), a guard path's station outside the grid,
// and the path of a zombie that is no guard. A cell holds one object of each
// table (walls, holes, darkness, doors with the switch, pickups): a later
// object on a taken cell replaces the earlier one, which goes entirely. A
// negative countdown counts as none.
#pragma once

#include "world/FloorPlan.h"

#include <string>
#include <vector>

struct UsedFloor {
    // Every cell inside the grid, every kind and direction in range.
    FloorPlan floor;
    // "skipped <walls> #3 at (16, 0): outside the 16 x 20 grid", at most
    // maxFaults of them and a line counting the rest.
    std::vector<std::string> skipped;
};

UsedFloor usedFloor(const FloorPlan& plan);
