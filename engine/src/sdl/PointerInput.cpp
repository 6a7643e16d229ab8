// Pointer events to touches. SDL reports the mouse in window coordinates and
// fingers as fractions of the window; both are brought to the drawable's
// pixels (the view's frame) before the view maps them to design units.
#include "engine/sdl/PointerInput.h"

#include "engine/TouchDispatcher.h"
#include "engine/View.h"

#include <algorithm>

namespace engine::sdl {
namespace {

// The mouse holds touch id 0 and fingers are numbered from 1, so the two can be down together
// without sharing an id.
constexpr int kMouseTouch = 0;

Vec2 fromFinger(float x, float y, const View& view)
{
    const Size frame = view.getFrameSize();
    return view.frameToView({x * frame.width, y * frame.height});
}

Vec2 fromWindow(float x, float y, const View& view, Size windowSize)
{
    return windowToView(x, y, view, windowSize);
}

} // namespace

Vec2 windowToView(float x, float y, const View& view, Size windowSize)
{
    const Size frame = view.getFrameSize();
    // On a high-density display the frame has more pixels than the window has units: 1600 over 800
    // gives 2, so x = 100 becomes 200. A window without size keeps a ratio of 1 and avoids
    // dividing by zero.
    const float sx = windowSize.width > 0 ? frame.width / windowSize.width : 1;
    const float sy = windowSize.height > 0 ? frame.height / windowSize.height : 1;
    return view.frameToView({x * sx, y * sy});
}

// Returns true for each pointer event it recognises, even one it ignores, and false for other
// event types.
bool PointerInput::handle(const SDL_Event& event, const View& view, Size windowSize, TouchDispatcher& touches)
{
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        const SDL_MouseButtonEvent& button = event.button;
        // SDL also sends mouse events made from touches. They are dropped, as the finger events
        // already report the same contact.
        if (button.which == SDL_TOUCH_MOUSEID || button.button != SDL_BUTTON_LEFT) return true;
        const Vec2 at = fromWindow(static_cast<float>(button.x), static_cast<float>(button.y), view, windowSize);
        if (event.type == SDL_MOUSEBUTTONDOWN && !mouseDown_) {
            mouseDown_ = true;
            touches.touchBegan(kMouseTouch, at);
        } else if (event.type == SDL_MOUSEBUTTONUP && mouseDown_) {
            mouseDown_ = false;
            touches.touchEnded(kMouseTouch, at);
        }
        return true;
    }
    case SDL_MOUSEMOTION:
        if (event.motion.which != SDL_TOUCH_MOUSEID && mouseDown_)
            touches.touchMoved(kMouseTouch, fromWindow(static_cast<float>(event.motion.x),
                                                       static_cast<float>(event.motion.y), view, windowSize));
        return true;
    case SDL_FINGERDOWN: {
        if (fingers_.contains(event.tfinger.fingerId)) return true;
        // The smallest id from 1 that no finger holds.
        int id = 1;
        // With ids 1 and 3 held, a new finger gets 2; a lifted finger's id is free for reuse.
        while (std::any_of(fingers_.begin(), fingers_.end(), [&](const auto& finger) { return finger.second == id; }))
            ++id;
        fingers_[event.tfinger.fingerId] = id;
        touches.touchBegan(id, fromFinger(event.tfinger.x, event.tfinger.y, view));
        return true;
    }
    case SDL_FINGERMOTION:
        if (auto found = fingers_.find(event.tfinger.fingerId); found != fingers_.end())
            touches.touchMoved(found->second, fromFinger(event.tfinger.x, event.tfinger.y, view));
        return true;
    case SDL_FINGERUP:
        if (auto found = fingers_.find(event.tfinger.fingerId); found != fingers_.end()) {
            // The id is copied out because erasing the entry invalidates the iterator.
            const int id = found->second;
            fingers_.erase(found);
            touches.touchEnded(id, fromFinger(event.tfinger.x, event.tfinger.y, view));
        }
        return true;
    default:
        return false;
    }
}

// Forgets held touches without sending touchEnded. Later moves and releases of those touches are
// ignored until a new press.
void PointerInput::reset()
{
    mouseDown_ = false;
    fingers_.clear();
}

} // namespace engine::sdl
