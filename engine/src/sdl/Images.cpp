// Surfaces are converted to ARGB8888, so every output makes its textures
// from the same pixel layout.
#include "Images.h"

#include "FileStream.h"

#include "engine/Log.h"

#include <SDL.h>
#include <SDL_image.h>

#include <set>

namespace engine::sdl {
namespace {

// Never destroyed, like the other caches of the backend.
std::set<std::string>& undecodable()
{
    static auto* paths = new std::set<std::string>;
    return *paths;
}

} // namespace

void SurfaceDeleter::operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }

Surface decodeImage(const std::string& path)
{
    if (undecodable().count(path)) return nullptr;
    SDL_RWops* stream = openFileStream(path);
    SDL_Surface* loaded = stream ? IMG_Load_RW(stream, 1) : nullptr;
    if (!loaded) {
        log("image could not be decoded: %s (%s)", path.c_str(), IMG_GetError());
        undecodable().insert(path);
        return nullptr;
    }
    Surface converted(SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0));
    SDL_FreeSurface(loaded);
    if (!converted) {
        log("image could not be converted: %s (%s)", path.c_str(), SDL_GetError());
        undecodable().insert(path);
    }
    return converted;
}

void clearDecodedImages() { undecodable().clear(); }

} // namespace engine::sdl
