// What the editor shows of a floor, from the floor tools of tools/replay:
// the building's structure checks, and a solution. There is no solver of
// the floors yet; until there is, the solution is a reachability test of
// the exit from the hero's cell (through the pass card's cell when there is
// one), written as a route the replayer plays. It does not weigh zombies,
// keys, darkness or the countdown, and says so.
#pragma once

#include "Route.h"

#include <optional>
#include <string>
#include <vector>

namespace desktop {

// The format's faults of the file, then the building's rules for floor n.
std::vector<std::string> floorChecks(int floor, const std::string& xml);

// Whether and how the floor can be won, a line each.
std::vector<std::string> floorSolution(int floor, const std::string& xml);

// The shortest walk (fewest turns among the shortest) from the hero through
// the pass card to the exit cell, as a route; nothing when there is none.
std::optional<replay::Route> exitRoute(const std::string& xml);

} // namespace desktop
