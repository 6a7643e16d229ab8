// Mouse and finger events as touches: positions are turned into view
// coordinates by the stage's view and handed to the touch dispatcher. The
// left mouse button is touch 0; fingers get ids from 1 on while they are
// down. Mouse events that SDL makes up from fingers are ignored, so one
// finger is one touch.
#pragma once

#include "engine/Geometry.h"

#include <SDL_events.h>

#include <map>

namespace engine {
class TouchDispatcher;
class View;
} // namespace engine

namespace engine::sdl {

// A point in SDL's window coordinates (the mouse's) in view coordinates.
Vec2 windowToView(float x, float y, const View& view, Size windowSize);

class PointerInput {
public:
    // `windowSize` is the window in SDL's window coordinates (mouse events
    // use them); the view's frame is the drawable in pixels. Returns whether
    // the event was a pointer event.
    bool handle(const SDL_Event& event, const View& view, Size windowSize, TouchDispatcher& touches);
    // Forgets touches in progress (the dispatcher is told separately).
    void reset();

private:
    bool mouseDown_ = false;
    std::map<SDL_FingerID, int> fingers_;
};

} // namespace engine::sdl
