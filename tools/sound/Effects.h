// The sound effects the game plays, by the stem of the file name it asks
// for, with the function that synthesises each. Every effect is mono at
// effectRate; a one-shot starts and ends at rest, a loop's end runs on
// into its start.
#pragma once

#include "Mix.h"

#include <vector>

namespace sound {

inline constexpr int effectRate = 22050;

struct Effect {
    const char* stem; // the game's file name without its extension
    Samples (*render)();
    float peak;       // level relative to full scale, so quiet cues stay quiet
    bool loops;
};

// Doors, switches, clocks, mines, the explosion, the tap and the helicopter.
std::vector<Effect> machineEffects();
// Zombies and the hero: roars, the sighting, deaths and the fall.
std::vector<Effect> voiceEffects();
// The musical cues: the three game-over stingers, the game-over tune, the win.
std::vector<Effect> stingerEffects();

} // namespace sound
