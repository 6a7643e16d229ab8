// The fixed-step accumulator.
#include "engine/FixedStep.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Sums of measured times are inexact; a tick a rounding error short is due.
constexpr double kSlack = 1e-9;

} // namespace

FixedStep::FixedStep(double step, int maxTicks)
    : step_(std::isfinite(step) && step > 0 ? step : 1.0 / 60), maxTicks_(maxTicks > 0 ? maxTicks : 1)
{
}

int FixedStep::advance(double elapsedSeconds)
{
    if (std::isfinite(elapsedSeconds) && elapsedSeconds > 0) owed_ += elapsedSeconds;
    int ticks = 0;
    while (owed_ + kSlack >= step_ && ticks < maxTicks_) {
        owed_ = std::max(0.0, owed_ - step_);
        ++ticks;
    }
    if (owed_ + kSlack >= step_) owed_ = 0;
    return ticks;
}

} // namespace engine
