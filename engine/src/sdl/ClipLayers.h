// Alpha-threshold clipping on an SDL renderer, which has no stencil buffer
// and, in software, no blend mode that cuts by alpha. A frame with clips is
// drawn into a texture of its own (the renderer's frame target), so that
// what lies under a clip can be copied like any texture, and no pixel is
// ever read back:
// - a stencil is not drawn: its pictures are handed over (mark) and their
//   alpha is worked out on the processor over the pictures' bounds only,
//   into the rectangles where the content may not show;
// - before the content, the frame under those bounds is copied into a
//   layer of the bounds' size, the content is drawn in place (within the
//   bounds for a plain clip), and at the end the layer's rectangles are
//   copied back, which puts back the pixels the content may not change.
// Clips nest; each depth keeps its layer for reuse. A clip begun
// inside a stencil marks that stencil with everything it draws, as on the
// GL ES renderer. A clip whose content draws nothing never reaches here
// (engine/SeenDrawing.h).
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace engine::sdl {

// A picture of a stencil as the frame's pixels see it.
struct StencilPicture {
    // The picture's pixels (ARGB8888); null for a plain rectangle.
    std::shared_ptr<const SDL_Surface> pixels;
    SDL_Rect source{};    // as stored: a rotated picture is stored turned 90° clockwise
    bool rotated = false;
    // From a frame pixel (its centre) to the picture's u (right) and v
    // (down), both 0 to 1 across it, mirroring included.
    float u[3] = {0, 0, 0}; // u = u[0] x + u[1] y + u[2]
    float v[3] = {0, 0, 0};
    SDL_Rect bounds{};      // in frame pixels
    std::uint8_t opacity = 255;
};

class ClipLayers {
public:
    explicit ClipLayers(SDL_Renderer* output) : output_(output) {}
    ~ClipLayers();
    ClipLayers(const ClipLayers&) = delete;
    ClipLayers& operator=(const ClipLayers&) = delete;

    // A frame starts drawing into `frame` (the whole texture is the design
    // area); open clips are dropped. Null: the frame goes straight to the
    // output, and a clip in it shows its content unclipped (logged once).
    void startFrame(SDL_Texture* frame, int width, int height);
    void begin(float alphaThreshold, bool inverted);
    void content();
    void end();
    std::size_t depth() const { return open_.size(); }

    // While a stencil takes its pictures, a draw goes to `mark` instead.
    bool marking() const;
    void mark(StencilPicture picture);
    // False when a draw cannot show: the content of a plain clip whose
    // stencil marked nothing.
    bool drawsShow() const;

private:
    enum class Mode { Direct, Hidden, Masked };
    struct Open {
        float threshold = 1;
        bool inverted = false;
        bool inContent = false;
        Mode mode = Mode::Direct;
        std::vector<StencilPicture> stencil;
        int heldClips = 0;   // clips begun inside the stencil, not yet ended
        SDL_Rect area{};     // Masked: the stencil's bounds in the frame
        std::vector<SDL_Rect> keptOff; // Masked: where the content may not show
        SDL_Rect limit{};    // what the content may draw on
    };
    struct Layer {
        SDL_Texture* saved = nullptr; // target: the frame kept from the content
        int width = 0;
        int height = 0;
    };

    // Works out where over its stencil's bounds (`area`) the clip keeps its
    // content off, and how the content is to be drawn: Direct when nowhere.
    Mode maskFor(Open& open, const SDL_Rect& area);
    bool layerFor(std::size_t depth, int width, int height);
    void save(const Open& open, std::size_t depth);
    void restore(const Open& open, std::size_t depth);
    SDL_Rect limit() const;
    void applyLimit();

    SDL_Renderer* output_;
    SDL_Texture* frame_ = nullptr;
    SDL_Rect whole_{};
    std::vector<Open> open_;
    std::vector<Layer> layers_;
    std::vector<float> coverage_;
    bool reportedNoFrame_ = false;
};

} // namespace engine::sdl
