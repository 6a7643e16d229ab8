// The engine's drawing on an SDL renderer: a window's, or a software
// renderer on an offscreen surface. The design area is fitted into the output
// with the show-all policy (uniform scale, centred, borders where the aspect
// ratios differ) and nothing is drawn outside it, nor anything that cannot
// be seen (engine/SeenDrawing.h). A frame smaller than the design is drawn
// at its own size, each picture that the design shows at its own size from
// a copy made once at the size it shows (ScaledPictures), so that every
// such picture is copied unscaled; one larger than the design is drawn at
// the design's size and scaled once. A frame with clips is drawn into one
// texture (of the window's size, or the design's when it is scaled up) and
// laid onto the output once.
// Images are decoded and turned into textures once per output, and their
// decoded pixels freed, but for a stencil's, which clipping reads; a
// picture that cannot be shown is drawn as a magenta and black checker board.
#pragma once

#include "engine/Geometry.h"
#include "engine/Renderer.h"

#include <cstddef>
#include <memory>

struct SDL_Renderer;
struct SDL_Surface;

namespace engine {
class Node;
}

namespace engine::sdl {

class SdlRenderer final : public Renderer {
public:
    // The SDL renderer is not owned and must outlive this object. Clipping
    // needs an SDL renderer that supports render targets. `drawnInto` is
    // the surface a software renderer was made on (a window's is found on
    // its own): a scaled frame is then scaled into it directly.
    explicit SdlRenderer(SDL_Renderer* output, SDL_Surface* drawnInto = nullptr);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // One frame: clears the whole output to black, then draws the graph
    // under `root` (null: nothing) laid out in a design area of `design`
    // units. Does not present.
    void render(Node* root, Size design);
    // The stage's running scene in the stage's design resolution.
    void renderStage();

    // Textured and plain quads sent to SDL during the last frame.
    std::size_t quadsDrawn() const;
    SDL_Renderer* output() const;

    void drawFrame(const SpriteFrame* frame, Size contentSize, const Transform2& toWorld, bool flipX, bool flipY,
                   std::uint8_t opacity, Color3 color, BlendMode blend) override;
    void drawRect(Size size, const Transform2& toWorld, Color3 color, std::uint8_t opacity) override;
    void drawText(const std::string& text, const TextStyle& style, Size box, const Transform2& toWorld,
                  Color3 color, std::uint8_t opacity) override;
    void beginClip(float alphaThreshold, bool inverted) override;
    void clipContent() override;
    void endClip() override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace engine::sdl
