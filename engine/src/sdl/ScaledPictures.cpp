/*
 * Makes pictures at the size they are shown and keeps them as textures for reuse. A request looks
 * for a copy by texture, source rectangle and size; on a miss, the pixels are read back through a
 * render target, scaled with their colours weighed by alpha, and uploaded again. Failures are kept
 * as null, so the caller falls back without a new attempt each frame. The copies belong to one
 * scale, so the frame's scale has to be set before pictures are asked for.
 */
#include "ScaledPictures.h"

#include "engine/Log.h"
#include "engine/sdl/FrameScaler.h"

#include <algorithm>
#include <array>
#include <vector>

namespace engine::sdl {
namespace {

// Colours times alpha and back: scaled so, a colour next to a transparent
// pixel keeps its colour and only fades.
std::uint32_t premultiplied(std::uint32_t pixel)
{
    const std::uint32_t alpha = pixel >> 24;
    if (alpha == 255) return pixel;
    std::uint32_t out = alpha << 24;
    for (int shift = 0; shift < 24; shift += 8)
        out |= (((pixel >> shift) & 0xff) * alpha + 127) / 255 << shift;
    return out;
}

// 255 / alpha in 16-bit fixed point, for each alpha: a division a pixel
// is most of the time a large picture's copy takes.
constexpr std::array<std::uint32_t, 256> kUnweigh = [] {
    std::array<std::uint32_t, 256> table{};
    // Entry 0 stays zero, as nothing can be divided by it. For alpha 128 the entry is 130560,
    // which takes a weighed 100 back to 199, one step from the 200 it came from. The largest
    // entry, for alpha 1, times 255 still fits in 32 bits.
    for (std::uint32_t alpha = 1; alpha < 256; ++alpha) table[alpha] = ((255u << 16) + alpha / 2) / alpha;
    return table;
}();

std::uint32_t straight(std::uint32_t pixel)
{
    const std::uint32_t alpha = pixel >> 24;
    // Full alpha needs no change, and at alpha 0 there is no colour to recover.
    if (alpha == 255 || alpha == 0) return pixel;
    std::uint32_t out = alpha << 24;
    for (int shift = 0; shift < 24; shift += 8)
        out |= std::min<std::uint32_t>(255, (((pixel >> shift) & 0xff) * kUnweigh[alpha] + (1u << 15)) >> 16) << shift;
    return out;
}

} // namespace

Surface scalePicture(const SDL_Surface& from, SDL_Rect source, int width, int height)
{
    // The rows are read as 32-bit pixels without further checks, so another format or a rectangle
    // reaching outside the image is refused here.
    if (from.format->format != SDL_PIXELFORMAT_ARGB8888 || source.x < 0 || source.y < 0 || source.w <= 0 ||
        source.h <= 0 || source.x + source.w > from.w || source.y + source.h > from.h || width <= 0 || height <= 0)
        return nullptr;
    Surface to(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!to) return nullptr;
    std::vector<std::uint32_t> weighed(static_cast<std::size_t>(source.w) * source.h);
    for (int y = 0; y < source.h; ++y) {
        // The pitch is in bytes and may include padding, so the row is found by bytes and only
        // then is source.x added in pixels.
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const unsigned char*>(from.pixels) +
                                                                 static_cast<std::ptrdiff_t>(source.y + y) * from.pitch) +
                          source.x;
        std::transform(row, row + source.w, weighed.begin() + static_cast<std::ptrdiff_t>(y) * source.w, premultiplied);
    }
    FrameScaler().scale({reinterpret_cast<std::uint8_t*>(weighed.data()), source.w, source.h, source.w * 4},
                        {static_cast<std::uint8_t*>(to->pixels), width, height, to->pitch});
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<unsigned char*>(to->pixels) +
                                                     static_cast<std::ptrdiff_t>(y) * to->pitch);
        // Works in place, since each pixel depends on itself alone.
        std::transform(row, row + width, row, straight);
    }
    return to;
}

