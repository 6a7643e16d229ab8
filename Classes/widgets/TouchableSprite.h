// The game's button: a sprite with a touch listener of its own, registered
// at a fixed priority while the widget is on stage and never otherwise. It
// hit-tests touches against its content rectangle grown (or shrunk) by an
// additional area, can swap to a lit frame while pressed and flash a lit
// overlay when let go, and reports the four touch phases through stored
// call-backs that receive the widget.
//
// Invariants: a listener exists exactly while the widget is on stage; the
// call-backs never run inside the touch dispatch, they are queued as instant
// actions on the widget and run at the next action update, so they may
// remove or hide any node, this widget included. With opacity control on, a
// widget fainter than opacity 50 is inert and lets touches through.
#pragma once

#include "engine/Sprite.h"

#include <functional>
#include <string>

namespace engine {
class Touch;
class TouchEvent;
class TouchListener;
} // namespace engine

class TouchableSprite : public engine::Sprite {
public:
    using Callback = std::function<void(engine::Node*)>;

    // Tag of the lit overlay among the widget's children.
    static constexpr int litOverlayTag = 375;
    // Below this opacity a widget with opacity control counts as invisible.
    static constexpr int minimumTouchOpacity = 50;

    // Both return an autoreleased widget. The last flag is accepted for the
    // callers' sake and has no effect. A priority of 0 means 3.
    static TouchableSprite* createWithFrame(const std::string& name, int tag, float additionalWidth,
                                            float additionalHeight, bool allowOpacityControl, bool swallow,
                                            int priority, bool unusedFlag);
    // Registers a frame of the whole image under `name` when the cache has
    // none, so the normal look can later be restored by name.
    static TouchableSprite* createWithFile(const std::string& name, int tag, float additionalWidth,
                                           float additionalHeight, bool allowOpacityControl, bool swallow,
                                           int priority, bool unusedFlag);

    ~TouchableSprite() override;

    void setAdditionalTouchArea(float width, float height) { additionalTouchArea = engine::Size(width, height); }
    // (0.5, 0.5) shares the additional area evenly on both sides.
    void setTouchAnchorPoint(engine::Vec2 point) { touchAnchorPoint = point; }
    void setAllowOpacityControl(bool allow) { allowOpacityControl = allow; }
    void setAllowChangeTexture(bool allow) { allowChangeTexture = allow; }
    void setIsButton(bool button) { isButtonFlag = button; }
    // A release outside the widget still counts as a tap.
    void setMovedTap(bool moved) { movedTap = moved; }
    void setBeganAction(Callback action) { beganAction = std::move(action); }
    void setMovedAction(Callback action) { movedAction = std::move(action); }
    void setEndedAction(Callback action) { endedAction = std::move(action); }
    void setCanceledAction(Callback action) { canceledAction = std::move(action); }

    // Takes effect at the next stage entry or setSwallow, not at once.
    void setPriority(int newPriority) { priority = newPriority; }
    // Takes effect at once on a widget that is on stage.
    void setSwallow(bool swallowTouches);
    // false refuses every touch; true accepts them again and ends a press
    // left hanging (back to the normal look).
    void setStatus(bool enabled);
    // Fades to full opacity and enables (true) or fades out and disables.
    // Stops every action of the widget first, queued call-backs included.
    void runFadeAction(bool show);

    // A frame name, or an image file that is then registered as a frame.
    void setNormalTexture(const char* name);
    // The pressed look; also makes the overlay that flashes on release.
    void setLitTexture(const char* name);
    // As setLitTexture for an image file, registered as a frame first.
    void setLitFileTexture(const char* name);
    // Normal mode flashes the lit overlay and queues the cancelled call-back.
    void setNormalMode();
    // Shows the lit frame; a lit name without a frame leaves the picture.
    void setLitMode();

    const char* getNormalTextureName() const { return normalTextureName.c_str(); }
    const char* getLitTextureName() const { return litTextureName.c_str(); }
    int tag() const { return widgetTag; }
    // In the widget's space measured from its anchor point.
    engine::Rect rect() const;

    void onEnter() override;
    void onExit() override;

    // The node's visibility, and false when opacity control is on and the
    // widget is fainter than minimumTouchOpacity.
    bool isVisible() const override;
    // Edges included.
    virtual bool containsTouchLocation(engine::Touch* touch);
    virtual bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event);
    virtual void onTouchMoved(engine::Touch* touch, engine::TouchEvent* event);
    virtual void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event);
    virtual void onTouchCancelled(engine::Touch* touch, engine::TouchEvent* event);
    // What a keyboard needs to find the buttons a tap would reach.
    bool takesTouches() const { return isVisible() && !disabled; }
    bool hasEndedAction() const { return static_cast<bool>(endedAction); }
    virtual void touchDelegateRetain() { retain(); }
    virtual void touchDelegateRelease() { release(); }

protected:
    bool released = true;
    bool disabled = false;
    std::string normalTextureName;
    std::string litTextureName;
    int widgetTag = 0;
    bool allowChangeTexture = false;
    bool allowOpacityControl = false;
    Callback beganAction;
    Callback movedAction;
    Callback endedAction;
    Callback canceledAction;
    bool isButtonFlag = false;
    bool swallow = false;
    int priority = 0;
    bool movedTap = false;
    engine::Size additionalTouchArea;
    engine::Vec2 touchAnchorPoint{0.5f, 0.5f};
    // Held while on stage; the dispatcher holds one more while registered.
    engine::TouchListener* listener = nullptr;
    // A child, owned by the scene graph; null when there is no lit look.
    engine::Sprite* litOverlay = nullptr;

private:
    static TouchableSprite* made(const std::string& name, int tag, float additionalWidth, float additionalHeight,
                                 bool allowOpacityControl, bool swallow, int priority, bool fromFile);
    bool passesOpacityRule() const;
    int listenerPriority() const { return priority == 0 ? 3 : priority; }
    // Queues the call-back as an instant action on the widget.
    void runCallback(const Callback& callback);
    // Ends a hanging press and puts the overlay out, on entry and exit.
    void resetPress();
    void dropListener();
};
