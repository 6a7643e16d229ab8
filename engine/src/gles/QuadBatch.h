// Quads collected for one draw call. A quad that needs another texture or
// blend mode than the ones collected sends what is there first, so the
// picture keeps the order of the draws; so does every change of state
// (clips) made by calling flush. Counts what it sent, for the frame's stats.
#pragma once

#include "engine/Renderer.h"

#include <GLES2/gl2.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine::gles {

struct Vertex {
    float x, y; // frame pixels, y down
    float u, v;
    std::uint8_t r, g, b, a;
};

class QuadBatch {
public:
    // Makes its buffers in the current context.
    QuadBatch();
    ~QuadBatch();
    QuadBatch(const QuadBatch&) = delete;
    QuadBatch& operator=(const QuadBatch&) = delete;

    // Corners in order around the quad.
    void add(GLuint texture, BlendMode blend, const std::array<Vertex, 4>& corners);
    void flush();

    // A frame starts: the counts restart and the GL state is set again.
    void startFrame();
    std::size_t quads() const { return quads_; }
    std::size_t drawCalls() const { return drawCalls_; }
    // See GlesRenderer::abandonContext.
    void abandon() { vertexBuffer_ = indexBuffer_ = 0; }

private:
    std::vector<Vertex> vertices_;
    GLuint texture_ = 0;
    BlendMode blend_ = BlendMode::Normal;
    GLuint boundTexture_ = 0;
    bool blendSet_ = false;
    BlendMode boundBlend_ = BlendMode::Normal;
    GLuint vertexBuffer_ = 0;
    GLuint indexBuffer_ = 0;
    std::size_t quads_ = 0;
    std::size_t drawCalls_ = 0;
};

} // namespace engine::gles
