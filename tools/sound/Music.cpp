// The music loop. The chords turn i - VI - iv - V (Am F Dm E) once a bar,
// four times; the major E pulls every bar-four back to A, which is also
// what carries the loop's end into its start. Bass and drums run all
// through, an arpeggio joins in the fifth bar and a bell melody in the
// ninth, so each pass builds a little before it turns round.
#include "Music.h"

#include "Dsp.h"
#include "Tones.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <utility>

namespace sound {

namespace {

constexpr int rate = musicRate;
constexpr int bars = 16;
constexpr double beatSeconds = 0.5;

std::size_t beat(double beats) { return samplesFor(beats * beatSeconds, rate); }
std::size_t barStart(int bar) { return beat(4.0 * bar); }

// Voicings that move by step from chord to chord; the bass plays the root.
struct Chord {
    std::array<double, 3> notes;
    double root;
};
constexpr std::array<Chord, 4> progression{{
    {{57, 60, 64}, 45}, // A minor
    {{57, 60, 65}, 41}, // F
    {{57, 62, 65}, 38}, // D minor
    {{56, 59, 64}, 40}, // E
}};

const Chord& chordOf(int bar) { return progression[static_cast<std::size_t>(bar % 4)]; }

// One saw of the pad, slightly detuned so the pair drifts against itself.
Samples padVoice(double midi, double cents)
{
    Oscillator osc(rate);
    Filter tone(rate);
    const double hz = noteHz(midi + cents / 100.0);
    return render(rate, 2.8, [&](double t) { return tone.low(osc.saw(hz), 1400) * gate(t, 0.35, 2.0, 0.8); });
}

Samples bassNote(double midi)
{
    Oscillator osc(rate);
    Oscillator sub(rate);
    Filter tone(rate);
    const double hz = noteHz(midi);
    return render(rate, 0.3, [&](double t) {
        const float raw = osc.saw(hz) + 0.6f * sub.sine(hz / 2);
        return tone.low(raw, 350 + 900 * std::exp(-t / 0.06)) * gate(t, 0.004, 0.2, 0.06);
    });
}

Samples pluck(double midi)
{
    Oscillator tri(rate);
    Oscillator sq(rate);
    Filter tone(rate);
    const double hz = noteHz(midi);
    return render(rate, 0.8, [&](double t) {
        const float raw = 0.6f * tri.triangle(hz) + 0.4f * sq.square(hz, 0.3);
        return tone.low(raw, 800 + 2500 * std::exp(-t / 0.05)) * hit(t, 0.003, 0.12);
    });
}

// A soft glassy tone: a sine with two quiet overtones and a slow vibrato.
Samples bellNote(double midi, double beats)
{
    const double seconds = beats * beatSeconds;
    Oscillator one(rate);
    Oscillator two(rate);
    Oscillator three(rate);
    Oscillator wobble(rate);
    const double base = noteHz(midi);
    return render(rate, seconds + 0.6, [&](double t) {
        const double hz = base * std::pow(2.0, 0.15 * wobble.sine(5) * smoothStep(t - 0.2, 0.4) / 12.0);
        const float tone = one.sine(hz) + 0.25f * two.sine(2 * hz) * hit(t, 0.01, 0.3) + 0.1f * three.sine(3 * hz);
        return tone * gate(t, 0.02, seconds - 0.05, 0.6);
    });
}

Samples kick(std::uint32_t seed)
{
    Samples out = thump(rate, 0.45, 150, 48, 0.03, 0.16);
    mix(out, click(rate, 0.001, 3000, seed), 0, 0.3f);
    return out;
}

Samples snare(std::uint32_t seed)
{
    Samples out = thump(rate, 0.3, 240, 180, 0.02, 0.06);
    Noise noise(seed);
    Filter rattle(rate);
    mix(out, render(rate, 0.35, [&](double t) { return rattle.band(noise.white(), 1800, 0.7) * hit(t, 0.001, 0.12); }),
        0, 1.6f);
    return out;
}

Samples hat(double tau, std::uint32_t seed)
{
    Noise noise(seed);
    Filter air(rate);
    return render(rate, tau * 5, [&](double t) { return air.high(noise.white(), 7000) * hit(t, 0.0005, tau); });
}

// Freeverb's structure, one channel: damped feedback combs in parallel,
// then two all-passes in series. The delays differ per channel by `spread`.
class Reverb {
public:
    explicit Reverb(std::size_t spread)
    {
        const std::size_t combs[] = {1116, 1188, 1277, 1356};
        for (std::size_t k = 0; k < 4; ++k)
            combs_[k].buffer.assign(combs[k] + spread, 0.0f);
        allpasses_[0].buffer.assign(556 + spread, 0.0f);
        allpasses_[1].buffer.assign(441 + spread, 0.0f);
    }

