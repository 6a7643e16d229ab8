// A finger for those without one: the keyboard, the tests, the replays and
// the tools press and swipe through the touch dispatch exactly as a hand on
// the screen would, so every gate of the game holds for them too. Points
// are in view coordinates (design units, y down).
#pragma once

#include "engine/Geometry.h"

namespace engine {

class TouchDispatcher;

// Down and up at one point.
void tapWithFinger(TouchDispatcher& touches, int touchId, Vec2 at);
// Down at `from`, a move a third of the way (a finger's first move is
// short: no swipe yet, but no tap any more), a move to `to`, and up there.
void swipeWithFinger(TouchDispatcher& touches, int touchId, Vec2 from, Vec2 to);

} // namespace engine
