/*
 * Plays a whole tap or swipe by sending one touch's calls to the dispatcher in order, all before
 * returning.
 */
#include "engine/Finger.h"

#include "engine/TouchDispatcher.h"

namespace engine {

void tapWithFinger(TouchDispatcher& touches, int touchId, Vec2 at)
{
    touches.touchBegan(touchId, at);
    touches.touchEnded(touchId, at);
}

void swipeWithFinger(TouchDispatcher& touches, int touchId, Vec2 from, Vec2 to)
{
    touches.touchBegan(touchId, from);
    const Vec2 way = to - from;
    // A swipe from (0,0) to (30,60) first moves to (10,20).
    touches.touchMoved(touchId, from + Vec2{way.x / 3, way.y / 3});
    touches.touchMoved(touchId, to);
    touches.touchEnded(touchId, to);
}

} // namespace engine
