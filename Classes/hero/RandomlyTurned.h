// Decals that should not look stamped: a sprite turned by a random whole
// number of degrees and mirrored at random on each axis. The three draws
// come in a fixed order (turn, horizontal, vertical), so a seed replays them.
#pragma once

#include <string>

namespace engine {
class Sprite;
}

engine::Sprite* createRandomlyTurned(const std::string& frameName);
