// Mixing, normalising and edge fades. Loop mixing wraps by index, so a
// voice longer than the loop itself still adds up correctly.
#include "Mix.h"

#include "Dsp.h"

#include <algorithm>
#include <cmath>

namespace sound {

std::size_t samplesFor(double seconds, int rate)
{
    // Rounds to the nearest sample, so 0.0015 s at 22050 is 33.075, giving 33; negative times give
    // 0.
    return static_cast<std::size_t>(std::lround(std::max(seconds, 0.0) * rate));
}

void mix(Samples& into, const Samples& voice, std::size_t offset, float gain)
{
    // Grows only when the voice runs past the end; a gap before `offset` is filled with silence.
    if (into.size() < offset + voice.size())
        into.resize(offset + voice.size(), 0.0f);
    for (std::size_t n = 0; n < voice.size(); ++n)
        into[offset + n] += voice[n] * gain;
}

void mixLooped(Samples& loop, const Samples& voice, std::size_t offset, float gain)
{
    if (loop.empty())
        return;
    // In a loop of 10, a voice of 4 at offset 8 lands on samples 8, 9, 0 and 1.
    std::size_t at = offset % loop.size();
    for (float sample : voice) {
        loop[at] += sample * gain;
        if (++at == loop.size())
            at = 0;
    }
}

void mixLooped(Stereo& loop, const Samples& voice, std::size_t offset, float gain, float pan)
{
    // Maps pan -1..1 to an angle of 0..pi/2. The squared gains sum to 1, so the centre gives each
    // side about 0.707 rather than 0.5.
    const double angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0) * pi / 4.0;
    mixLooped(loop.left, voice, offset, gain * static_cast<float>(std::cos(angle)));
    mixLooped(loop.right, voice, offset, gain * static_cast<float>(std::sin(angle)));
}

namespace {

float largest(const Samples& samples)
{
    float peak = 0;
    for (float sample : samples)
        peak = std::max(peak, std::fabs(sample));
    return peak;
}

void scale(Samples& samples, float factor)
{
    for (float& sample : samples)
        sample *= factor;
}

} // namespace

void normalise(Samples& samples, float peak)
{
    const float current = largest(samples);
    // An empty or silent buffer has a peak of 0 and is skipped, avoiding a division by zero.
    if (current > 0)
        scale(samples, peak / current);
}

void normalise(Stereo& samples, float peak)
{
    // One factor from the louder side scales both, which preserves the stereo balance.
    const float current = std::max(largest(samples.left), largest(samples.right));
    if (current <= 0)
        return;
    scale(samples.left, peak / current);
    scale(samples.right, peak / current);
}

void fadeOut(Samples& samples, int rate, double seconds)
{
    // Counting runs backwards from the end: n = 0 is the last sample and gets gain 0. A width of 0
    // leaves the buffer untouched.
    const std::size_t width = std::min(samplesFor(seconds, rate), samples.size() / 2);
    for (std::size_t n = 0; n < width; ++n)
        samples[samples.size() - 1 - n] *= smoothStep(static_cast<double>(n), static_cast<double>(width));
}

void fadeEdges(Samples& samples, int rate, double seconds)
{
    // The half-length cap stops the two fades from overlapping, so no sample is scaled twice; with
    // 5 samples the width is at most 2 and the middle one keeps its level.
    const std::size_t width = std::min(samplesFor(seconds, rate), samples.size() / 2);
    for (std::size_t n = 0; n < width; ++n) {
        const float gain = smoothStep(static_cast<double>(n), static_cast<double>(width));
        samples[n] *= gain;
        samples[samples.size() - 1 - n] *= gain;
    }
}

} // namespace sound
