// The host's frames. Whether a context is current is asked of GL itself (a
// GL ES call without one answers nothing), so the bridge needs no EGL.
#include "FrameDrawing.h"

#include "engine/Log.h"
#include "engine/gles/GlesRenderer.h"
#include "engine/gles/TrueTypeFonts.h"

#include <GLES2/gl2.h>

#include <memory>

namespace hostframe {
namespace {

struct Frames {
    std::unique_ptr<engine::gles::GlesRenderer> renderer;
    int width = 0;
    int height = 0;
    bool reportedNoContext = false;
};

// Never destroyed: at exit the context is gone, and deleting GL names then
// would reach into whatever is current.
Frames& frames()
{
    static auto* state = new Frames;
    return *state;
}

} // namespace

void useFrameFonts() { engine::gles::installTrueTypeMetrics(); }

void setFrameSize(int width, int height)
{
    frames().width = width;
    frames().height = height;
}

void drawFrame()
{
    Frames& state = frames();
    if (state.width <= 0 || state.height <= 0) return;
    if (!glGetString(GL_VERSION)) {
        if (!state.reportedNoContext) engine::log("nativeTick: no GL context is current; nothing drawn");
        state.reportedNoContext = true;
        return;
    }
    state.reportedNoContext = false;
    if (state.renderer && !state.renderer->ownsCurrentContext()) {
        engine::log("nativeTick: the GL context changed; the pictures are uploaded again");
        state.renderer->abandonContext();
        state.renderer.reset();
    }
    if (!state.renderer) {
        state.renderer = std::make_unique<engine::gles::GlesRenderer>();
        GLint stencilBits = 0;
        glGetIntegerv(GL_STENCIL_BITS, &stencilBits);
        if (stencilBits < 8)
            engine::log("nativeTick: the GL surface has %d stencil bits; clipping needs 8", static_cast<int>(stencilBits));
    }
    state.renderer->renderStage(state.width, state.height);
}

} // namespace hostframe
