// The decoded-image cache. Surfaces are converted to ARGB8888 once, so every
// output makes its textures from the same pixel layout.
#include "Images.h"

#include "engine/Log.h"

#include <SDL.h>
#include <SDL_image.h>

#include <map>

namespace engine::sdl {
namespace {

std::map<std::string, SDL_Surface*>& images()
{
    static std::map<std::string, SDL_Surface*> cache; // null: failed once
    return cache;
}

SDL_Surface* decode(const std::string& path)
{
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
        log("image could not be decoded: %s (%s)", path.c_str(), IMG_GetError());
        return nullptr;
    }
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!converted) log("image could not be converted: %s (%s)", path.c_str(), SDL_GetError());
    return converted;
}

} // namespace

SDL_Surface* decodedImage(const std::string& path)
{
    auto& cache = images();
    if (auto found = cache.find(path); found != cache.end()) return found->second;
    SDL_Surface* surface = decode(path);
    cache[path] = surface;
    return surface;
}

void clearDecodedImages()
{
    for (auto& [path, surface] : images())
        if (surface) SDL_FreeSurface(surface);
    images().clear();
}

} // namespace engine::sdl
