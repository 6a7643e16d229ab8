// Sample buffers and the ways voices are put into them. A one-shot buffer
// grows to hold whatever is mixed in; a loop buffer keeps its length and
// wraps what runs past its end round to its start, so that a loop played
// end to start sounds as if it had always been playing.
#pragma once

#include <cstddef>
#include <vector>

namespace sound {

using Samples = std::vector<float>;

struct Stereo {
    Samples left;
    Samples right;
};

std::size_t samplesFor(double seconds, int rate);

// Raised-cosine fade over the last `seconds` (at most half the buffer).
void fadeOut(Samples& samples, int rate, double seconds);

// A buffer of `seconds` at `rate` filled with voice(t), t in seconds. The
// buffer is the voice's whole life, so its last 10 ms fade out: a decay
// that has not quite died away by then never ends in a click.
template <class Voice>
Samples render(int rate, double seconds, Voice&& voice)
{
    Samples out(samplesFor(seconds, rate));
    for (std::size_t n = 0; n < out.size(); ++n)
        out[n] = voice(static_cast<double>(n) / rate);
    fadeOut(out, rate, 0.01);
    return out;
}

// Adds `voice` scaled by `gain` from sample `offset` on; `into` grows.
void mix(Samples& into, const Samples& voice, std::size_t offset, float gain = 1);
// Adds `voice` into a loop, wrapping past the end round to the start.
void mixLooped(Samples& loop, const Samples& voice, std::size_t offset, float gain = 1);
// The same for a stereo loop, placed by constant-power `pan` (-1 left, 1 right).
void mixLooped(Stereo& loop, const Samples& voice, std::size_t offset, float gain, float pan);

// Runs a stateful per-sample process round a loop twice and keeps the second
// pass, so the state it carries into the start is the one it ends with.
template <class Process>
void processLooped(Samples& loop, Process&& process)
{
    for (float sample : loop)
        process(sample);
    for (float& sample : loop)
        sample = process(sample);
}

// Scales so the largest magnitude is `peak` (a silent buffer stays silent).
void normalise(Samples& samples, float peak);
void normalise(Stereo& samples, float peak);
// Raised-cosine fade over `seconds` at each end, so a one-shot starts and
// stops at rest.
void fadeEdges(Samples& samples, int rate, double seconds);

} // namespace sound
