// Time accounting shared by all actions: an interval finishes on the step
// that reaches its duration and returns the surplus; an instant action
// performs on its first step and returns the whole step.
#include "engine/Action.h"

namespace engine {

void IntervalAction::start(Node* target)
{
    Action::start(target);
    elapsed_ = 0;
    done_ = false;
}

double IntervalAction::step(double dt)
{
    if (done_) return dt;
    elapsed_ += dt;
    if (elapsed_ >= duration_ - timeTolerance) {
        done_ = true;
        update(1.0f);
        return elapsed_ > duration_ ? elapsed_ - duration_ : 0.0;
    }
    update(static_cast<float>(elapsed_ / duration_));
    return 0;
}

void InstantAction::start(Node* target)
{
    Action::start(target);
    done_ = false;
}

double InstantAction::step(double dt)
{
    if (!done_) {
        done_ = true;
        perform();
    }
    return dt;
}

} // namespace engine
