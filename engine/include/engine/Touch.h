// Touches and the one-at-a-time touch listeners they are dispatched to.
//
// Touches arrive in view coordinates (design units, y down) and are handed
// to listeners in world coordinates (y up). A touch begins at every listener
// in order of fixed priority (lower first; equal priorities in order of
// registration) until one claims it and swallows; moves, the end and a
// cancel then go only to the listeners that claimed it. Listeners added or
// removed while a touch is being dispatched take effect from the next event.
#pragma once

#include "engine/Counted.h"
#include "engine/Geometry.h"

#include <functional>

namespace engine {

class Touch {
public:
    Touch(int id, Vec2 world) : id_(id), location_(world), previous_(world), start_(world) {}

    int getId() const { return id_; }
    Vec2 getLocation() const { return location_; }
    Vec2 getPreviousLocation() const { return previous_; }
    Vec2 getStartLocation() const { return start_; }
    Vec2 getDelta() const { return location_ - previous_; }
    // Back in view coordinates (y down).
    Vec2 getLocationInView() const;

    void moveTo(Vec2 world)
    {
        previous_ = location_;
        location_ = world;
    }

private:
    int id_;
    Vec2 location_;
    Vec2 previous_;
    Vec2 start_;
};

// What a handler is told besides the touch; it can stop the event from
// reaching listeners further down the order.
class TouchEvent {
public:
    void stopPropagation() { stopped_ = true; }
    bool isStopped() const { return stopped_; }

private:
    bool stopped_ = false;
};

class TouchListener : public Counted {
public:
    static TouchListener* create();

    // Returning true claims the touch.
    std::function<bool(Touch*, TouchEvent*)> onTouchBegan;
    std::function<void(Touch*, TouchEvent*)> onTouchMoved;
    std::function<void(Touch*, TouchEvent*)> onTouchEnded;
    std::function<void(Touch*, TouchEvent*)> onTouchCancelled;

    // A swallowing listener keeps the touches it claims from listeners of
    // higher priority numbers.
    void setSwallowTouches(bool swallow) { swallow_ = swallow; }
    bool isSwallowTouches() const { return swallow_; }

private:
    bool swallow_ = false;
};

} // namespace engine
