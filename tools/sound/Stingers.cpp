// The musical cues, in A minor like the music: three stingers for being
// caught, the game-over tune and the fanfare of a cleared floor. They are
// built from four small instruments (brass, lead, bell, pad) and the
// shared thump for the drum hits.
#include "Dsp.h"
#include "Effects.h"
#include "Tones.h"

#include <cmath>
#include <cstdint>
#include <initializer_list>

namespace sound {

namespace {

constexpr int rate = effectRate;

std::size_t at(double seconds) { return samplesFor(seconds, rate); }

// Two detuned saws through a low-pass that opens by `bite` at the start
// and closes with time constant biteTau.
Samples brass(double midi, double seconds, double release, double cutoff, double bite, double biteTau)
{
    Oscillator a(rate);
    Oscillator b(rate);
    Filter tone(rate);
    const double hz = noteHz(midi);
    return render(rate, seconds, [&](double t) {
        const float raw = 0.5f * (a.saw(hz * 1.003) + b.saw(hz / 1.003));
        return tone.low(raw, cutoff + bite * std::exp(-t / biteTau), 0.9) *
               gate(t, 0.01, seconds - release, release);
    });
}

// A soft triangle-and-square voice whose vibrato grows in as it is held.
Samples lead(double midi, double seconds, double vibrato)
{
    Oscillator tri(rate);
    Oscillator sq(rate);
    Oscillator wobble(rate);
    Filter tone(rate);
    const double base = noteHz(midi);
    return render(rate, seconds, [&](double t) {
        const double depth = vibrato * smoothStep(t - 0.15, 0.3);
        const double hz = base * std::pow(2.0, depth * wobble.sine(5.5) / 12.0);
        const float raw = 0.7f * tri.triangle(hz) + 0.3f * sq.square(hz);
        return tone.low(raw, 2200) * gate(t, 0.015, seconds - 0.2, 0.2);
    });
}

Samples bell(double midi, double tau)
{
    const double hz = noteHz(midi);
    return ring(rate, tau * 5,
                {{hz, 1.0f, tau}, {hz * 2, 0.4f, tau * 0.5}, {hz * 3, 0.2f, tau * 0.25}, {hz * 4.2, 0.1f, tau * 0.12}},
                0.002);
}

// A held chord of filtered saws that fades in and out.
Samples pad(std::initializer_list<double> notes, double seconds, double attack, double release)
{
    Samples out(samplesFor(seconds, rate), 0.0f);
    for (double midi : notes) {
        Oscillator osc(rate);
        Filter tone(rate);
        const double hz = noteHz(midi);
        for (std::size_t n = 0; n < out.size(); ++n) {
            const double t = static_cast<double>(n) / rate;
            out[n] += tone.low(osc.saw(hz), 900) * gate(t, attack, seconds - release, release);
        }
    }
    return out;
}

// A deep hit: a falling sub thump and a burst of low noise.
Samples boom(double seconds, std::uint32_t seed)
{
    Samples out = thump(rate, seconds, 90, 38, 0.08, seconds / 5);
    Noise noise(seed);
    Filter low(rate);
    mix(out, render(rate, seconds, [&](double t) { return low.low(noise.white(), 300) * hit(t, 0.002, 0.15); }),
        0, 0.8f);
    return out;
}

// A dissonant brass stab over a boom, left to die away.
Samples gameOver1()
{
    Samples out = boom(1.8, 301);
    for (double midi : {45.0, 57.0, 58.0, 64.0, 65.0})
        mix(out, brass(midi, 2.0, 1.2, 300, 3000, 0.15), 0, 0.3f);
    return out;
}

// Three falling semitones and a long, wavering fourth, each on a drum.
Samples gameOver2()
{
    Samples out;
    const double notes[] = {64, 63, 62};
    for (int k = 0; k < 3; ++k) {
        mix(out, lead(notes[k], 0.36, 0.0), at(0.33 * k), 0.8f);
        mix(out, brass(notes[k] - 12, 0.36, 0.15, 500, 800, 0.1), at(0.33 * k), 0.3f);
        mix(out, thump(rate, 0.3, 120, 60, 0.02, 0.08), at(0.33 * k), 0.5f);
    }
    mix(out, lead(61, 1.4, 0.35), at(0.99), 0.8f);
    mix(out, brass(49, 1.4, 0.8, 400, 800, 0.2), at(0.99), 0.35f);
    mix(out, boom(1.2, 302), at(0.99), 0.6f);
    return out;
}

// Screeching strings that swell and are cut off by a low cluster hit.
Samples gameOver3()
{
    const double cut = 0.85;
    Samples out(samplesFor(cut + 0.05, rate), 0.0f);
    const double notes[] = {84, 85, 90};
    for (int k = 0; k < 3; ++k) {
        Oscillator string(rate);
        Oscillator wobble(rate, 0.3 * k);
        Filter tone(rate);
        const double hz = noteHz(notes[k]);
        for (std::size_t n = 0; n < out.size(); ++n) {
            const double t = static_cast<double>(n) / rate;
            const double bent = hz * std::pow(2.0, 0.3 * wobble.sine(5.5 + k * 0.7) / 12.0);
            const float swell = smoothStep(t, cut) * (1.0f - smoothStep(t - cut, 0.05));
            out[n] += 0.3f * tone.band(string.saw(bent), 3000, 0.8) * swell;
        }
    }
    mix(out, boom(1.5, 303), at(cut), 1.0f);
    for (double midi : {33.0, 45.0, 46.0})
        mix(out, brass(midi, 1.5, 1.0, 250, 2500, 0.12), at(cut), 0.35f);
    return out;
}

// The game-over tune: a falling line that turns on the leading note and
// settles on A over a minor chord.
Samples gameOverTune()
{
    struct Note {
        double time, midi, seconds;
    };
    const Note melody[] = {{0.0, 76, 0.32}, {0.3, 72, 0.32}, {0.6, 69, 0.32},
                           {0.9, 71, 0.32}, {1.2, 68, 0.32}, {1.5, 69, 1.3}};
    Samples out;
    for (const Note& note : melody)
        mix(out, lead(note.midi, note.seconds, note.seconds > 1 ? 0.25 : 0.0), at(note.time), 0.7f);
    mix(out, pad({57, 60, 64}, 1.3, 0.2, 0.6), at(1.5), 0.2f);
    mix(out, ring(rate, 1.3, {{noteHz(45), 1.0f, 0.3}, {noteHz(57), 0.3f, 0.2}}, 0.01), at(1.5), 0.5f);
    return out;
}

// A cleared floor: a quick C major arpeggio into a bright chord with bells.
Samples win()
{
    Samples out;
    const double arpeggio[] = {72, 76, 79};
    for (int k = 0; k < 3; ++k)
        mix(out, brass(arpeggio[k], 0.3, 0.2, 1200, 4000, 0.05), at(0.09 * k), 0.35f);
    for (double midi : {72.0, 76.0, 79.0, 84.0})
        mix(out, brass(midi, 1.1, 0.5, 1500, 3000, 0.2), at(0.3), 0.22f);
    mix(out, bell(84, 0.3), at(0.3), 0.3f);
    mix(out, bell(88, 0.25), at(0.42), 0.25f);
    mix(out, bell(91, 0.25), at(0.52), 0.25f);
    mix(out, thump(rate, 0.5, 150, 65, 0.02, 0.15), at(0.3), 0.5f);
    return out;
}

} // namespace

std::vector<Effect> stingerEffects()
{
    return {
        {"Zgameover1", gameOver1, 0.9f, false}, {"Zgameover2", gameOver2, 0.85f, false},
        {"Zgameover3", gameOver3, 0.9f, false}, {"GameOver", gameOverTune, 0.85f, false},
        {"win", win, 0.85f, false},
    };
}

} // namespace sound
