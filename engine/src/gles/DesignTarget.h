// A framebuffer of the design's size that a frame for a window larger than
// the design is drawn into, to be drawn once onto the window, filtered
// linearly. Filling the window's pixels picture by picture costs every
// quad the square of the scale; filling the design's pixels and scaling
// them once costs one quad of the window's size. Its colour is a texture
// (RGBA, 8 bits a channel) and its stencil an 8-bit renderbuffer, the pair
// ES 2.0 and WebGL 1 both must accept.
#pragma once

#include "Textures.h"

#include <GLES2/gl2.h>

namespace engine::gles {

class DesignTarget {
public:
    DesignTarget() = default;
    ~DesignTarget();
    DesignTarget(const DesignTarget&) = delete;
    DesignTarget& operator=(const DesignTarget&) = delete;

    // Binds the framebuffer, made or remade at `width` × `height` pixels;
    // false when the device cannot have it (logged once), and nothing is
    // bound then.
    bool bind(int width, int height);
    // The colour drawn, rows bottom first.
    GlTexture colour() const { return colour_; }
    // See GlesRenderer::abandonContext.
    void abandon();

private:
    bool make(int width, int height);
    void release();

    GLuint framebuffer_ = 0;
    GLuint stencil_ = 0;
    GlTexture colour_;
    bool failed_ = false;
};

} // namespace engine::gles
