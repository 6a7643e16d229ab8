// The page's frame loop, on the browser's animation frames: the time
// between frames becomes whole ticks of 1/60 s (engine::FixedStep), and a
// frame is drawn only when the picture would differ from the one shown.
// The browser stops animation frames while the page is hidden, so a hidden
// page neither ticks nor draws; the time away is not played out.
//
// With the manual clock, frames only draw: time moves when the page's tests
// call upstairs_advance, so their frames are those of the native program's
// virtual clock.
#pragma once

#include <functional>
#include <memory>

namespace web {

class WebCanvas;

struct LoopHooks {
    // After each tick, and before each frame is drawn.
    std::function<void()> afterTick;
    std::function<void()> beforeDraw;
};

void runLoop(std::unique_ptr<WebCanvas> canvas, bool manualClock, LoopHooks hooks);

// The canvas of the loop, or null before it runs.
WebCanvas* loopCanvas();

} // namespace web
