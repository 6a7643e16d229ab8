// The one 32-bit random source of the program. The program seeds it (from the
// clock on the desktop, a fixed number in tests and replays); engine and game
// code only draw from it, so the same seed and inputs replay the same game.
#pragma once

#include <cstdint>

namespace engine {

void seedRandom(std::uint32_t seed);
// A uniformly distributed unsigned 32-bit number.
std::uint32_t random32();

} // namespace engine
