// Struck sounds shared by the effects: rings of decaying partials (metal,
// wood, bells), falling-pitch thumps (impacts, kicks) and noise clicks.
// Each returns a fresh buffer that starts and ends at rest.
#pragma once

#include "Mix.h"

#include <cstdint>
#include <initializer_list>

namespace sound {

struct Partial {
    double hz;
    float amplitude;
    double tau; // decay time constant in seconds
};

// A sum of decaying sines: inharmonic partials make metal, two close ones wood.
Samples ring(int rate, double seconds, std::initializer_list<Partial> partials, double attack = 0.001);
// A sine whose pitch falls from startHz to endHz with time constant `sweep`.
Samples thump(int rate, double seconds, double startHz, double endHz, double sweep, double tau);
// A burst of noise above `cutoffHz`, for the contact of a click or strike.
Samples click(int rate, double tau, double cutoffHz, std::uint32_t seed);

} // namespace sound
