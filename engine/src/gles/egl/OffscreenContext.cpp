// EGL offscreen contexts. The display is initialised once and shared by
// every context: eglTerminate is not counted, so ending it with one context
// would end it under the others; it lasts as long as the process.
#include "engine/gles/OffscreenContext.h"

#include "engine/FileReplace.h"
#include "engine/Log.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace engine::gles {
namespace {

EGLDisplay initialise(EGLDisplay display)
{
    if (display != EGL_NO_DISPLAY && eglInitialize(display, nullptr, nullptr)) return display;
    return EGL_NO_DISPLAY;
}

EGLDisplay sharedDisplay()
{
    // The lambda runs on the first call only, and a failure is kept as well: once no display was
    // found, later contexts fail without another attempt.
    static const EGLDisplay display = [] {
        EGLDisplay found = EGL_NO_DISPLAY;
        // Asked without a display, this lists the client extensions, or returns null where EGL
        // does not support that query, hence the null test before strstr.
        const char* extensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
        auto getPlatformDisplay =
            reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
        // The surfaceless platform needs no window system, so it is tried first; the default
        // display is used when it is missing or does not initialise.
        if (extensions && std::strstr(extensions, "EGL_MESA_platform_surfaceless") && getPlatformDisplay)
            found = initialise(getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr));
        if (found == EGL_NO_DISPLAY) found = initialise(eglGetDisplay(EGL_DEFAULT_DISPLAY));
        if (found == EGL_NO_DISPLAY) log("offscreen GL: no EGL display (error 0x%x)", eglGetError());
        return found;
    }();
    return display;
}

} // namespace

OffscreenContext::OffscreenContext(int width, int height)
    : width_(std::clamp(width, 1, 8192)), height_(std::clamp(height, 1, 8192))
{
    const EGLDisplay display = sharedDisplay();
    // The bound API decides which kind of context eglCreateContext makes on this thread, so it is
    // set first.
    if (display == EGL_NO_DISPLAY || !eglBindAPI(EGL_OPENGL_ES_API)) return;
    const EGLint wanted[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT,
                             EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 8,
                             EGL_STENCIL_SIZE, 8, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    // eglChooseConfig succeeds even when nothing matches, with a count of 0, so both results are
    // tested. The colour and stencil sizes asked for are minimums.
    if (!eglChooseConfig(display, wanted, &config, 1, &count) || count < 1) {
        log("offscreen GL: no RGBA8 config with a stencil buffer (error 0x%x)", eglGetError());
        return;
    }
    const EGLint size[] = {EGL_WIDTH, width_, EGL_HEIGHT, height_, EGL_NONE};
    EGLSurface surface = eglCreatePbufferSurface(display, config, size);
    const EGLint version[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    EGLContext context = surface ? eglCreateContext(display, config, EGL_NO_CONTEXT, version) : EGL_NO_CONTEXT;
    if (context == EGL_NO_CONTEXT || !eglMakeCurrent(display, surface, surface, context)) {
        // Read before the clean-up, whose own EGL calls would replace the error.
        log("offscreen GL: no ES 2.0 context (error 0x%x)", eglGetError());
        if (context != EGL_NO_CONTEXT) eglDestroyContext(display, context);
        if (surface != EGL_NO_SURFACE) eglDestroySurface(display, surface);
        return;
    }
    // Set only once everything has succeeded, so a non-null context_ vouches for the surface as
    // well. The new context stays current on this thread.
    surface_ = surface;
    context_ = context;
}

OffscreenContext::~OffscreenContext()
{
    if (!context_) return;
    const EGLDisplay display = sharedDisplay();
    // A context that is still current would only be marked for deletion, so it is released first.
    if (eglGetCurrentContext() == context_) eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(display, context_);
    eglDestroySurface(display, surface_);
}

void OffscreenContext::makeCurrent() const
{
    if (context_) eglMakeCurrent(sharedDisplay(), surface_, surface_, context_);
}

std::vector<std::uint8_t> OffscreenContext::readPixels() const
{
    if (!context_) return {};
    makeCurrent();
    const auto rowBytes = static_cast<std::size_t>(width_) * 4;
    std::vector<std::uint8_t> bottomUp(rowBytes * static_cast<std::size_t>(height_));
    // Packs rows without padding, to match rowBytes. With an alignment of 8, a row 3 pixels wide
    // would take 16 bytes instead of 12, and a picture of several rows would overrun the buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    std::vector<std::uint8_t> topDown(bottomUp.size());
    // OpenGL's row 0 is the bottom one: with height_ 3, rows 0, 1 and 2 are copied from 2, 1 and
    // 0.
    for (int row = 0; row < height_; ++row)
        std::memcpy(&topDown[static_cast<std::size_t>(row) * rowBytes],
                    &bottomUp[static_cast<std::size_t>(height_ - 1 - row) * rowBytes], rowBytes);
    return topDown;
}

bool OffscreenContext::savePng(const std::string& path) const
{
    const std::vector<std::uint8_t> pixels = readPixels();
    // Encoded in memory, then written beside the target and renamed over it.
    std::string png;
    auto append = [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
    };
    // Logged when there are no pixels or the encoder fails, as replaceFile is then not reached.
    std::string error = "it could not be encoded";
    if (pixels.empty() || !stbi_write_png_to_func(append, &png, width_, height_, 4, pixels.data(), width_ * 4) ||
        !replaceFile(path, png, error)) {
        log("picture could not be written: %s (%s)", path.c_str(), error.c_str());
        return false;
    }
    return true;
}

} // namespace engine::gles
