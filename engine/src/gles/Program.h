// The one shader program every quad is drawn with: a position in frame
// pixels (y down), a texture coordinate and a straight-alpha colour that
// tints the texel. Texels whose alpha is at or under the threshold are
// discarded, which is how a clip's stencil marks only where its pictures
// are opaque enough; drawing sets the threshold below zero.
#pragma once

#include <GLES2/gl2.h>

namespace engine::gles {

class Program {
public:
    enum Attribute : GLuint { Position = 0, TexCoord = 1, Colour = 2 };

    // Builds the program in the current context; invalid when it fails (logged).
    Program();
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    bool isValid() const { return program_ != 0; }
    GLuint name() const { return program_; }
    void use() const;
    void setFrameSize(int width, int height) const;
    void setThreshold(float threshold);
    // See GlesRenderer::abandonContext.
    void abandon() { program_ = 0; }

private:
    GLuint program_ = 0;
    GLint frameScale_ = -1;
    GLint threshold_ = -1;
    float currentThreshold_ = 0;
};

} // namespace engine::gles
