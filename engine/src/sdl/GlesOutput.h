// A window's GL ES 2.0 output: an ES 2.0 context with a stencil buffer
// (through EGL where SDL offers it, as on a phone) and the engine's GL ES
// renderer drawing into the window's own framebuffer.
#pragma once

#include "engine/Geometry.h"

#include <SDL.h>

#include <memory>

namespace engine::gles {
class GlesRenderer;
}

namespace engine::sdl {

class GlesOutput {
public:
    // Asks SDL for an ES 2.0 context; call before the window is made.
    static void requestContext();
    // Null, with a log line, when the window gets no ES 2.0 context.
    static std::unique_ptr<GlesOutput> open(SDL_Window* window);
    ~GlesOutput();
    GlesOutput(const GlesOutput&) = delete;
    GlesOutput& operator=(const GlesOutput&) = delete;

    Size pixelSize() const;
    bool waitsForDisplay() const { return vsync_; }
    // Draws the stage's running scene and shows it.
    void present();

private:
    GlesOutput(SDL_Window* window, SDL_GLContext context, bool vsync);

    SDL_Window* window_;
    SDL_GLContext context_;
    bool vsync_;
    std::unique_ptr<gles::GlesRenderer> renderer_;
};

} // namespace engine::sdl
