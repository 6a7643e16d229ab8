// The background music: sixteen bars of A minor at 120 beats a minute
// (32 s, stereo) that the host plays on repeat. Everything in it is mixed
// round the loop, echoes and reverb included, so the last sample runs on
// into the first.
#pragma once

#include "Mix.h"

namespace sound {

inline constexpr int musicRate = 44100;
inline constexpr const char* musicStem = "music_zovor";

Stereo music();

} // namespace sound
