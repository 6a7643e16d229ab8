// The button widget: factories, looks, hit testing, the four touch phases
// and the listener's life on stage. Every call-back goes through
// runCallback, so none of them runs while the dispatcher is handing out a
// touch.
#include "widgets/TouchableSprite.h"

#include "engine/Actions.h"
#include "engine/FrameCache.h"
#include "engine/Log.h"
#include "engine/SpriteFrame.h"
#include "engine/Stage.h"
#include "engine/Touch.h"
#include "engine/TouchDispatcher.h"

namespace {

// Turns a sprite into a button that follows one press from touch to tap. made stores the settings,
// and onEnter turns them into a listener whose handlers forward to the onTouch methods. The
// released flag carries the press between those methods: it goes false on a hit, follows the
// finger on moves and is read at the end to decide whether endedAction is due. Leaving the stage,
// a cancel and re-enabling the widget each close a press that got no proper end.
constexpr double fadeSeconds = 0.5;

// The frame of that name, or one made of the whole image file and kept in
// the cache under the same name.
engine::SpriteFrame* frameOrFile(const std::string& name)
{
    return engine::FrameCache::instance().addFrameFromFile(name);
}

} // namespace

TouchableSprite* TouchableSprite::createWithFrame(const std::string& name, int tag, float additionalWidth,
                                                  float additionalHeight, bool allowOpacityControl, bool swallow,
                                                  int priority, bool)
{
    return made(name, tag, additionalWidth, additionalHeight, allowOpacityControl, swallow, priority, false);
}

TouchableSprite* TouchableSprite::createWithFile(const std::string& name, int tag, float additionalWidth,
                                                 float additionalHeight, bool allowOpacityControl, bool swallow,
                                                 int priority, bool)
{
    return made(name, tag, additionalWidth, additionalHeight, allowOpacityControl, swallow, priority, true);
}

TouchableSprite* TouchableSprite::made(const std::string& name, int tag, float additionalWidth,
                                       float additionalHeight, bool allowOpacityControl, bool swallow, int priority,
                                       bool fromFile)
{
    auto* widget = engine::createNode<TouchableSprite>();
    if (!widget) return nullptr;
    if (fromFile) {
        widget->initWithFile(name);
        frameOrFile(name);
    } else {
        widget->initWithFrameName(name);
    }
    widget->normalTextureName = name;
    widget->widgetTag = tag;
    widget->allowOpacityControl = allowOpacityControl;
    widget->swallow = swallow;
    widget->priority = priority;
    widget->additionalTouchArea = engine::Size(additionalWidth, additionalHeight);
    return widget;
}

TouchableSprite::~TouchableSprite()
{
    dropListener();
}

// Off stage just the flag is stored and onEnter applies it; on stage the listener goes out and
// comes back under the current priority.
void TouchableSprite::setSwallow(bool swallowTouches)
{
    swallow = swallowTouches;
    if (!listener) return;
    // The widget's own reference keeps the listener alive while it is out.
    engine::TouchDispatcher& touches = engine::Stage::instance().touches();
    touches.removeListener(listener);
    listener->setSwallowTouches(swallow);
    touches.addListener(listener, listenerPriority());
}

void TouchableSprite::setStatus(bool enabled)
{
    if (!enabled) {
        // A press under way stays open: onTouchEnded ignores a disabled widget, so released can
        // stay false until the widget is enabled again or leaves the stage.
        disabled = true;
        return;
    }
    disabled = false;
    if (!released) {
        released = true;
        if (allowChangeTexture) setNormalMode();
    }
}

void TouchableSprite::runFadeAction(bool show)
{
    // Must come before setStatus, which can queue canceledAction when it ends a hanging press;
    // stopping later would discard it.
    stopAllActions();
    setVisible(true);
    setStatus(show);
    runAction(engine::act::fadeTo(fadeSeconds, show ? 255 : 0));
}

void TouchableSprite::setNormalTexture(const char* name)
{
    if (!name) {
        engine::log("TouchableSprite: no normal texture name given, keeping %s", normalTextureName.c_str());
        return;
    }
    normalTextureName = name;
    const engine::BlendMode blend = getBlendMode();
    setSpriteFrame(frameOrFile(normalTextureName));
    setBlendMode(blend);
}

void TouchableSprite::setLitTexture(const char* name)
{
    if (!name) {
        engine::log("TouchableSprite: no lit texture name given");
        return;
    }
    litTextureName = name;
    allowChangeTexture = true;
    // Equal names need no overlay, yet allowChangeTexture stays on, so a release still goes
    // through setNormalMode and queues canceledAction.
    if (litTextureName == normalTextureName) return;
    if (litOverlay) litOverlay->removeFromParent();
    litOverlay = engine::Sprite::createWithFrameName(litTextureName);
    litOverlay->setOpacity(0);
    litOverlay->setVisible(false);
    // Lower-left corner on the widget's: the overlay covers the picture exactly.
    litOverlay->setAnchorPoint(engine::Vec2(0, 0));
    litOverlay->setPosition(0, 0);
    addChild(litOverlay, 0, litOverlayTag);
}

void TouchableSprite::setLitFileTexture(const char* name)
{
    if (!name) {
        engine::log("TouchableSprite: no lit file name given");
        return;
    }
    frameOrFile(name);
    setLitTexture(name);
}

