// The struck sounds. Thump integrates its own phase so the pitch sweep is
// smooth; the ring's partials start at phase zero, so it starts silent.
#include "Tones.h"

#include "Dsp.h"

#include <cmath>

namespace sound {

Samples ring(int rate, double seconds, std::initializer_list<Partial> partials, double attack)
{
    Samples out(samplesFor(seconds, rate), 0.0f);
    for (const Partial& partial : partials) {
        Oscillator tone(rate);
        for (std::size_t n = 0; n < out.size(); ++n)
            out[n] += partial.amplitude * tone.sine(partial.hz) *
                      hit(static_cast<double>(n) / rate, attack, partial.tau);
    }
    fadeOut(out, rate, 0.01);
    return out;
}

Samples thump(int rate, double seconds, double startHz, double endHz, double sweep, double tau)
{
    Oscillator tone(rate);
    return render(rate, seconds, [&](double t) {
        const double hz = endHz + (startHz - endHz) * std::exp(-t / sweep);
        return tone.sine(hz) * hit(t, 0.001, tau);
    });
}

Samples click(int rate, double tau, double cutoffHz, std::uint32_t seed)
{
    Noise noise(seed);
    Filter filter(rate);
    return render(rate, tau * 6, [&](double t) { return filter.high(noise.white(), cutoffHz) * hit(t, 0.0003, tau); });
}

} // namespace sound
