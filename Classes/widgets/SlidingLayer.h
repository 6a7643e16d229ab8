// A scrolling container: a colour layer, larger than the window it is seen
// through, that a finger drags along one axis. After the finger lifts the
// content glides on, losing 4 % of its speed per frame, and an end pulled
// past the window eases back by a twelfth of the remaining distance per
// frame. Speeds are in pixels per displayed frame; the frame time is not
// used, so the motion depends only on the number of ticks.
//
// The layer's coordinates and the visible rectangle are taken to be in the
// same space as touch locations (world space): its parent must stand at the
// origin. Children added with addChildWithSize are stacked from the top,
// the newest lowest, and carry the tags 0 … childCount − 1. A touch
// listener exists exactly while the layer is on stage.
#pragma once

#include "engine/Geometry.h"
#include "engine/Scene.h"

#include <cstdint>

namespace engine {
class Touch;
class TouchEvent;
class TouchListener;
} // namespace engine

class SlidingLayer : public engine::ColorLayer {
public:
    enum SlideDirection : int { vertical = 0, horizontal = 1 };
    // How addChildWithSize places a child across the content width.
    enum Alignment : int { alignCentre = 0, alignLeft = 1, alignRight = 2, alignTop = 3, alignBottom = 4 };

    // Null when the layer cannot be initialised; otherwise autoreleased.
    static SlidingLayer* create(SlideDirection direction, float width, float height, engine::Rect visibleRect,
                                std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t alpha);

    SlidingLayer();
    ~SlidingLayer() override;

    // Schedules the per-frame motion; the scheduler then holds a reference
    // until the layer is cleaned up (removed from its parent with clean-up).
    virtual bool initSlidingLayer(SlideDirection direction, float width, float height, engine::Rect visibleRect,
                                  std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t alpha);

    // Stacks the child below those added before; only the height of `size`
    // counts. Grows the content when needed and shows the list from its top.
    void addChildWithSize(engine::Node* child, engine::Size size, Alignment alignment);

    // 0 (and the end of any easing) for a speed too small to show; any other
    // value unchanged.
    float round(float v);

    void onEnter() override;
    void onExit() override;
    // One displayed frame of motion.
    virtual void update(float dt);
    // Claims the touches that start inside the visible rectangle.
    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

protected:
    SlideDirection direction = vertical;
    engine::Rect visibleRect;
    // 0 free; 1 easing down, −1 easing up; 2 easing left, 3 easing right.
    int bounceState = 0;
    bool dragging = false;
    engine::Vec2 lastTouch;
    // Position along the axis at the previous frame of a drag.
    float lastPos = 0;
    float velocity = 0;
    int childCount = 0;
    float padV = 0;
    float padH = 0;
    // Held while on stage; the dispatcher holds one more while registered.
    engine::TouchListener* touchListener = nullptr;

private:
    float axisPosition() const;
    void dropListener();
};
