// Touches and the mouse on the canvas, as touches of the engine's touch
// dispatch: a position on the canvas (CSS pixels) is scaled to the frame
// (device pixels) and the stage's view maps it to design units, so a tap
// lands where the finger is on any screen shape and pixel ratio. The left
// mouse button is touch 0; fingers get ids from 1 on while they are down,
// at most kMaxFingers at once (more are ignored). The browser's own
// gestures on the canvas (scrolling, zooming, the mouse events it makes up
// from touches) are turned off, so one finger is one touch.
#pragma once

#include "engine/Geometry.h"

#include <functional>

namespace web {

class WebCanvas;

inline constexpr int kMaxFingers = 10;

// Starts listening on the canvas; `pressed` runs on every finger or button
// going down, before the touch is dispatched (the first one starts the
// sound), and answers true when it used the press up: no touch begins then.
void listenToPointers(const WebCanvas& canvas, std::function<bool()> pressed);

// A position on the canvas in CSS pixels, in view coordinates.
engine::Vec2 canvasToView(const WebCanvas& canvas, engine::Vec2 css);

} // namespace web
