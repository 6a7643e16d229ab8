// The walkability grid of a floor and the shared direction tables. `grid`
// holds one code per cell, indexed by cellIndex; only the two codes below
// are ever written, and every reader (path search, hero, zombies) relies on
// that. Each direction table pair holds the four unit steps, each exactly
// once; code that reorders a pair always swaps whole (x, y) entries.
#pragma once

#include "world/BuildingFacts.h"

inline constexpr int gridFree = -2;
inline constexpr int gridBlocked = -1;

// Starts with every cell free; the floor reset and the scene build write it.
extern int grid[gridCells];

// Neighbour order of the path search: its preferred step moves to the front
// on every call, and the order carries over to every later reader.
extern int dx[4];
extern int dy[4];
// The zombies' random choices: shuffled together, in place.
extern int rdx[4];
extern int rdy[4];
// The door directions doorx and doory come with the building's facts.

// The grid all free, every direction table in its start order and the wave
// search's answers and wave cleared: the tables as a process starts with
// them. These outlive a game, so a harness that plays several games in one
// process resets them before each (HeadlessGame does).
void resetSharedTables();
