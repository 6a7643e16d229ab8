// What the editor shows of a floor, from the floor tools of tools/replay:
// the building's structure checks, and how the floor is won, by the floors'
// solver (zombies, keys, darkness and countdown and all).
#pragma once

#include "authoring/FloorEditor.h"

#include <memory>
#include <string>
#include <vector>

struct FloorPlan;

namespace desktop {

// What the game skips of the plan, the building's rules for floor n on its
// own, an exit no walk reaches, then what the rules across the building say
// of floor n, with the other floors as the game finds them.
std::vector<std::string> planChecks(int floor, const FloorPlan& plan);
// The same of a level file's text, after the format's faults.
std::vector<std::string> floorChecks(int floor, const std::string& xml);

// Starts the solver beside the window on the floor's text. Its verdict
// says whether the floor can be won, and when it can, the route's first
// steps; when it cannot, how far the search got.
std::unique_ptr<FloorEditor::SolveRun> startFloorSolve(int floor, const std::string& xml);

} // namespace desktop
