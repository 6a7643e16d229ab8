// The SDL stream of a file the backend reads (an image, a sound, music, a
// font), opened by the engine's one rule for files (Files::openRegularFile):
// a FIFO or device named like one of them is refused at once instead of
// blocking the program. Null when refused; SDL_GetError then says why. The
// stream owns the file: whoever takes it closes it (freesrc).
#pragma once

#include <SDL.h>

#include <string>

namespace engine::sdl {

SDL_RWops* openFileStream(const std::string& path);

} // namespace engine::sdl
