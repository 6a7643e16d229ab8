// The program's one random source: a 32-bit Mersenne Twister. Until the
// program seeds it, it starts from the generator's standard seed (5489), so
// a run that never seeds is still the same run every time.
#include "engine/Random.h"

#include <random>

namespace engine {

namespace {

std::mt19937& source()
{
    static std::mt19937 generator(std::mt19937::default_seed);
    return generator;
}

} // namespace

void seedRandom(std::uint32_t seed) { source().seed(seed); }

std::uint32_t random32() { return static_cast<std::uint32_t>(source()()); }

} // namespace engine
