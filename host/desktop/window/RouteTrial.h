// A route tried on a floor as it stands in the editor, by the replay
// program (tools/replay): the floor's file and the route go into a fresh
// temporary folder, the program plays them through the real game headless,
// zombies and all, and its verdict comes back as one line. The program is
// started directly with an argument list (no shell), from the build it was
// built in.
#pragma once

#include "Route.h"

#include <string>

namespace desktop {

// "won in 2.2 s, 8 steps", "lost after 3.1 s: caught by a hunter at (4, 7)",
// or why the trial could not run.
std::string tryRoute(int floor, const std::string& xml, const replay::Route& route);

} // namespace desktop
