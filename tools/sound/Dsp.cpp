// The signal building blocks. Filters and oscillators keep their state in
// double precision so that long notes and slow sweeps do not drift.
#include "Dsp.h"

#include <algorithm>
#include <cmath>

namespace sound {

double noteHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

float Noise::white() { return unit() * 2.0f - 1.0f; }

float Noise::unit()
{
    // Zero would map to itself through these shifts and stick, so the state must start nonzero, as
    // the constructor ensures.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // Only the top 24 bits are kept, which a float holds exactly: the largest result is 16777215 /
    // 16777216, so rounding can't reach 1.
    return static_cast<float>(state_ >> 8) / 16777216.0f;
}

namespace {

// The polyBLEP residual that rounds off a unit step at phase 0.
double blep(double phase, double step)
{
    // Just after the step the residual climbs from -1 to 0. At phase 0 the saw gives -1 - (-1) =
    // 0, the middle of its jump.
    if (phase < step) {
        const double x = phase / step;
        return x + x - x * x - 1.0;
    }
    if (phase > 1.0 - step) {
        const double x = (phase - 1.0) / step;
        return x * x + x + x + 1.0;
    }
    return 0.0;
}

double wrap(double phase) { return phase - std::floor(phase); }

} // namespace

double Oscillator::advance(double hz, double& step)
{
    // Capping the step at half a cycle keeps the two correction windows in blep from overlapping.
    step = std::min(hz / rate_, 0.5);
    const double before = phase_;
    phase_ = wrap(phase_ + step);
    return before;
}

float Oscillator::sine(double hz)
{
    double step = 0;
    return static_cast<float>(std::sin(2.0 * pi * advance(hz, step)));
}

float Oscillator::saw(double hz)
{
    double step = 0;
    const double phase = advance(hz, step);
    return static_cast<float>(2.0 * phase - 1.0 - blep(phase, step));
}

float Oscillator::square(double hz, double width)
{
    double step = 0;
    const double phase = advance(hz, step);
    // The rise is at phase 0 and the fall at `width`, so the second residual is shifted to read
    // phase 0 when phase equals `width`.
    const double value = (phase < width ? 1.0 : -1.0) + blep(phase, step) - blep(wrap(phase + 1.0 - width), step);
    return static_cast<float>(value);
}

float Oscillator::triangle(double hz)
{
    double step = 0;
    const double phase = advance(hz, step);
    return static_cast<float>(phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase);
}

Filter::Out Filter::process(float in, double cutoffHz, double q)
{
    if (cutoffHz != cutoff_ || q != q_) {
        cutoff_ = cutoffHz;
        q_ = q;
        // The clamp keeps the tangent's argument below pi / 2, where it would blow up. The cache
        // compares the unclamped cutoff.
        const double g = std::tan(pi * std::clamp(cutoffHz, 10.0, rate_ * 0.49) / rate_);
        k_ = 1.0 / q;
        a1_ = 1.0 / (1.0 + g * (g + k_));
        a2_ = g * a1_;
        a3_ = g * a2_;
    }
    const double v3 = in - ic2_;
    const double v1 = a1_ * ic1_ + a2_ * v3;
    const double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
    // Both outputs must be computed from the old states before either state is updated.
    ic1_ = 2.0 * v1 - ic1_;
    ic2_ = 2.0 * v2 - ic2_;
    return {static_cast<float>(v2), static_cast<float>(v1), static_cast<float>(in - k_ * v1 - v2)};
}

float hit(double t, double attack, double tau)
{
    if (t < 0)
        return 0;
    return smoothStep(t, attack) * static_cast<float>(std::exp(-t / tau));
}

float gate(double t, double attack, double length, double release)
{
    if (t < 0)
        return 0;
    if (t < length)
        return smoothStep(t, attack);
    // Multiplying by the attack keeps the curve continuous even when `length` is shorter than
    // `attack`: at t = length the release factor is exactly 1.
    return smoothStep(t, attack) * (1.0f - smoothStep(t - length, release));
}

float smoothStep(double t, double width)
{
    if (t <= 0)
        return 0;
    // With a zero width this test catches every positive t, so the division below is never by
    // zero.
    if (t >= width)
        return 1;
    return static_cast<float>(0.5 - 0.5 * std::cos(pi * t / width));
}

double glide(double t, double span, double a, double b)
{
    if (span <= 0)
        return b;
    return a + (b - a) * std::clamp(t / span, 0.0, 1.0);
}

} // namespace sound
