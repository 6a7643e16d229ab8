// What the editor shows of a floor, from the floor tools of tools/replay:
// the building's structure checks, and how the floor is won. There is no
// solver of the floors yet; until there is, the answer is the replayer's
// verdict (zombies and all) on two routes: the floor's own route from the
// building, when it has one, and the shortest walk from the hero through the
// pass card to the exit cell. The walk weighs no zombies, keys, darkness or
// countdown; the replay of it does.
#pragma once

#include "Route.h"

#include <optional>
#include <string>
#include <vector>

namespace desktop {

// The format's faults of the file, the building's rules for floor n on its
// own, an exit no walk reaches, then what the rules across the building say
// of floor n, with the other floors as the game finds them.
std::vector<std::string> floorChecks(int floor, const std::string& xml);

// Whether and how the floor can be won, a line each.
std::vector<std::string> floorSolution(int floor, const std::string& xml);

// The shortest walk (fewest turns among the shortest) from the hero through
// the pass card to the exit cell, as a route; nothing when there is none.
std::optional<replay::Route> exitRoute(const std::string& xml);

} // namespace desktop