void TouchableSprite::setNormalMode()
{
    setSpriteFrame(normalTextureName);
    if (litOverlay) {
        litOverlay->setOpacity(255);
        // A flash still running from an earlier tap would go on lowering the opacity and hide the
        // overlay during the new one.
        litOverlay->stopAllActions();
        litOverlay->runAction(engine::act::sequence({
            engine::act::show(),
            engine::act::easeOut(engine::act::fadeTo(fadeSeconds, 0), 1),
            engine::act::hide(),
        }));
    }
    // An ordinary release comes through here too when allowChangeTexture is on, so canceledAction
    // is queued ahead of endedAction.
    runCallback(canceledAction);
}

void TouchableSprite::setLitMode()
{
    if (litTextureName.empty()) return;
    if (engine::SpriteFrame* frame = engine::FrameCache::instance().findFrame(litTextureName)) setSpriteFrame(frame);
}

engine::Rect TouchableSprite::rect() const
{
    const engine::Size size = getContentSize();
    // A 100 by 40 sprite with extra area (0, −30) and the default touch anchor spans −50 to 50
    // across and −20 + 15 = −5 to 5 in height: negative values shrink the target.
    return engine::Rect(-size.width / 2 - additionalTouchArea.width * touchAnchorPoint.x,
                        -size.height / 2 - additionalTouchArea.height * touchAnchorPoint.y,
                        size.width + additionalTouchArea.width, size.height + additionalTouchArea.height);
}

void TouchableSprite::onEnter()
{
    engine::Sprite::onEnter();
    dropListener();
    listener = engine::TouchListener::create();
    listener->retain();
    listener->setSwallowTouches(swallow);
    listener->onTouchBegan = [this](engine::Touch* touch, engine::TouchEvent* event) {
        return onTouchBegan(touch, event);
    };
    listener->onTouchMoved = [this](engine::Touch* touch, engine::TouchEvent* event) { onTouchMoved(touch, event); };
    listener->onTouchEnded = [this](engine::Touch* touch, engine::TouchEvent* event) { onTouchEnded(touch, event); };
    listener->onTouchCancelled = [this](engine::Touch* touch, engine::TouchEvent* event) {
        onTouchCancelled(touch, event);
    };
    engine::Stage::instance().touches().addListener(listener, listenerPriority());
    resetPress();
}

void TouchableSprite::onExit()
{
    // The listener goes first, so no touch can open a new press while the old one is being ended.
    dropListener();
    resetPress();
    engine::Sprite::onExit();
}

bool TouchableSprite::isVisible() const
{
    // takesTouches builds on this override, so a button with opacity control that fades below the
    // limit during a press ignores its later moves and its release.
    return engine::Sprite::isVisible() && passesOpacityRule();
}

bool TouchableSprite::containsTouchLocation(engine::Touch* touch)
{
    if (!touch) return false;
    return rect().contains(convertToNodeSpaceAR(touch->getLocation()));
}

bool TouchableSprite::onTouchBegan(engine::Touch* touch, engine::TouchEvent*)
{
    // Refusing the touch leaves it to listeners later in the order; accepting it brings this
    // widget the moves and the end as well.
    if (!takesTouches() || !containsTouchLocation(touch)) return false;
    released = false;
    if (allowChangeTexture) setLitMode();
    runCallback(beganAction);
    return true;
}

void TouchableSprite::onTouchMoved(engine::Touch* touch, engine::TouchEvent*)
{
    if (!takesTouches()) return;
    // Sliding off the widget counts as released and sliding back on presses it again, so the
    // position last seen decides about the tap.
    released = !containsTouchLocation(touch);
    runCallback(movedAction);
}

void TouchableSprite::onTouchEnded(engine::Touch*, engine::TouchEvent*)
{
    if (!takesTouches()) return;
    if (allowChangeTexture) setNormalMode();
    if (!released || movedTap) {
        released = true;
        runCallback(endedAction);
    }
}

void TouchableSprite::onTouchCancelled(engine::Touch*, engine::TouchEvent*)
{
    // A cancel ends the press even on a widget that was hidden meanwhile.
    if (!passesOpacityRule() || disabled) return;
    if (allowChangeTexture) setNormalMode();
    released = true;
    runCallback(canceledAction);
}

bool TouchableSprite::passesOpacityRule() const
{
    // With control on, opacity 50 still takes touches and 49 does not. With it off even opacity 0
    // passes, which is how hot-spots work.
    return !allowOpacityControl || getOpacity() >= minimumTouchOpacity;
}

void TouchableSprite::runCallback(const Callback& callback)
{
    // The call-back waits as an action on this widget, so a stopAllActions before the next update
    // discards it.
    if (callback) runAction(engine::act::callWithNode(callback));
}

void TouchableSprite::resetPress()
{
    if (!released) {
        released = true;
        if (allowChangeTexture) setNormalMode();
    }
    // Has to follow the block above, where setNormalMode may just have started a flash that must
    // not survive the entry or exit.
    if (litOverlay) {
        litOverlay->stopAllActions();
        litOverlay->setOpacity(0);
        litOverlay->setVisible(false);
    }
}

void TouchableSprite::dropListener()
{
    if (!listener) return;
    engine::Stage::instance().touches().removeListener(listener);
    // A touch in progress may still hold the listener; it must not reach
    // back into a widget that left the stage or is gone.
    listener->onTouchBegan = nullptr;
    listener->onTouchMoved = nullptr;
    listener->onTouchEnded = nullptr;
    listener->onTouchCancelled = nullptr;
    // Gives back the reference taken in onEnter; the object may die here, so the handlers are
    // cleared beforehand.
    listener->release();
    listener = nullptr;
}
