// Alpha-threshold clipping on an SDL renderer, which has no stencil buffer:
// the stencil and the content are drawn into two transparent layers of the
// output's size, and at the end the content is kept only where the stencil's
// alpha is above the threshold (or, inverted, where it is not) and laid over
// what was there before. Clips nest; each depth keeps its layers for reuse.
//
// The stencil's draws are held back until the content first draws, so a
// clip whose content draws nothing (a spotlight faded out) costs no layer
// at all, and one whose stencil draws nothing is drawn straight through
// (inverted) or not at all.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace engine::sdl {

class ClipLayers {
public:
    explicit ClipLayers(SDL_Renderer* output) : output_(output) {}
    ~ClipLayers();
    ClipLayers(const ClipLayers&) = delete;
    ClipLayers& operator=(const ClipLayers&) = delete;

    // A frame starts on the output's own target with the design area as
    // viewport; open clips are dropped.
    void startFrame(const SDL_Rect& viewport);
    void begin(float alphaThreshold, bool inverted);
    void content();
    void end();
    std::size_t depth() const { return open_.size(); }

    // While a stencil is drawn, the renderer hands each of its calls (draws,
    // and the begin, content and end of clips inside the stencil) to
    // `defer` instead of carrying it out; they run when the content needs
    // the stencil. `defer` returns false when the call is to run now.
    enum class Call { Draw, Begin, Content, End };
    bool defer(Call call, std::function<void()> run);

    // Called before each draw: makes the layer the draw belongs in current.
    // False when the draw cannot show (the content of a clip whose stencil
    // marked nothing, or a stencil on an output without render targets).
    bool beforeDraw() { return prepare(open_.size()); }

private:
    struct Layers {
        SDL_Texture* stencil = nullptr;
        SDL_Texture* content = nullptr;
        int width = 0;
        int height = 0;
    };
    // How a clip's content is drawn once its stencil is done.
    enum class Mode { Layered, Direct, Hidden };
    struct Open {
        float threshold = 1;
        bool inverted = false;
        bool inContent = false;
        bool replaying = false;    // the held-back stencil is being drawn
        bool contentReady = false;
        bool noTargets = false;
        Mode mode = Mode::Layered;
        std::vector<std::function<void()>> stencil; // held back
        int heldClips = 0; // clips begun inside the held-back stencil, not yet ended
    };

    bool prepare(std::size_t count);
    void drawStencil(std::size_t depth);
    bool layersFor(std::size_t depth);
    SDL_Texture* compositeFor(int width, int height);
    void setTarget(SDL_Texture* texture);
    void clearTarget(SDL_Texture* texture);
    void compose(const Open& open, std::size_t depth);

    SDL_Renderer* output_;
    SDL_Rect viewport_{};
    SDL_Texture* current_ = nullptr;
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
