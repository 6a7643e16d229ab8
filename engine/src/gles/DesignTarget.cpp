// A device that cannot make the framebuffer draws every frame straight at
// the window's size, as it would without one; it is not asked again.
#include "DesignTarget.h"

#include "engine/Log.h"

namespace engine::gles {

DesignTarget::~DesignTarget() { release(); }

// Needs the context that made the names to be current. Names still 0 are skipped, so it also
// cleans up after a make that stopped halfway.
void DesignTarget::release()
{
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (stencil_) glDeleteRenderbuffers(1, &stencil_);
    if (colour_.name) glDeleteTextures(1, &colour_.name);
    abandon();
}

// Forgets the names without any GL call, so the next bind builds new objects instead of reusing
// these.
void DesignTarget::abandon()
{
    framebuffer_ = stencil_ = 0;
    colour_ = {};
}

// On success the new framebuffer is left bound. On failure whatever was already generated stays in
// the members, and bind releases it.
bool DesignTarget::make(int width, int height)
{
    GLint largest = 0, largestBuffer = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &largestBuffer);
    // The colour is a texture and the stencil a renderbuffer, so the size has to fit both limits.
    if (width > largest || height > largest || width > largestBuffer || height > largestBuffer) {
        log("renderer: a %d x %d frame is larger than the device's textures; larger windows are drawn straight",
            width, height);
        return false;
    }
    colour_ = uploadTexture(nullptr, width, height, GL_RGBA, true);
    glGenRenderbuffers(1, &stencil_);
    glBindRenderbuffer(GL_RENDERBUFFER, stencil_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_STENCIL_INDEX8, width, height);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_.name, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, stencil_);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status == GL_FRAMEBUFFER_COMPLETE) return true;
    log("renderer: no framebuffer of the design's size (status 0x%x); larger windows are drawn straight", status);
    return false;
}

bool DesignTarget::bind(int width, int height)
{
    if (failed_) return false;
    if (framebuffer_ && colour_.width == width && colour_.height == height) {
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        return true;
    }
    // Read before release, because deleting the bound framebuffer sets the binding back to 0.
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    release();
    if (make(width, height)) return true;
    release();
    // Checked first in bind, so after one failure each later call returns false, whatever size it
    // asks for.
    failed_ = true;
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(bound));
    return false;
}

} // namespace engine::gles
