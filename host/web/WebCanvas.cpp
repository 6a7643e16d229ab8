// The canvas's size is read from the page before each frame (rotating a
// phone, zooming a desktop page change it).
//
// A browser may take the WebGL context away (a phone short of GPU memory,
// a GPU reset) and give it back later: while it is lost nothing is drawn,
// and once restored the renderer is made anew, forgetting the GL objects
// that died with the old context and uploading the pictures again.
#include "WebCanvas.h"

#include "engine/Log.h"
#include "engine/gles/GlesRenderer.h"

#include <emscripten/html5.h>

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>

namespace web {
namespace {

constexpr const char* kCanvas = "#canvas";
// WebGL's largest drawing buffers on common devices; a page past it is scaled.
constexpr int kMaxSide = 8192;

int toPixels(double cssSize, double ratio)
{
    const double pixels = std::round(cssSize * ratio);
    if (!std::isfinite(pixels) || pixels < 1) return 1;
    return static_cast<int>(std::min<double>(pixels, kMaxSide));
}

} // namespace

struct WebCanvas::Impl {
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = 0;
    std::unique_ptr<engine::gles::GlesRenderer> renderer;
    bool lost = false;
    int width = 0, height = 0;
    double cssWidth = 0, cssHeight = 0;
};

namespace {

EM_BOOL onContextLost(int, const void*, void* data)
{
    static_cast<WebCanvas::Impl*>(data)->lost = true;
    engine::log("web: the browser took the WebGL context away; drawing waits for it");
    // Handled: the browser may give the context back.
    return EM_TRUE;
}

EM_BOOL onContextRestored(int, const void*, void* data)
{
    auto* impl = static_cast<WebCanvas::Impl*>(data);
    emscripten_webgl_make_context_current(impl->context);
    impl->renderer->abandonContext();
    impl->renderer = std::make_unique<engine::gles::GlesRenderer>();
    impl->lost = false;
    engine::log("web: the WebGL context is back; the pictures are uploaded again");
    return EM_TRUE;
}

} // namespace

std::unique_ptr<WebCanvas> WebCanvas::open()
{
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_FALSE;
    attributes.stencil = EM_TRUE;
    attributes.antialias = EM_FALSE;
    attributes.premultipliedAlpha = EM_FALSE;
    attributes.preserveDrawingBuffer = EM_FALSE;
    attributes.majorVersion = 1;
    attributes.minorVersion = 0;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(kCanvas, &attributes);
    if (context <= 0) {
        engine::log("web: the browser gives no WebGL 1 context (error %d); nothing can be drawn",
                    static_cast<int>(context));
        return nullptr;
    }
    emscripten_webgl_make_context_current(context);
    GLint stencilBits = 0;
    glGetIntegerv(GL_STENCIL_BITS, &stencilBits);
    if (stencilBits < 8)
        engine::log("web: the WebGL context has %d stencil bits; clipping needs 8", static_cast<int>(stencilBits));

    auto impl = std::make_unique<Impl>();
    impl->context = context;
    impl->renderer = std::make_unique<engine::gles::GlesRenderer>();
    emscripten_set_webglcontextlost_callback(kCanvas, impl.get(), EM_FALSE, onContextLost);
    emscripten_set_webglcontextrestored_callback(kCanvas, impl.get(), EM_FALSE, onContextRestored);
    std::unique_ptr<WebCanvas> canvas(new WebCanvas(std::move(impl)));
    canvas->fitToPage();
    return canvas;
}

WebCanvas::WebCanvas(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

WebCanvas::~WebCanvas()
{
    impl_->renderer.reset();
    emscripten_webgl_destroy_context(impl_->context);
}

bool WebCanvas::fitToPage()
{
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
    const double ratio = emscripten_get_device_pixel_ratio();
    const double usable = std::isfinite(ratio) && ratio > 0 ? ratio : 1;
    const int width = toPixels(cssWidth, usable), height = toPixels(cssHeight, usable);
    impl_->cssWidth = cssWidth;
    impl_->cssHeight = cssHeight;
    if (width == impl_->width && height == impl_->height) return false;
    impl_->width = width;
    impl_->height = height;
    emscripten_set_canvas_element_size(kCanvas, width, height);
    return true;
}

engine::Size WebCanvas::pixelSize() const
{
    return {static_cast<float>(impl_->width), static_cast<float>(impl_->height)};
}

engine::Vec2 WebCanvas::pixelsPerCssPixel() const
{
    const auto scale = [](int pixels, double css) { return css > 0 ? static_cast<float>(pixels / css) : 1.0f; };
    return {scale(impl_->width, impl_->cssWidth), scale(impl_->height, impl_->cssHeight)};
}

bool WebCanvas::draw()
{
    if (impl_->lost) return false;
    emscripten_webgl_make_context_current(impl_->context);
    impl_->renderer->renderStage(impl_->width, impl_->height);
    return true;
}

} // namespace web
