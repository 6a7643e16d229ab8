// The shader programs quads are drawn with: a position in frame pixels
// (y down), a texture coordinate and a straight-alpha colour that tints the
// texel. The marking program, which a clip's stencil is drawn with, also
// discards texels whose alpha is at or under a threshold, so the stencil
// marks only where its pictures are opaque enough. Everything else is drawn
// without a discard, which would cost GPUs their early depth and stencil
// tests and software drivers their fast paths. The showing program copies
// a texture untinted, as a frame drawn at the design's size is shown.
// A shade scales every colour drawn, not its alpha: a frame darkened as a
// whole is drawn so at once instead of darkened afterwards.
#pragma once

#include <GLES2/gl2.h>

namespace engine::gles {

class Program {
public:
    enum Attribute : GLuint { Position = 0, TexCoord = 1, Colour = 2 };

    enum class Kind { Drawing, Marking, Showing };

    // Builds the program in the current context; invalid when it fails (logged).
    explicit Program(Kind kind);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    bool isValid() const { return program_ != 0; }
    GLuint name() const { return program_; }
    void use() const;
    // Both make the program current.
    void setFrameSize(int width, int height) const;
    // Marking only.
    void setThreshold(float threshold);
    // 1 (as built): colours as they are; 0: black. Makes the program current.
    void setShade(float shade);
    // See GlesRenderer::abandonContext.
    void abandon() { program_ = 0; }

private:
    GLuint program_ = 0;
    GLint frameScale_ = -1;
    GLint threshold_ = -1;
    float currentThreshold_ = 0;
    GLint tint_ = -1;
    float currentShade_ = 1;
};

} // namespace engine::gles
