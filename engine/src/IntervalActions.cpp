// Actions that change one property of the target over their duration.
#include "engine/Actions.h"
#include "engine/Animation.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"

#include <cmath>

namespace engine::act {
namespace {

// Builds the timed actions. In start() a class records the target's current state, and update(t)
// computes the property afresh from that record and the progress t, so start() has to run first
// and rounding errors do not add up. The factories at the end create the objects through made(),
// which autoreleases them.
template <class T>
T* made(T* action)
{
    action->autorelease();
    return action;
}

class Move : public IntervalAction {
public:
    Move(double duration, Vec2 value, bool relative) : IntervalAction(duration), value_(value), relative_(relative) {}
    void start(Node* target) override
    {
        IntervalAction::start(target);
        from_ = target->getPosition();
        // Both kinds end up as a distance from the start: from x = 10, moveTo 30 stores 20 and
        // moveBy 30 stores 30, so halfway they stand at 20 and 25.
        delta_ = relative_ ? value_ : value_ - from_;
    }
    void update(float t) override { target_->setPosition(from_ + delta_ * t); }

private:
    Vec2 value_;
    bool relative_;
    Vec2 from_;
    Vec2 delta_;
};

class Fade : public IntervalAction {
public:
    Fade(double duration, std::uint8_t to) : IntervalAction(duration), to_(to) {}
    void start(Node* target) override
    {
        IntervalAction::start(target);
        from_ = target->getOpacity();
    }
    void update(float t) override
    {
        const float value = from_ + (static_cast<float>(to_) - from_) * t;
        // Rounding instead of cutting off: halfway from 0 to 255 is 127.5, which becomes 128.
        target_->setOpacity(static_cast<std::uint8_t>(std::lround(value)));
    }

private:
    std::uint8_t to_;
    float from_ = 0;
};

class Scale : public IntervalAction {
public:
    Scale(double duration, float x, float y) : IntervalAction(duration), toX_(x), toY_(y) {}
    void start(Node* target) override
    {
        IntervalAction::start(target);
        fromX_ = target->getScaleX();
        fromY_ = target->getScaleY();
    }
    void update(float t) override
    {
        target_->setScaleX(fromX_ + (toX_ - fromX_) * t);
        target_->setScaleY(fromY_ + (toY_ - fromY_) * t);
    }

private:
    float toX_, toY_;
    float fromX_ = 1, fromY_ = 1;
};

class Rotate : public IntervalAction {
public:
    Rotate(double duration, float to) : IntervalAction(duration), to_(to) {}
    void start(Node* target) override
    {
        IntervalAction::start(target);
        from_ = target->getRotation();
        // The turn takes the shorter way round. From 350 to 10 degrees the difference is -340,
        // which becomes +20, so the node passes through 360 instead of turning back.
        float diff = std::fmod(to_ - from_, 360.0f);
        if (diff > 180) diff -= 360;
        if (diff < -180) diff += 360;
        diff_ = diff;
    }
    // The end sets the requested angle itself, since the sum may differ by full turns: 350 + 20
    // would leave 370 instead of 10.
    void update(float t) override { target_->setRotation(t >= 1 ? to_ : from_ + diff_ * t); }

private:
    float to_;
    float from_ = 0;
    float diff_ = 0;
};

class Wait : public IntervalAction {
public:
    using IntervalAction::IntervalAction;
    // Nothing changes on the target; only the duration counts.
    void update(float) override {}
};

// Shows frame (startFrame + k) mod n once progress reaches k / (n × loops).
class Animate : public IntervalAction {
public:
    // The animation is read in the initializer list, so it must not be null; animate() sees to
    // that.
    Animate(Animation* animation, unsigned startFrame)
        : IntervalAction(animation->getDuration()), animation_(animation), startFrame_(startFrame)
    {
        animation_->retain();
    }
    ~Animate() override
    {
        animation_->release();
        if (original_) original_->release();
    }
    void start(Node* target) override
    {
        IntervalAction::start(target);
        // For a target that is not a Sprite this is null, and update() then shows nothing while
        // the action still takes its time.
        sprite_ = dynamic_cast<Sprite*>(target);
        // A repeated start gives back the reference held from the run before.
        if (original_) original_->release();
        original_ = sprite_ ? sprite_->getSpriteFrame() : nullptr;
        if (original_) original_->retain();
        // No step is ever -1, so the first update always sets a frame.
        shown_ = -1;
    }
    void update(float t) override
    {
        const std::size_t count = animation_->getFrameCount();
        if (!sprite_ || count == 0) return;
        const unsigned loops = animation_->getLoops() ? animation_->getLoops() : 1;
        const double units = static_cast<double>(count) * loops;
        long step = static_cast<long>(std::floor(t * units + 1e-9));
        // At t = 1 the step would lie one past the end. With 4 frames and 2 loops, 8 becomes 7,
        // which shows frame 3 when startFrame is 0.
        if (step >= static_cast<long>(units)) step = static_cast<long>(units) - 1;
        // Updates come more often than frame changes, so the sprite is touched only when the step
        // differs.
        if (step != shown_) {
            shown_ = step;
            sprite_->setSpriteFrame(animation_->getFrames()[(startFrame_ + step) % count]);
        }
        // This follows the step above, so the original frame replaces the last one.
        if (t >= 1 && animation_->getRestoreOriginalFrame() && original_) sprite_->setSpriteFrame(original_);
    }

private:
    Animation* animation_;
    unsigned startFrame_;
    Sprite* sprite_ = nullptr;
    SpriteFrame* original_ = nullptr; // holds a reference
    long shown_ = -1;
};

} // namespace

IntervalAction* moveTo(double duration, Vec2 position) { return made(new Move(duration, position, false)); }
IntervalAction* moveBy(double duration, Vec2 delta) { return made(new Move(duration, delta, true)); }
IntervalAction* fadeTo(double duration, std::uint8_t opacity) { return made(new Fade(duration, opacity)); }
IntervalAction* fadeIn(double duration) { return fadeTo(duration, 255); }
IntervalAction* fadeOut(double duration) { return fadeTo(duration, 0); }
IntervalAction* scaleTo(double duration, float scale) { return made(new Scale(duration, scale, scale)); }
IntervalAction* scaleTo(double duration, float scaleX, float scaleY) { return made(new Scale(duration, scaleX, scaleY)); }
IntervalAction* rotateTo(double duration, float degrees) { return made(new Rotate(duration, degrees)); }
IntervalAction* delay(double duration) { return made(new Wait(duration)); }

IntervalAction* animate(Animation* animation, unsigned startFrame)
{
    // Without an animation the caller still gets a valid action, one that waits for no time.
    if (!animation) return delay(0);
    return made(new Animate(animation, startFrame));
}

} // namespace engine::act
