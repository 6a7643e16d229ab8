// Where the desktop program looks for what the game loads, in order.
#pragma once

#include <string>
#include <vector>

namespace desktop {

// The build's generated resources first: the art, the sounds and links to
// the level files, one folder as a phone's assets. Then the source tree's
// resources, where a level file saved since the last build still loads.
std::vector<std::string> resourceSearchPaths();

} // namespace desktop
