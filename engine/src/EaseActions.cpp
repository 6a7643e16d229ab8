// Eases: the same action with its progress remapped.
#include "engine/Actions.h"

#include <cmath>
#include <functional>
#include <numbers>

namespace engine::act {
namespace {

// Only the ease's own time is stepped; the inner action is driven through update() and its step()
// is never called. The duration is copied at construction.
class Ease : public IntervalAction {
public:
    Ease(IntervalAction* inner, std::function<float(float)> curve)
        : IntervalAction(inner->getDuration()), inner_(inner), curve_(std::move(curve))
    {
        inner_->retain();
    }
    ~Ease() override { inner_->release(); }
    void start(Node* target) override
    {
        IntervalAction::start(target);
        inner_->start(target);
    }
    void stop() override
    {
        IntervalAction::stop();
        inner_->stop();
    }
    // The end bypasses the curve, so rounding there cannot leave the inner action short of its
    // final state.
    void update(float t) override { inner_->update(t >= 1 ? 1.0f : curve_(t)); }

private:
    IntervalAction* inner_;
    std::function<float(float)> curve_;
};

IntervalAction* eased(IntervalAction* inner, std::function<float(float)> curve)
{
    if (!inner) return delay(0);
    IntervalAction* action = new Ease(inner, std::move(curve));
    action->autorelease();
    return action;
}

constexpr float halfPi = std::numbers::pi_v<float> / 2;

} // namespace

// Slow start: t = 0.5 gives about 0.29. Like the other curves here it never falls between 0 and 1,
// which composites need because their update() ignores backward progress.
IntervalAction* easeSineIn(IntervalAction* inner)
{
    return eased(inner, [](float t) { return 1 - std::cos(t * halfPi); });
}

IntervalAction* easeSineOut(IntervalAction* inner)
{
    return eased(inner, [](float t) { return std::sin(t * halfPi); });
}

IntervalAction* easeSineInOut(IntervalAction* inner)
{
    return eased(inner, [](float t) { return -0.5f * (std::cos(std::numbers::pi_v<float> * t) - 1); });
}

// A rate of 2 turns t = 0.25 into 0.5. A zero or negative rate falls back to linear progress.
IntervalAction* easeOut(IntervalAction* inner, float rate)
{
    const float exponent = rate > 0 ? 1 / rate : 1;
    return eased(inner, [exponent](float t) { return std::pow(t, exponent); });
}

} // namespace engine::act
