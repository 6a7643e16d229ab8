// Turns real elapsed time into whole ticks of a fixed length. It reads no
// clock: the program's loop measures the time and asks how many ticks are
// due, so the game sees only exact steps.
#pragma once

namespace engine {

class FixedStep {
public:
    // `maxTicks` bounds the ticks of one call: after a stall (a dragged
    // window, a debugger) the time beyond it is dropped instead of making
    // the game race to catch up.
    explicit FixedStep(double step = 1.0 / 60, int maxTicks = 5);

    // Adds the elapsed seconds (negative or not finite counts as 0) and
    // returns the ticks now due.
    int advance(double elapsedSeconds);
    double step() const { return step_; }
    // Seconds until the next tick is due.
    double untilNext() const { return step_ - owed_; }

private:
    double step_;
    int maxTicks_;
    double owed_ = 0;
};

} // namespace engine
