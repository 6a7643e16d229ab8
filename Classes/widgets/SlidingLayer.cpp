// The sliding layer: creation, stacking of children, the touch handlers
// that drag the content and the per-frame motion that glides it on and eases
// an end back to the window's edge. While a finger drags, only the touch
// handlers move the layer; the per-frame motion then just measures the
// release speed.
#include "widgets/SlidingLayer.h"

#include "engine/Log.h"
#include "engine/Stage.h"
#include "engine/Touch.h"
#include "engine/TouchDispatcher.h"

namespace {

// Moves a content layer along one axis, with control passing between two sides. The touch handlers
// shift the layer by the finger's steps, while update samples its position to get a speed; once
// dragging is cleared, update spends that speed. bounceState then picks the motion: 0 lets the
// speed decay by friction, any other value pulls one edge towards its limit. addChildWithSize
// works on the same layer, growing the content and returning it to the top.
constexpr int touchPriority = 1;
// At 10 pixels per frame a glide drops below smallestSpeed after about 113 frames.
constexpr float friction = 0.96f;
constexpr float easeDivisor = 12;
constexpr float smallestSpeed = 0.1f;
const char* const updateKey = "SlidingLayer::update";

} // namespace

SlidingLayer* SlidingLayer::create(SlideDirection direction, float width, float height, engine::Rect visibleRect,
                                   std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t alpha)
{
    auto* layer = new SlidingLayer();
    // Initialisation can fail only before update is scheduled, so no scheduled call points at the
    // layer when it is deleted.
    if (!layer->initSlidingLayer(direction, width, height, visibleRect, red, green, blue, alpha)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

SlidingLayer::SlidingLayer() : engine::ColorLayer(engine::colors::black, 255, engine::Size(), false) {}

SlidingLayer::~SlidingLayer()
{
    dropListener();
}

bool SlidingLayer::initSlidingLayer(SlideDirection newDirection, float width, float height,
                                    engine::Rect newVisibleRect, std::uint8_t red, std::uint8_t green,
                                    std::uint8_t blue, std::uint8_t alpha)
{
    if (!engine::ColorLayer::init()) return false;
    setColor(engine::Color3{red, green, blue});
    setOpacity(alpha);
    direction = newDirection;
    setContentSize(engine::Size(width, height));
    dragging = false;
    lastPos = 0;
    velocity = 0;
    bounceState = 0;
    visibleRect = newVisibleRect;
    childCount = 0;
    // The margins come from the window, not the content, so they stay fixed as the list grows: a
    // 400 by 600 window gives padV 15 and padH 16.
    padV = visibleRect.size.height * 0.025f;
    padH = visibleRect.size.width * 0.04f;
    if (direction == vertical)
        setPosition(visibleRect.origin.x, visibleRect.size.height - height);
    else
        setPosition(visibleRect.origin.x, visibleRect.origin.y);
    schedule([this](float dt) { update(dt); }, 0, updateKey);
    return true;
}

void SlidingLayer::addChildWithSize(engine::Node* child, engine::Size size, Alignment alignment)
{
    if (!child) {
        engine::log("SlidingLayer: no child given");
        return;
    }
    bounceState = 0;
    float contentHeight = getContentSize().height;
    float stacked = 0;
    // The heights are read from the children themselves, not from the sizes passed when they were
    // added. A tag whose child is gone is skipped.
    for (int tag = 0; tag < childCount; ++tag)
        if (engine::Node* earlier = getChildByTag(tag)) stacked += earlier->getContentSize().height;

    // With padV 10, two earlier children of 100 and a new one of 100, 20 + 100 + 200 = 320 is
    // needed; content 250 high then grows by 70 and the earlier children move up by 70.
    const float needed = 2 * padV + size.height + stacked;
    if (contentHeight < needed) {
        setContentSize(engine::Size(getContentSize().width, needed));
        // Earlier children keep their distance from the top.
        for (int tag = 0; tag < childCount; ++tag)
            if (engine::Node* earlier = getChildByTag(tag))
                earlier->setPositionY(earlier->getPositionY() + needed - contentHeight);
        contentHeight = needed;
    }

    const float width = getContentSize().width;
    float x = width * 0.5f;
    engine::Vec2 anchor(0.5f, 0.5f);
    switch (alignment) {
    case alignCentre: break;
    case alignLeft:
        anchor = engine::Vec2(0, 0.5f);
        x = padH;
        break;
    case alignRight:
        anchor = engine::Vec2(1, 0.5f);
        x = width - padH;
        break;
    case alignTop: anchor = engine::Vec2(0.5f, 1); break;
    case alignBottom: anchor = engine::Vec2(0.5f, 0); break;
    }
    child->setAnchorPoint(anchor);
    // In the same example the centre lands at 320 − 10 − 50 − 200 = 60, so a centred child's lower
    // edge at 10 leaves exactly padV below it. contentHeight must already be the grown height
    // here.
    child->setPosition(x, contentHeight - padV - size.height * 0.5f - stacked);
    addChild(child, 0, childCount);
    ++childCount;
    setPositionY(visibleRect.size.height - getContentSize().height);
}

float SlidingLayer::round(float v)
{
    // An exact 0 passes through without touching bounceState; only a small non-zero speed ends an
    // easing.
    if (v != 0 && v > -smallestSpeed && v < smallestSpeed) {
        bounceState = 0;
        return 0;
    }
    return v;
}

void SlidingLayer::onEnter()
{
    dropListener();
    touchListener = engine::TouchListener::create();
    touchListener->retain();
    // Buttons with higher priority numbers come after this layer; swallowing would keep them from
    // getting the touches it claims.
    touchListener->setSwallowTouches(false);
    touchListener->onTouchBegan = [this](engine::Touch* touch, engine::TouchEvent* event) {
        return onTouchBegan(touch, event);
    };
    touchListener->onTouchMoved = [this](engine::Touch* touch, engine::TouchEvent* event) {
        onTouchMoved(touch, event);
    };
    touchListener->onTouchEnded = [this](engine::Touch* touch, engine::TouchEvent* event) {
        onTouchEnded(touch, event);
    };
    engine::Stage::instance().touches().addListener(touchListener, touchPriority);
    engine::ColorLayer::onEnter();
}

void SlidingLayer::onExit()
{
    dropListener();
    engine::ColorLayer::onExit();
}

bool SlidingLayer::onTouchBegan(engine::Touch* touch, engine::TouchEvent*)
{
    if (!touch || !visibleRect.contains(touch->getLocation())) return false;
    // Gives the first move something to measure from. dragging is not set yet, so a tap without
    // movement leaves a glide running.
    lastTouch = touch->getLocation();
    return true;
}

void SlidingLayer::onTouchMoved(engine::Touch* touch, engine::TouchEvent*)
{
    if (!touch) return;
    // A new drag measures its speed from where the content stands now, not
    // from where the last drag left it before gliding on.
    if (!dragging) lastPos = axisPosition();
    dragging = true;
    const engine::Vec2 location = touch->getLocation();
    if (direction == vertical)
        setPositionY(getPositionY() + location.y - lastTouch.y);
    else
        setPositionX(getPositionX() + location.x - lastTouch.x);
    lastTouch = location;
}

void SlidingLayer::onTouchEnded(engine::Touch*, engine::TouchEvent*)
{
    // From the next frame update moves the layer again, starting with the speed it last measured.
    dragging = false;
}

void SlidingLayer::update(float)
{
    // Comes before the edge checks, because round may reset bounceState and the checks then decide
    // afresh whether an easing is due.
    velocity = round(velocity);

    const float x = getPositionX();
    const float y = getPositionY();
    const engine::Size size = getContentSize();
    const float left = x;
    const float right = x + size.width;
    const float bottom = y;
    const float top = y + size.height;
    const engine::Size window = visibleRect.size;
    const float limLeft = visibleRect.origin.x;
    const float limTop = visibleRect.origin.y + window.height;
    const float limBottom = size.height >= window.height ? visibleRect.origin.y : window.height - size.height;
    const float limRight = size.width >= window.width ? visibleRect.origin.x + window.width : window.width - size.width;

    if (dragging) {
        if (direction == horizontal) {
            // The drag may have interrupted an easing; bounceState is then still set and blocks
            // the measurement below until it is cleared.
            if (left <= limLeft || right >= limRight) bounceState = 0;
            if (bounceState == 0) {
                // Half the distance covered since the last frame: a drag of 20 pixels leaves a
                // speed of 10. A finger held still brings it to 0, so letting go then gives no
                // glide.
                velocity = (x - lastPos) / 2;
                lastPos = x;
            }
        } else {
            if (bottom <= limBottom || top >= limTop) bounceState = 0;
            if (bounceState == 0) {
                velocity = (y - lastPos) / 2;
                lastPos = y;
            }
        }
        return;
    }

    // An end pulled past the window starts easing back.
    const auto startEasing = [this](int state) {
        // Zero speed passes the sign tests in the switch below, so the first easing step is
        // computed in this same frame; a leftover outward glide would fail them.
        velocity = 0;
        bounceState = state;
    };
    if (direction == horizontal) {
        if (size.width >= window.width) {
            if (left > limLeft && bounceState != 2)
                startEasing(2);
            else if (right < limRight && bounceState != 3)
                startEasing(3);
        } else {
            if (left < limLeft && bounceState != 2)
                startEasing(2);
            else if (left > limLeft && bounceState != 3)
                startEasing(3);
        }
    } else {
        if (size.height >= window.height) {
            if (bottom > limBottom && bounceState != 1)
                startEasing(1);
            else if (top < limTop && bounceState != -1)
                startEasing(-1);
        } else {
            if (top > limTop && bounceState != 1)
                startEasing(1);
            else if (top < limTop && bounceState != -1)
                startEasing(-1);
        }
    }

    // An easing usually ends in round(), once its step is too small to show;
    // an end that lands exactly half a pixel short of its edge ends it too.
    switch (bounceState) {
    case 3:
        if (velocity >= 0) velocity = (limRight - right) / easeDivisor;
        if (right + 0.5f == limRight) startEasing(0);
        break;
    case 2:
        // With left 24 pixels past limLeft the step is −2, then −22 / 12, about −1.83: the steps
        // shrink with the distance left, so the edge does not overshoot.
        if (velocity <= 0) velocity = (limLeft - left) / easeDivisor;
        if (left + 0.5f == limLeft) startEasing(0);
        break;
    case -1:
        if (velocity >= 0) velocity = (limTop - top) / easeDivisor;
        if (top + 0.5f == limTop) startEasing(0);
        break;
    case 1:
        if (velocity <= 0) velocity = (limBottom - bottom) / easeDivisor;
        if (bottom + 0.5f == limBottom) startEasing(0);
        break;
    case 0: velocity = velocity * friction; break;
    default: break;
    }

    if (direction == horizontal)
        setPositionX(x + velocity);
    else
        setPositionY(y + velocity);
}

float SlidingLayer::axisPosition() const
{
    return direction == horizontal ? getPositionX() : getPositionY();
}

// Can be called repeatedly, since the pointer is cleared at the end; onEnter, onExit and the
// destructor all rely on that.
void SlidingLayer::dropListener()
{
    if (!touchListener) return;
    engine::Stage::instance().touches().removeListener(touchListener);
    // A touch in progress may still hold the listener; it must not reach
    // back into a layer that left the stage or is gone.
    touchListener->onTouchBegan = nullptr;
    touchListener->onTouchMoved = nullptr;
    touchListener->onTouchEnded = nullptr;
    // The handlers are cleared first because this may be the last reference.
    touchListener->release();
    touchListener = nullptr;
}
