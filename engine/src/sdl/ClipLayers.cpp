// Clipping by layers. Drawing with the usual blending onto a transparent
// layer leaves premultiplied colours in it, so the kept content is turned
// back to straight alpha before it is blended over the layer below.
#include "ClipLayers.h"

#include "engine/Log.h"

#include <cmath>

namespace engine::sdl {
namespace {

void destroy(SDL_Texture*& texture)
{
    if (texture) SDL_DestroyTexture(texture);
    texture = nullptr;
}

SDL_Texture* makeTarget(SDL_Renderer* output, int width, int height)
{
    SDL_Texture* texture =
        SDL_CreateTexture(output, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

std::uint32_t straightAlpha(std::uint32_t premultiplied)
{
    const std::uint32_t alpha = premultiplied >> 24;
    if (alpha == 0 || alpha == 255) return premultiplied;
    auto channel = [&](int shift) {
        const std::uint32_t value = (premultiplied >> shift) & 0xff;
        return std::min<std::uint32_t>(255, (value * 255 + alpha / 2) / alpha) << shift;
    };
    return (alpha << 24) | channel(16) | channel(8) | channel(0);
}

} // namespace

ClipLayers::~ClipLayers()
{
    for (Layers& layers : layers_) {
        destroy(layers.stencil);
        destroy(layers.content);
    }
    destroy(composite_);
}

ClipLayers::Layers* ClipLayers::layersFor(std::size_t depth)
{
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(output_, &width, &height);
    if (layers_.size() <= depth) layers_.resize(depth + 1);
    Layers& layers = layers_[depth];
    if (layers.width != width || layers.height != height || !layers.stencil || !layers.content) {
        destroy(layers.stencil);
        destroy(layers.content);
        layers.stencil = makeTarget(output_, width, height);
        layers.content = makeTarget(output_, width, height);
        layers.width = width;
        layers.height = height;
    }
    if (!layers.stencil || !layers.content) return nullptr;
    return &layers;
}

SDL_Texture* ClipLayers::compositeFor(int width, int height)
{
    if (!composite_ || compositeWidth_ != width || compositeHeight_ != height) {
        destroy(composite_);
        composite_ = SDL_CreateTexture(output_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height);
        if (composite_) SDL_SetTextureBlendMode(composite_, SDL_BLENDMODE_BLEND);
        compositeWidth_ = width;
        compositeHeight_ = height;
    }
    return composite_;
}

void ClipLayers::target(SDL_Texture* texture, const SDL_Rect& viewport, bool clear)
{
    SDL_SetRenderTarget(output_, texture);
    SDL_RenderSetViewport(output_, nullptr);
    if (clear) {
        SDL_SetRenderDrawBlendMode(output_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(output_, 0, 0, 0, 0);
        SDL_RenderClear(output_);
    }
    SDL_RenderSetViewport(output_, &viewport);
}

bool ClipLayers::begin(float alphaThreshold, bool inverted, const SDL_Rect& viewport)
{
    Open open{alphaThreshold, inverted, false, SDL_GetRenderTarget(output_), viewport};
    Layers* layers = SDL_RenderTargetSupported(output_) ? layersFor(open_.size()) : nullptr;
    if (!layers) {
        if (!reportedNoTargets_) log("clipping: this output has no render targets; clipped nodes show unclipped");
        reportedNoTargets_ = true;
        open_.push_back(open);
        return false;
    }
    open.layered = true;
    open_.push_back(open);
    target(layers->stencil, viewport, true);
    return true;
}

void ClipLayers::content()
{
    if (open_.empty() || !open_.back().layered) return;
    target(layers_[open_.size() - 1].content, open_.back().viewport, true);
}

void ClipLayers::end()
{
    if (open_.empty()) return;
    const Open open = open_.back();
    open_.pop_back();
    if (!open.layered) return;
    // A layered clip got its layers at this depth in begin().
    const Layers& layers = layers_[open_.size()];

    const SDL_Rect& area = open.viewport;
    const std::size_t count = static_cast<std::size_t>(area.w) * static_cast<std::size_t>(area.h);
    stencilPixels_.resize(count);
    contentPixels_.resize(count);
    const int pitch = area.w * 4;
    target(layers.stencil, area, false);
    const bool read = SDL_RenderReadPixels(output_, nullptr, SDL_PIXELFORMAT_ARGB8888, stencilPixels_.data(), pitch) ==
                      0;
    target(layers.content, area, false);
    const bool readContent =
        SDL_RenderReadPixels(output_, nullptr, SDL_PIXELFORMAT_ARGB8888, contentPixels_.data(), pitch) == 0;
    target(open.previousTarget, area, false);
    if (!read || !readContent) {
        log("clipping: layers could not be read: %s", SDL_GetError());
        return;
    }

    // A stencil pixel marks the area when alpha / 255 > threshold.
    const float threshold = std::isfinite(open.threshold) ? open.threshold * 255.0f : 255.0f;
    for (std::size_t i = 0; i < count; ++i) {
        const bool marked = static_cast<float>(stencilPixels_[i] >> 24) > threshold;
        contentPixels_[i] = marked != open.inverted ? straightAlpha(contentPixels_[i]) : 0;
    }
    SDL_Texture* composite = compositeFor(area.w, area.h);
    if (!composite) return;
    const SDL_Rect whole{0, 0, area.w, area.h};
    SDL_UpdateTexture(composite, &whole, contentPixels_.data(), pitch);
    SDL_RenderCopy(output_, composite, &whole, &whole);
}

} // namespace engine::sdl
