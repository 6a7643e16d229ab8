// The loop's state lives for the rest of the page: main() returns once the
// loop is set up, and the browser calls back into it.
#include "WebLoop.h"

#include "WebCanvas.h"

#include "app/HeadlessGame.h"

#include "engine/Fingerprint.h"
#include "engine/Scene.h"
#include "engine/FixedStep.h"
#include "engine/Stage.h"
#include "engine/View.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cmath>
#include <cstdint>

namespace web {
namespace {

// The longest stretch of game time one call of upstairs_advance plays.
constexpr double kMaxAdvance = 3600;

struct Loop {
    std::unique_ptr<WebCanvas> canvas;
    bool manualClock = false;
    LoopHooks hooks;
    engine::FixedStep clock;
    double lastMs = -1;
    bool repaint = true;
    std::uint64_t shown = 0;
    unsigned long long framesDrawn = 0;
    // The page's own time spent ticking and drawing, and drawing alone, for
    // its measurements.
    double workMs = 0;
    double drawMs = 0;
};

EM_JS(void, markFirstFrame, (), { Module["upstairsFirstFrameMs"] = performance.now(); });

Loop& loop()
{
    static Loop state;
    return state;
}

// Draws when the picture changed (or must be drawn again).
void drawIfChanged()
{
    Loop& state = loop();
    if (state.hooks.beforeDraw) state.hooks.beforeDraw();
    engine::Stage& stage = engine::Stage::instance();
    const engine::View* view = stage.getView();
    const std::uint64_t picture = engine::drawingFingerprint(stage.getRunningScene(), view ? view->getScale() : 1);
    if (!state.repaint && picture == state.shown) return;
    const double began = emscripten_get_now();
    const bool drawn = state.canvas->draw();
    state.drawMs += emscripten_get_now() - began;
    if (!drawn) {
        state.repaint = true;
        return;
    }
    state.shown = picture;
    state.repaint = false;
    if (++state.framesDrawn == 1) markFirstFrame();
}

void fitCanvas()
{
    Loop& state = loop();
    if (!state.canvas->fitToPage()) return;
    if (engine::View* view = engine::Stage::instance().getView()) view->setFrameSize(state.canvas->pixelSize());
    state.repaint = true;
}

EM_BOOL frame(double nowMs, void*)
{
    Loop& state = loop();
    engine::Stage& stage = engine::Stage::instance();
    const double began = emscripten_get_now();
    fitCanvas();
    if (!state.manualClock) {
        const double elapsed = state.lastMs < 0 ? 0 : (nowMs - state.lastMs) / 1000;
        state.lastMs = nowMs;
        const int ticks = state.clock.advance(elapsed);
        for (int i = 0; i < ticks && !stage.isEnding(); ++i) {
            stage.tick(state.clock.step());
            if (state.hooks.afterTick) state.hooks.afterTick();
        }
    }
    drawIfChanged();
    state.workMs += emscripten_get_now() - began;
    return stage.isEnding() ? EM_FALSE : EM_TRUE;
}

} // namespace

void runLoop(std::unique_ptr<WebCanvas> canvas, bool manualClock, LoopHooks hooks)
{
    Loop& state = loop();
    state.canvas = std::move(canvas);
    state.manualClock = manualClock;
    state.hooks = std::move(hooks);
    fitCanvas();
    emscripten_request_animation_frame_loop(frame, nullptr);
}

WebCanvas* loopCanvas() { return loop().canvas.get(); }

} // namespace web

extern "C" {

// Plays `seconds` of game time at once in ticks of 1/60 s and, when `draw`
// is not 0, draws the frame; for the page's tests on the manual clock.
// Returns the stage's time.
EMSCRIPTEN_KEEPALIVE double upstairs_advance(double seconds, int draw)
{
    web::Loop& state = web::loop();
    engine::Stage& stage = engine::Stage::instance();
    if (!state.canvas) return stage.getTime();
    if (!(seconds >= 0) || !std::isfinite(seconds)) seconds = 0;
    seconds = std::min(seconds, web::kMaxAdvance);
    for (double t = 0; t < seconds - 1e-9 && !stage.isEnding(); t += frameSeconds) {
        stage.tick(frameSeconds);
        if (state.hooks.afterTick) state.hooks.afterTick();
    }
    if (draw) {
        web::fitCanvas();
        state.repaint = true;
        web::drawIfChanged();
    }
    return stage.getTime();
}

// Frames drawn so far, the milliseconds the animation frames spent ticking
// and drawing, and those of the drawing alone: the page's tests measure
// frame rates and frame times by them.
EMSCRIPTEN_KEEPALIVE double upstairs_framesDrawn() { return static_cast<double>(web::loop().framesDrawn); }
EMSCRIPTEN_KEEPALIVE double upstairs_frameWorkMs() { return web::loop().workMs; }
EMSCRIPTEN_KEEPALIVE double upstairs_frameDrawMs() { return web::loop().drawMs; }

} // extern "C"
