// Text textures: each text rendered by SDL_ttf into a white texture.
#include "TextCache.h"

#include "engine/Log.h"
#include "engine/sdl/Fonts.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>

namespace engine::sdl {
namespace {

void drop(TextCache::Text& text)
{
    // A Text from a failed render() has no texture, so null has to be expected here.
    if (text.texture) SDL_DestroyTexture(text.texture);
}

int ttfAlignment(int alignment)
{
    // Every value other than 0 and 2 is centred, so 1 and an out-of-range 7 give the same result.
    switch (alignment) {
    case 0: return TTF_WRAPPED_ALIGN_LEFT;
    case 2: return TTF_WRAPPED_ALIGN_RIGHT;
    default: return TTF_WRAPPED_ALIGN_CENTER;
    }
}

} // namespace

// SDL_DestroyRenderer also frees its renderer's textures, so the cache must be destroyed while
// `output_` still exists.
TextCache::~TextCache() { texts_.dropAll(drop); }

TextCache::Text TextCache::get(const std::string& text, const std::string& fontPath, float pointSize, int alignment,
                               int wrapWidth, SDL_Color colour)
{
    // Packs the colour as 0xRRGGBB: 255, 128, 0 becomes 0xFF8000. Alpha is left out because
    // renderSurface() draws opaque whatever alpha it is given.
    const std::uint32_t rgb = (std::uint32_t{colour.r} << 16) | (std::uint32_t{colour.g} << 8) | colour.b;
    // The lambda holds references to the arguments, so it is valid only during this call.
    return texts_.get(
        text, fontPath, pointSize, alignment, wrapWidth,
        [&] { return render(text, fontPath, pointSize, alignment, wrapWidth, colour); }, rgb);
}

void TextCache::endFrame() { texts_.endFrame(drop); }

std::shared_ptr<const SDL_Surface> TextCache::pixels(const std::string& text, const std::string& fontPath,
                                                     float pointSize, int alignment, int wrapWidth) const
{
    SDL_Surface* surface = renderSurface(text, fontPath, pointSize, alignment, wrapWidth, SDL_Color{255, 255, 255, 255});
    SDL_Surface* converted = surface ? SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    // The conversion made a separate surface, so the source is released whether or not that
    // worked; SDL_FreeSurface ignores null.
    SDL_FreeSurface(surface);
    return converted ? std::shared_ptr<const SDL_Surface>(converted, SDL_FreeSurface) : nullptr;
}

SDL_Surface* TextCache::renderSurface(const std::string& text, const std::string& fontPath, float pointSize,
                                      int alignment, int wrapWidth, SDL_Color colour) const
{
    TTF_Font* font = FontLibrary::instance().font(fontPath, pointSize);
    if (!font) return nullptr;
    // Alignment is a setting of the font, not of the render call, so it is set each time lest one
    // from an earlier text remain.
    TTF_SetFontWrappedAlign(font, ttfAlignment(alignment));
    SDL_Surface* surface =
        TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{colour.r, colour.g, colour.b, 255},
                                       static_cast<Uint32>(wrapWidth));
    if (!surface) log("text could not be rendered in %s: %s", fontPath.c_str(), TTF_GetError());
    return surface;
}

TextCache::Text TextCache::render(const std::string& text, const std::string& fontPath, float pointSize,
                                  int alignment, int wrapWidth, SDL_Color colour)
{
    SDL_Surface* surface = renderSurface(text, fontPath, pointSize, alignment, wrapWidth, colour);
    if (!surface) return {};
    Text rendered;
    // The texture gets its own copy of the pixels; the surface can go once its size has been read,
    // before the check, so that neither outcome leaks it.
    rendered.texture = SDL_CreateTextureFromSurface(output_, surface);
    rendered.width = surface->w;
    rendered.height = surface->h;
    SDL_FreeSurface(surface);
    if (!rendered.texture) {
        log("text texture could not be made: %s", SDL_GetError());
        return {};
    }
    // Glyph edges are smoothed through alpha, which shows only with blending on.
    SDL_SetTextureBlendMode(rendered.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(rendered.texture, SDL_ScaleModeLinear);
    return rendered;
}

} // namespace engine::sdl
