// What a player sees of a running floor, read from the game's state for the
// solver and the difficulty measures: which ways the hero can take from the
// cell he is walking into, where the zombies stand, what he still has to
// fetch. It reads the game and never changes it.
#pragma once

#include "Route.h"

#include <cstdint>
#include <vector>

class LevelEditor;

namespace replay {

Direction reverse(Direction direction);

// The hero's heading, or nothing while he has never moved.
bool heading(const LevelEditor& game, Direction& out);

// The ways the hero can step on from his cell once he has arrived there:
// open floor, a lattice that the keys he holds (or picks up there) will
// open, no hole, no dark cell while the lights are off.
std::vector<Direction> openWays(const LevelEditor& game);

// A zombie stands on the cell, or on the next one along the way.
bool zombieAhead(const LevelEditor& game, Direction way);

// The fewest cells between the hero and any zombie (Manhattan), large when none.
int nearestZombie(const LevelEditor& game);

// The least time, over the zombies, in which one of them could walk to the
// hero's cell through open floor at its own pace (seconds; 99 when none can).
double zombieTime(const LevelEditor& game);

// Steps from the hero's cell to what he must fetch next: the pass card while
// the exit asks for it, else the exit when it can be reached, else the
// nearest key, switch or mine. Large when nothing can be reached.
int stepsToGoal(const LevelEditor& game);
// The same from another cell, with what the hero holds now.
int stepsToGoalFrom(const LevelEditor& game, const Cell& from);

// A summary of what the hero has gathered and changed on the floor, equal
// for two moments exactly when the same pickups are gone, the same doors
// stand open and the lights and the exit are alike.
std::uint64_t progressKey(const LevelEditor& game);

// Pickups gone and doors opened so far: how far the hero has come.
int progressCount(const LevelEditor& game);

int minesHeld(const LevelEditor& game);
bool lightsOn(const LevelEditor& game);
bool exitOpen(const LevelEditor& game);
bool onExit(const LevelEditor& game);
// On a wall's cell: only while he walks out through the exit door.
bool onWall(const LevelEditor& game);

} // namespace replay
