// Event positions are client coordinates, CSS pixels from the page's top
// left corner: the canvas stands there (the page's style fixes it), so they
// are the canvas's own, for moves and releases outside it too.
#include "WebPointer.h"

#include "WebCanvas.h"

#include "engine/Stage.h"
#include "engine/TouchDispatcher.h"
#include "engine/View.h"

#include <emscripten/html5.h>

#include <array>
#include <cmath>
#include <utility>

namespace web {
namespace {

constexpr const char* kCanvas = "#canvas";
// Touch id 0 is the mouse's alone; finger ids are slot index plus one, so the two never collide.
constexpr int kMouseTouch = 0;

// State shared by the callbacks. The canvas is borrowed, so it must outlive the listening. An
// entry in fingers means something only while the same index in held is true.
struct Pointers {
    const WebCanvas* canvas = nullptr;
    std::function<bool()> pressed;
    bool mouseDown = false;
    // The browser's identifier of the finger holding touch id i + 1.
    std::array<long, kMaxFingers> fingers{};
    std::array<bool, kMaxFingers> held{};
};

Pointers& pointers()
{
    static Pointers state;
    return state;
}

engine::TouchDispatcher& touches() { return engine::Stage::instance().touches(); }

// Dereferences the canvas unchecked, so listenToPointers must store it before an event can arrive.
engine::Vec2 at(long x, long y) { return canvasToView(*pointers().canvas, {static_cast<float>(x), static_cast<float>(y)}); }

// The touch id a finger holds, or -1.
int heldBy(long identifier)
{
    Pointers& state = pointers();
    for (int i = 0; i < kMaxFingers; ++i)
        if (state.held[i] && state.fingers[i] == identifier) return i + 1;
    return -1;
}

EM_BOOL onTouch(int type, const EmscriptenTouchEvent* event, void*)
{
    Pointers& state = pointers();
    const int count = std::min(event->numTouches, 32);
    for (int n = 0; n < count; ++n) {
        const EmscriptenTouchPoint& touch = event->touches[n];
        // The event lists the fingers that did not change as well; without this a second finger's
        // event would repeat the first one's.
        if (!touch.isChanged) continue;
        const engine::Vec2 point = at(touch.clientX, touch.clientY);
        int id = heldBy(touch.identifier);
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
            // A finger that already holds a slot must not begin twice.
            if (id > 0) continue;
            for (int i = 0; i < kMaxFingers && id < 0; ++i)
                if (!state.held[i]) {
                    state.held[i] = true;
                    state.fingers[i] = touch.identifier;
                    id = i + 1;
                }
            // All slots are taken. The finger is not recorded, so its later moves and release find
            // no id and are dropped too, even if a slot frees meanwhile.
            if (id < 0) continue;
            if (state.pressed && state.pressed()) {
                // The press was used up: giving the slot back makes the rest of this finger's
                // gesture go unheard, so no move or end comes without a beginning.
                state.held[id - 1] = false;
                continue;
            }
            touches().touchBegan(id, point);
        } else if (id > 0) {
            if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
                touches().touchMoved(id, point);
                continue;
            }
            state.held[id - 1] = false;
            if (type == EMSCRIPTEN_EVENT_TOUCHEND)
                touches().touchEnded(id, point);
            else
                touches().touchCancelled(id, point);
        }
    }
    return EM_TRUE;
}

EM_BOOL onMouse(int type, const EmscriptenMouseEvent* event, void*)
{
    Pointers& state = pointers();
    const engine::Vec2 point = at(event->clientX, event->clientY);
    switch (type) {
    case EMSCRIPTEN_EVENT_MOUSEDOWN:
        // Other buttons, and a second press while one is held, are left to the browser.
        if (event->button != 0 || state.mouseDown) return EM_FALSE;
        if (state.pressed && state.pressed()) return EM_TRUE;
        state.mouseDown = true;
        touches().touchBegan(kMouseTouch, point);
        return EM_TRUE;
    case EMSCRIPTEN_EVENT_MOUSEMOVE:
        // Hovering without a held button is no touch. The answer is false because this listens on
        // the whole window.
        if (state.mouseDown) touches().touchMoved(kMouseTouch, point);
        return EM_FALSE;
    case EMSCRIPTEN_EVENT_MOUSEUP:
        // A release whose press was used up or began off the canvas has no touch to end.
        if (event->button != 0 || !state.mouseDown) return EM_FALSE;
        state.mouseDown = false;
        touches().touchEnded(kMouseTouch, point);
        return EM_TRUE;
    default: return EM_FALSE;
    }
}

} // namespace

engine::Vec2 canvasToView(const WebCanvas& canvas, engine::Vec2 css)
{
    const engine::Vec2 scale = canvas.pixelsPerCssPixel();
    const engine::View* view = engine::Stage::instance().getView();
    // At 2 device pixels per CSS pixel, (100, 50) becomes (200, 100) in the frame; with no view
    // set, that frame position is the answer.
    const engine::Vec2 frame(css.x * scale.x, css.y * scale.y);
    return view ? view->frameToView(frame) : frame;
}

void listenToPointers(const WebCanvas& canvas, std::function<bool()> pressed)
{
    // Kept by address: main later moves its unique_ptr, which leaves the canvas itself where it
    // is.
    pointers().canvas = &canvas;
    pointers().pressed = std::move(pressed);
    emscripten_set_touchstart_callback(kCanvas, nullptr, EM_FALSE, onTouch);
    emscripten_set_touchmove_callback(kCanvas, nullptr, EM_FALSE, onTouch);
    emscripten_set_touchend_callback(kCanvas, nullptr, EM_FALSE, onTouch);
    emscripten_set_touchcancel_callback(kCanvas, nullptr, EM_FALSE, onTouch);
    emscripten_set_mousedown_callback(kCanvas, nullptr, EM_FALSE, onMouse);
    // Moves and the release anywhere: a drag may leave the window.
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, onMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, onMouse);
}

} // namespace web