ScaledPictures::~ScaledPictures() { forget(); }

void ScaledPictures::startFrame(float scale)
{
    if (scale == scale_) return;
    scale_ = scale;
    // Null entries go as well, so a picture that failed at one scale is tried again at the next.
    for (auto& [key, copy] : copies_)
        if (copy) SDL_DestroyTexture(copy);
    copies_.clear();
}

Surface ScaledPictures::pixelsOf(SDL_Texture* texture, SDL_Rect source)
{
    // The texture's own pixels, copied unblended into a target and read.
    SDL_Texture* staging = SDL_CreateTexture(output_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, source.w, source.h);
    Surface pixels(SDL_CreateRGBSurfaceWithFormat(0, source.w, source.h, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!staging || !pixels) {
        if (staging) SDL_DestroyTexture(staging);
        return nullptr;
    }
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_GetTextureBlendMode(texture, &blend);
    SDL_GetTextureColorMod(texture, &r, &g, &b);
    SDL_GetTextureAlphaMod(texture, &a);
    // Blending and tint left over from drawing would otherwise be baked into the copy and then
    // applied a second time when it is drawn.
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    // The frame's target, viewport and clip (a clip's content may be on
    // its way) come back as they were.
    SDL_Texture* target = SDL_GetRenderTarget(output_);
    SDL_Rect viewport{}, clip{};
    SDL_RenderGetViewport(output_, &viewport);
    const bool clipped = SDL_RenderIsClipEnabled(output_) == SDL_TRUE;
    SDL_RenderGetClipRect(output_, &clip);
    // Reading takes place while the staging texture is still the target, because SDL reads pixels
    // from the current target. A failure at one step skips the rest, but the state below is
    // restored either way.
    const bool read = SDL_SetRenderTarget(output_, staging) == 0 &&
                      SDL_RenderCopy(output_, texture, &source, nullptr) == 0 &&
                      SDL_RenderReadPixels(output_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels->pixels, pixels->pitch) == 0;
    SDL_SetRenderTarget(output_, target);
    SDL_RenderSetViewport(output_, &viewport);
    SDL_RenderSetClipRect(output_, clipped ? &clip : nullptr);
    SDL_SetTextureBlendMode(texture, blend);
    SDL_SetTextureColorMod(texture, r, g, b);
    SDL_SetTextureAlphaMod(texture, a);
    SDL_DestroyTexture(staging);
    return read ? std::move(pixels) : nullptr;
}

SDL_Texture* ScaledPictures::picture(SDL_Texture* texture, SDL_Rect source, int width, int height, std::uint8_t veil)
{
    // The key holds the texture's address, not its content, so a copy is valid only while that
    // texture lives unchanged.
    const Key key{texture, source.x, source.y, source.w, source.h, width, height};
    if (auto found = copies_.find(key); found != copies_.end()) return found->second;
    SDL_Texture* copy = nullptr;
    Surface scaled;
    if (Surface pixels = pixelsOf(texture, source)) scaled = scalePicture(*pixels, {0, 0, source.w, source.h}, width, height);
    // With a veil the alpha is one constant that the caller sets when drawing, so the copy drops
    // its alpha channel. A veil of 255 keeps the picture's own alpha.
    if (scaled && veil < 255) scaled.reset(SDL_ConvertSurfaceFormat(scaled.get(), SDL_PIXELFORMAT_RGB888, 0));
    if (scaled) copy = SDL_CreateTextureFromSurface(output_, scaled.get());
    if (copy)
        SDL_SetTextureScaleMode(copy, SDL_ScaleModeLinear);
    else
        log("renderer: no scaled copy of a picture (%s); drawn scaled", SDL_GetError());
    // Null is stored too, so a picture that cannot be copied is logged once per key and scale, not
    // at each draw.
    copies_.emplace(key, copy);
    return copy;
}

// A scale of 0 stands for holding no copies, so calling this again straight away returns at once.
void ScaledPictures::forget() { startFrame(0); }

} // namespace engine::sdl
