// The game's icon, for the web page's manifest and a phone's home screen:
// a night skyline under a staircase of lit windows, the survivor climbing.
// Drawn at any size from the same shapes.
#pragma once

#include <string>

namespace art {

// Writes a square PNG of `size` pixels; false (with a message on stderr)
// when it cannot be drawn or written.
bool writeIcon(const std::string& path, int size);

} // namespace art
