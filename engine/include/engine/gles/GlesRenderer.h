// The engine's drawing with OpenGL ES 2.0: the phone's renderer, also usable
// in the desktop window and offscreen. It draws into whatever framebuffer is
// bound in the current context, which must have a stencil buffer. The design
// area is fitted into the frame with the show-all policy, and nothing is
// drawn outside it, nor anything that cannot be seen (engine/SeenDrawing.h).
// A frame larger than the design is drawn at the design's size into a
// framebuffer of the renderer's own and copied onto the bound one scaled,
// filtered linearly, in one quad; the bound framebuffer holds the frame
// when render returns, whatever its size.
// Consecutive quads that share a texture and blend mode
// go out in one draw call; clipping marks the stencil buffer, with the alpha
// threshold as a discard in the fragment shader; no pixel is ever read back.
// A frame's draws are collected whole before any goes to GL: an inverted
// clip that only darkens all but its stencil with black is then drawn as
// everything before it shaded, instead of as a pass over the whole frame.
// Images are decoded with stb_image and their pixels freed once uploaded;
// text is rasterised with stb_truetype. Nothing here uses SDL.
#pragma once

#include "engine/Geometry.h"
#include "engine/Renderer.h"

#include <cstddef>
#include <memory>

namespace engine {
class Node;
}

namespace engine::gles {

class GlesRenderer final : public Renderer {
public:
    // Needs a current ES 2.0 context, from construction to destruction.
    GlesRenderer();
    ~GlesRenderer() override;
    GlesRenderer(const GlesRenderer&) = delete;
    GlesRenderer& operator=(const GlesRenderer&) = delete;

    // False when the shaders could not be built (logged); frames then only clear.
    bool isValid() const;
    // True while the context this renderer was made in is current. A host
    // whose context was lost (an Android surface recreated) makes a new
    // renderer after calling abandonContext on the old one.
    bool ownsCurrentContext() const;
    // Forgets every GL object without deleting it: they died with their
    // context, and deleting their names now would delete a new context's.
    void abandonContext();

    // One frame of `width` × `height` pixels: clears it to black, then draws
    // the graph under `root` (null: nothing) laid out in a design area of
    // `design` units. Does not swap buffers.
    void render(Node* root, Size design, int width, int height);
    // The stage's running scene in the stage's design resolution.
    void renderStage(int width, int height);

    struct FrameStats {
        std::size_t quads = 0;
        std::size_t drawCalls = 0;
        // Whether a darkening clip was drawn into the draws before it.
        bool foldedDimming = false;
    };
    // What the last frame sent to GL.
    FrameStats lastFrame() const;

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

} // namespace engine::gles
