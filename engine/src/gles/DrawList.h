// The draws of one frame in the order the renderer is handed them: quads,
// each with its texture and blend mode, and the clips' marks between them.
// The whole frame is collected before any of it goes to GL, so it can be
// sent in another order where that draws the same picture for less
// (FoldedDimming.h), and so every texture is uploaded before the first draw.
#pragma once

#include "QuadBatch.h"
#include "StencilClips.h"

#include "engine/Renderer.h"

#include <GLES2/gl2.h>

#include <array>
#include <cstddef>
#include <vector>

namespace engine::gles {

// Whole frame pixels, y down, right and bottom excluded.
struct PixelBox {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    bool isEmpty() const { return right <= left || bottom <= top; }
    bool meets(const PixelBox& other) const
    {
        return left < other.right && other.left < right && top < other.bottom && other.top < bottom;
    }
    PixelBox within(const PixelBox& other) const;
    // The smallest box holding both; an empty one holds nothing.
    PixelBox joined(const PixelBox& other) const;
};

// The pixels whose centres a quad's corners can reach.
PixelBox boundsOf(const std::array<Vertex, 4>& corners);

class DrawList {
public:
    enum class Kind { Quad, BeginClip, ClipContent, EndClip };
    struct Step {
        Kind kind = Kind::Quad;
        // A quad's
        GLuint texture = 0;
        BlendMode blend = BlendMode::Normal;
        std::array<Vertex, 4> corners{};
        // A clip's begin's
        float threshold = 0;
        bool inverted = false;
    };

    // A frame starts; the list keeps its storage from frame to frame.
    void clear() { steps_.clear(); }
    void add(GLuint texture, BlendMode blend, const std::array<Vertex, 4>& corners);
    void beginClip(float alphaThreshold, bool inverted);
    void clipContent();
    void endClip();

    const std::vector<Step>& steps() const { return steps_; }

    // Sends the steps from `first` up to `last` as they came. Within `only`,
    // quads that reach none of its pixels are left out (the caller has the
    // scissor there).
    void send(std::size_t first, std::size_t last, QuadBatch& batch, StencilClips& clips,
              const PixelBox* only = nullptr) const;

private:
    std::vector<Step> steps_;
};

} // namespace engine::gles
