// The window's GL ES context. SDL makes and swaps it; every GL call is the
// renderer's, and the ES 2.0 subset the phone has.
#include "GlesOutput.h"

#include "engine/Log.h"
#include "engine/gles/GlesRenderer.h"

#include <GLES2/gl2.h>

namespace engine::sdl {

// Must be called before the window is created, since SDL chooses the window's pixel format from
// these attributes.
void GlesOutput::requestContext()
{
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}

std::unique_ptr<GlesOutput> GlesOutput::open(SDL_Window* window)
{
    // SDL also makes the new context current, which the GL queries below depend on.
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        log("window: no GL ES 2.0 context (%s)", SDL_GetError());
        return nullptr;
    }
    const bool vsync = SDL_GL_SetSwapInterval(1) == 0;
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const char* device = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    log("window: GL ES renderer on %s (%s)", version ? version : "unknown", device ? device : "unknown");
    // Starts at 0 so that a failed query reads as no stencil. Too few bits are only logged; the
    // context is still used.
    GLint stencilBits = 0;
    glGetIntegerv(GL_STENCIL_BITS, &stencilBits);
    if (stencilBits < 8) log("window: the context has %d stencil bits; clipping needs 8", static_cast<int>(stencilBits));
    // From here the output owns the context, so returning null for an invalid renderer also
    // deletes it through the destructor.
    auto output = std::unique_ptr<GlesOutput>(new GlesOutput(window, context, vsync));
    if (!output->renderer_->isValid()) return nullptr;
    return output;
}

GlesOutput::GlesOutput(SDL_Window* window, SDL_GLContext context, bool vsync)
    : window_(window), context_(context), vsync_(vsync), renderer_(std::make_unique<gles::GlesRenderer>())
{
}

// The context is made current first so that GL calls made while the renderer is destroyed reach
// it, and it is deleted only after that. The window is left to its owner.
GlesOutput::~GlesOutput()
{
    SDL_GL_MakeCurrent(window_, context_);
    renderer_.reset();
    SDL_GL_DeleteContext(context_);
}

// Measured in pixels, which on a high-density screen can be more than the window's size in screen
// units.
Size GlesOutput::pixelSize() const
{
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

// The size is read anew for each frame, so a resized window is drawn at its new size on the next
// call.
void GlesOutput::present()
{
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    renderer_->renderStage(w, h);
    SDL_GL_SwapWindow(window_);
}

} // namespace engine::sdl
