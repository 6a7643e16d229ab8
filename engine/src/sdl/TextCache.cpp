// Text textures. Keys hold every input of the rendering, so a hit is always
// the same picture.
#include "TextCache.h"

#include "engine/Log.h"
#include "engine/sdl/Fonts.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>

namespace engine::sdl {
namespace {

// Frames a text may go unused before its texture is freed.
constexpr std::uint64_t kKeepFrames = 120;

int ttfAlignment(int alignment)
{
    switch (alignment) {
    case 0: return TTF_WRAPPED_ALIGN_LEFT;
    case 2: return TTF_WRAPPED_ALIGN_RIGHT;
    default: return TTF_WRAPPED_ALIGN_CENTER;
    }
}

} // namespace

TextCache::~TextCache()
{
    for (auto& [key, entry] : entries_)
        if (entry.text.texture) SDL_DestroyTexture(entry.text.texture);
}

TextCache::Text TextCache::get(const std::string& text, const std::string& fontPath, float pointSize, int alignment,
                               int wrapWidth)
{
    std::string key = text;
    key += '\0';
    key += fontPath;
    key += '\0';
    key += std::to_string(std::lround(pointSize)) + ':' + std::to_string(alignment) + ':' + std::to_string(wrapWidth);
    auto found = entries_.find(key);
    if (found == entries_.end())
        found = entries_.emplace(std::move(key), Entry{render(text, fontPath, pointSize, alignment, wrapWidth), 0})
                    .first;
    found->second.lastUsed = frame_;
    return found->second.text;
}

void TextCache::endFrame()
{
    ++frame_;
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (frame_ - it->second.lastUsed > kKeepFrames) {
            if (it->second.text.texture) SDL_DestroyTexture(it->second.text.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

TextCache::Text TextCache::render(const std::string& text, const std::string& fontPath, float pointSize,
                                  int alignment, int wrapWidth)
{
    TTF_Font* font = FontLibrary::instance().font(fontPath, pointSize);
    if (!font) return {};
    TTF_SetFontWrappedAlign(font, ttfAlignment(alignment));
    SDL_Surface* surface =
        TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255}, static_cast<Uint32>(wrapWidth));
    if (!surface) {
        log("text could not be rendered in %s: %s", fontPath.c_str(), TTF_GetError());
        return {};
    }
    Text rendered;
    rendered.texture = SDL_CreateTextureFromSurface(output_, surface);
    rendered.width = surface->w;
    rendered.height = surface->h;
    SDL_FreeSurface(surface);
    if (!rendered.texture) {
        log("text texture could not be made: %s", SDL_GetError());
        return {};
    }
    SDL_SetTextureBlendMode(rendered.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(rendered.texture, SDL_ScaleModeLinear);
    return rendered;
}

} // namespace engine::sdl
