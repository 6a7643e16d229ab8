// The page's one canvas and its WebGL 1 context, drawn by the engine's GL ES
// renderer. The canvas fills the page (its style says so); its drawing
// buffer has the page's size in device pixels (CSS pixels times
// devicePixelRatio), which is the view's frame: the design area is
// letterboxed into it with the show-all policy, as in the desktop window.
// The context has an 8-bit stencil (the tutorial spotlight clips with it)
// and no alpha, depth or antialiasing.
#pragma once

#include "engine/Geometry.h"

#include <memory>

namespace web {

class WebCanvas {
public:
    // Null (logged) when the browser gives no WebGL 1 context.
    static std::unique_ptr<WebCanvas> open();
    ~WebCanvas();
    WebCanvas(const WebCanvas&) = delete;
    WebCanvas& operator=(const WebCanvas&) = delete;

    // Brings the drawing buffer to the page's size in device pixels (1 to
    // 8192 a side) when that changed; true when it did.
    bool fitToPage();
    // The drawing buffer's size: the view's frame.
    engine::Size pixelSize() const;
    // Device pixels per CSS pixel of the canvas, across and down: the scale
    // from an event's position on the canvas to the frame.
    engine::Vec2 pixelsPerCssPixel() const;

    // One frame of the running scene; false (nothing drawn) while the
    // browser has taken the context away.
    bool draw();

    struct Impl;

private:
    explicit WebCanvas(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

} // namespace web
