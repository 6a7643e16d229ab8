// Image decoding for the SDL outputs: a file is read through SDL_image into
// a 32-bit surface for the caller to turn into a texture and free at once,
// so no decoded copy outlives its upload. A file that cannot be decoded is
// logged once and not read again until clearDecodedImages.
#pragma once

#include <memory>
#include <string>

struct SDL_Surface;

namespace engine::sdl {

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const;
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// Null when the file cannot be decoded.
Surface decodeImage(const std::string& path);
// Forgets the files that could not be decoded.
void clearDecodedImages();

} // namespace engine::sdl
