// Closing down the SDL backend: the process-wide caches (decoded images,
// opened fonts) are freed and SDL and its libraries are shut. Every SDL
// object (windows, canvases, the mixer output) must be gone before.
#pragma once

namespace engine::sdl {

void shutdown();

} // namespace engine::sdl
