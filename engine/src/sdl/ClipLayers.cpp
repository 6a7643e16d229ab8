// Clipping by layers. Drawing with the usual blending onto a transparent
// layer leaves premultiplied colours in it, so the kept content is turned
// back to straight alpha before it is blended over the layer below.
#include "ClipLayers.h"

#include "engine/Log.h"

#include <algorithm>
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

void ClipLayers::startFrame(const SDL_Rect& viewport)
{
    viewport_ = viewport;
    open_.clear();
    current_ = nullptr;
}

bool ClipLayers::layersFor(std::size_t depth)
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
    return layers.stencil && layers.content;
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

void ClipLayers::setTarget(SDL_Texture* texture)
{
    if (texture == current_) return;
    SDL_SetRenderTarget(output_, texture);
    SDL_RenderSetViewport(output_, &viewport_);
    current_ = texture;
}

void ClipLayers::clearTarget(SDL_Texture* texture)
{
    setTarget(texture);
    SDL_SetRenderDrawBlendMode(output_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(output_, 0, 0, 0, 0);
    SDL_RenderClear(output_); // the whole layer, whatever the viewport
}

bool ClipLayers::defer(Call call, std::function<void()> run)
{
    if (open_.empty()) return false;
    Open& open = open_.back();
    // Only the stencil of a clip with layers is held back, and not while it is drawn.
    if (open.inContent || open.noTargets || open.replaying) return false;
    // A content or end with no held clip open is the clip's own.
    if ((call == Call::Content || call == Call::End) && open.heldClips == 0) return false;
    if (call == Call::Begin) ++open.heldClips;
    if (call == Call::End) --open.heldClips;
    open.stencil.push_back(std::move(run));
    return true;
}

// Draws the held-back stencil of the clip at `depth` into its cleared layer.
void ClipLayers::drawStencil(std::size_t depth)
{
    clearTarget(layers_[depth].stencil);
    std::vector<std::function<void()>> held = std::move(open_[depth].stencil);
    open_[depth].replaying = true;
    for (const auto& run : held) run();
    // Clips opened while replaying have closed again: the index still holds.
    open_[depth].replaying = false;
}

// `count` open clips, the innermost last: makes the target of a draw at that
// depth current.
bool ClipLayers::prepare(std::size_t count)
{
    if (count == 0) {
        setTarget(nullptr);
        return true;
    }
    Open& open = open_[count - 1];
    if (open.replaying) {
        setTarget(layers_[count - 1].stencil);
        return true;
    }
    if (!open.inContent) return false; // a stencil on an output without targets
    switch (open.mode) {
    case Mode::Hidden: return false;
    case Mode::Direct: return prepare(count - 1);
    case Mode::Layered:
        if (!open.contentReady) {
            drawStencil(count - 1);
            clearTarget(layers_[count - 1].content);
            open_[count - 1].contentReady = true;
        }
        setTarget(layers_[count - 1].content);
        return true;
    }
    return false;
}

void ClipLayers::begin(float alphaThreshold, bool inverted)
{
    Open open;
    open.threshold = alphaThreshold;
    open.inverted = inverted;
    if (!SDL_RenderTargetSupported(output_) || !layersFor(open_.size())) {
        if (!reportedNoTargets_) log("clipping: this output has no render targets; clipped nodes show unclipped");
        reportedNoTargets_ = true;
        open.noTargets = true;
    }
    open_.push_back(open);
}

void ClipLayers::content()
{
    if (open_.empty()) return;
    Open& open = open_.back();
    open.inContent = true;
    // A stencil that drew nothing marks nothing.
    if (open.noTargets)
        open.mode = Mode::Direct;
    else if (open.stencil.empty())
        open.mode = open.inverted ? Mode::Direct : Mode::Hidden;
    else
        open.mode = Mode::Layered;
}

void ClipLayers::end()
{
    if (open_.empty()) return;
    const Open open = open_.back();
    open_.pop_back();
    if (open.mode == Mode::Layered && open.contentReady) compose(open, open_.size());
}

void ClipLayers::compose(const Open& open, std::size_t depth)
{
    const Layers& layers = layers_[depth];
    const SDL_Rect& area = viewport_;
    const std::size_t count = static_cast<std::size_t>(area.w) * static_cast<std::size_t>(area.h);
    stencilPixels_.resize(count);
    contentPixels_.resize(count);
    const int pitch = area.w * 4;
    // With the viewport set, a read covers the design area.
    setTarget(layers.stencil);
    const bool stencilRead =
        SDL_RenderReadPixels(output_, nullptr, SDL_PIXELFORMAT_ARGB8888, stencilPixels_.data(), pitch) == 0;
    setTarget(layers.content);
    const bool contentRead =
        SDL_RenderReadPixels(output_, nullptr, SDL_PIXELFORMAT_ARGB8888, contentPixels_.data(), pitch) == 0;
    if (!stencilRead || !contentRead) {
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
    if (!composite || !prepare(depth)) return;
    const SDL_Rect whole{0, 0, area.w, area.h};
    SDL_UpdateTexture(composite, &whole, contentPixels_.data(), pitch);
    SDL_RenderCopy(output_, composite, &whole, &whole);
}

} // namespace engine::sdl
