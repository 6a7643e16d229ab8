// The sound effects the scene keeps loaded, and the background music file.
#pragma once

#include <cstddef>

inline constexpr std::size_t soundCount = 25;
// In this order they are preloaded and unloaded.
extern const char* const soundNames[soundCount];
inline constexpr const char* backgroundMusicFile = "music_zovor.mp3";

void preloadSoundEffects();
void unloadSoundEffects();
