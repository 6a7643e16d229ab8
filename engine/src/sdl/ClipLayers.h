// Alpha-threshold clipping on an SDL renderer, which has no stencil buffer:
// the stencil and the content are drawn into two transparent layers of the
// output's size, and at the end the content is kept only where the stencil's
// alpha is above the threshold (or, inverted, where it is not) and laid over
// what was there before. Clips nest; each depth keeps its layers for reuse.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace engine::sdl {

class ClipLayers {
public:
    explicit ClipLayers(SDL_Renderer* output) : output_(output) {}
    ~ClipLayers();
    ClipLayers(const ClipLayers&) = delete;
    ClipLayers& operator=(const ClipLayers&) = delete;

    // `viewport` is the design area in the output; it is set again on every
    // change of target. Returns false when the output has no render targets:
    // then the clip's stencil must not be drawn and its content is drawn
    // unclipped.
    bool begin(float alphaThreshold, bool inverted, const SDL_Rect& viewport);
    void content();
    void end();
    std::size_t depth() const { return open_.size(); }

private:
    struct Layers {
        SDL_Texture* stencil = nullptr;
        SDL_Texture* content = nullptr;
        int width = 0;
        int height = 0;
    };
    struct Open {
        float threshold;
        bool inverted;
        bool layered; // false: no render targets, drawn straight through
        SDL_Texture* previousTarget;
        SDL_Rect viewport;
    };

    Layers* layersFor(std::size_t depth);
    SDL_Texture* compositeFor(int width, int height);
    void target(SDL_Texture* texture, const SDL_Rect& viewport, bool clear);

    SDL_Renderer* output_;
    std::vector<Layers> layers_;
    std::vector<Open> open_;
    SDL_Texture* composite_ = nullptr;
    int compositeWidth_ = 0;
    int compositeHeight_ = 0;
    std::vector<std::uint32_t> stencilPixels_;
    std::vector<std::uint32_t> contentPixels_;
    bool reportedNoTargets_ = false;
};

} // namespace engine::sdl