    float operator()(float in)
    {
        float out = 0;
        for (Comb& comb : combs_) {
            const float delayed = comb.buffer[comb.index];
            comb.damped = delayed * 0.6f + comb.damped * 0.4f;
            comb.buffer[comb.index] = in + comb.damped * 0.8f;
            if (++comb.index == comb.buffer.size())
                comb.index = 0;
            out += delayed;
        }
        for (Allpass& allpass : allpasses_) {
            const float delayed = allpass.buffer[allpass.index];
            allpass.buffer[allpass.index] = out + delayed * 0.5f;
            if (++allpass.index == allpass.buffer.size())
                allpass.index = 0;
            out = delayed - out;
        }
        return out * 0.25f;
    }

private:
    struct Comb {
        Samples buffer;
        std::size_t index = 0;
        float damped = 0;
    };
    struct Allpass {
        Samples buffer;
        std::size_t index = 0;
    };
    std::array<Comb, 4> combs_;
    std::array<Allpass, 2> allpasses_;
};

// A dotted-eighth echo that bounces between the sides.
void withEcho(Stereo& dry, Samples& send, const Samples& note, std::size_t at, float gain, float pan)
{
    const std::size_t delay = beat(0.75);
    mixLooped(dry, note, at, gain, pan);
    mixLooped(dry, note, at + delay, gain * 0.4f, -pan);
    mixLooped(dry, note, at + 2 * delay, gain * 0.16f, pan);
    mixLooped(send, note, at, gain);
}

// Notes recur, so each distinct one is rendered once and mixed wherever it
// falls; `make` is called with the key only the first time.
template <class Key, class Make>
class Rendered {
public:
    explicit Rendered(Make make) : make_(std::move(make)) {}
    const Samples& operator()(const Key& key)
    {
        auto found = cache_.find(key);
        if (found == cache_.end())
            found = cache_.emplace(key, make_(key)).first;
        return found->second;
    }

private:
    Make make_;
    std::map<Key, Samples> cache_;
};

template <class Key, class Make>
Rendered<Key, Make> rendered(Make make)
{
    return Rendered<Key, Make>(std::move(make));
}

void drums(Stereo& dry)
{
    const Samples kickHit = kick(401);
    const Samples snareHits[] = {snare(402), snare(403)};
    const Samples closedHat = hat(0.025, 404);
    const Samples openHat = hat(0.15, 405);
    for (int bar = 0; bar < bars; ++bar) {
        const std::size_t start = barStart(bar);
        for (double at : {0.0, 2.0})
            mixLooped(dry, kickHit, start + beat(at), 0.8f, 0.0f);
        if (bar % 2 == 1)
            mixLooped(dry, kickHit, start + beat(2.5), 0.6f, 0.0f);
        mixLooped(dry, snareHits[0], start + beat(1), 0.35f, 0.0f);
        if (bar == bars - 1) {
            // A roll of sixteenths turns the loop round.
            for (int k = 0; k < 4; ++k)
                mixLooped(dry, snareHits[k % 2], start + beat(3 + 0.25 * k), 0.2f + 0.05f * k, 0.0f);
        } else {
            mixLooped(dry, snareHits[1], start + beat(3), 0.35f, 0.0f);
        }
        for (int k = 0; k < 8; ++k) {
            const bool open = k == 7 && bar % 4 == 3;
            const float level = k % 2 == 1 ? 0.16f : 0.09f;
            mixLooped(dry, open ? openHat : closedHat, start + beat(0.5 * k), level, 0.3f);
        }
    }
}

void padAndBass(Stereo& dry, Samples& send)
{
    const double bassLine[] = {0, 0, 0, 12, 0, 0, 7, 12};
    auto bass = rendered<double>(bassNote);
    auto lefts = rendered<double>([](double midi) { return padVoice(midi, -6); });
    auto rights = rendered<double>([](double midi) { return padVoice(midi, 6); });
    for (int bar = 0; bar < bars; ++bar) {
        const Chord& chord = chordOf(bar);
        const std::size_t start = barStart(bar);
        for (double midi : chord.notes) {
            const Samples& left = lefts(midi);
            const Samples& right = rights(midi);
            mixLooped(dry, left, start, 0.1f, -0.6f);
            mixLooped(dry, right, start, 0.1f, 0.6f);
            mixLooped(send, left, start, 0.07f);
            mixLooped(send, right, start, 0.07f);
        }
        for (int k = 0; k < 8; ++k)
            mixLooped(dry, bass(chord.root + bassLine[k]), start + beat(0.5 * k), 0.3f, 0.0f);
    }
}

void arpeggio(Stereo& dry, Samples& send)
{
    const int pattern[] = {0, 2, 1, 3, 2, 1, 3, 2, 0, 2, 1, 3, 2, 3, 1, 2};
    auto plucks = rendered<double>(pluck);
    for (int bar = 4; bar < bars; ++bar) {
        const Chord& chord = chordOf(bar);
        const double tones[] = {chord.notes[0] + 12, chord.notes[1] + 12, chord.notes[2] + 12, chord.notes[0] + 24};
        for (int k = 0; k < 16; ++k)
            withEcho(dry, send, plucks(tones[pattern[k]]), barStart(bar) + beat(0.25 * k), 0.09f, 0.35f);
    }
}

void melody(Stereo& dry, Samples& send)
{
    struct Note {
        int bar;
        double at, midi, beats;
    };
    const Note notes[] = {
        {8, 0, 76, 2},  {8, 2, 72, 1},  {8, 3, 74, 1},  {9, 0, 72, 2},  {9, 2, 69, 2},  {10, 0, 74, 1},
        {10, 1, 77, 1}, {10, 2, 76, 2}, {11, 0, 68, 1}, {11, 1, 71, 1}, {11, 2, 76, 2}, {12, 0, 81, 2},
        {12, 2, 76, 1}, {12, 3, 72, 1}, {13, 0, 77, 2}, {13, 2, 76, 1}, {13, 3, 72, 1}, {14, 0, 74, 2},
        {14, 2, 77, 1}, {14, 3, 81, 1}, {15, 0, 80, 2}, {15, 2, 71, 2},
    };
    auto bells = rendered<std::pair<double, double>>(
        [](const std::pair<double, double>& note) { return bellNote(note.first, note.second); });
    for (const Note& note : notes)
        withEcho(dry, send, bells({note.midi, note.beats}), barStart(note.bar) + beat(note.at), 0.16f, -0.2f);
}

} // namespace

Stereo music()
{
    const std::size_t length = barStart(bars);
    Stereo dry{Samples(length, 0.0f), Samples(length, 0.0f)};
    Samples send(length, 0.0f);
    drums(dry);
    padAndBass(dry, send);
    arpeggio(dry, send);
    melody(dry, send);

    Samples wetLeft = send;
    Samples wetRight = send;
    processLooped(wetLeft, Reverb(0));
    processLooped(wetRight, Reverb(23));
    for (std::size_t n = 0; n < length; ++n) {
        dry.left[n] += wetLeft[n];
        dry.right[n] += wetRight[n];
    }
    normalise(dry, 0.89f);
    return dry;
}

} // namespace sound
