// Decoded images of the process, shared by every output: each file is read
// through SDL_image once, into a 32-bit surface, and kept until shutdown. A
// file that cannot be decoded is logged once and stays absent.
#pragma once

#include <string>

struct SDL_Surface;

namespace engine::sdl {

// Null when the file cannot be decoded. The surface belongs to the cache.
SDL_Surface* decodedImage(const std::string& path);
void clearDecodedImages();

} // namespace engine::sdl
