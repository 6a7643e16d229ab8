// The throat sounds: zombie roars, the sighting snarl, the hero's deaths
// and the falling scream. All come from one source-filter voice: a buzzing
// glottis (a saw, with a subharmonic for the zombies' fry), a little
// breath, a random roughness, through three formant band-passes that glide
// from one vowel to another.
#include "Dsp.h"
#include "Effects.h"
#include "Tones.h"

#include <cmath>
#include <cstdint>

namespace sound {

namespace {

constexpr int rate = effectRate;

std::size_t at(double seconds) { return samplesFor(seconds, rate); }

struct Vowel {
    double f1, f2, f3;
};

constexpr Vowel ah{750, 1150, 2600};
constexpr Vowel oh{500, 850, 2500};
constexpr Vowel oo{350, 700, 2450};
constexpr Vowel eh{550, 1750, 2500};

struct Throat {
    double seconds;
    double attack, release;
    double startHz, peakHz, endHz, peakAt; // the pitch contour
    Vowel from, to;
    float fry;         // level of the octave-below subharmonic
    float breath;      // share of noise in the source
    float rasp;        // depth of the random amplitude roughness
    double jitter;     // random pitch wander, in semitones
    double vibratoHz;  // regular pitch wobble (0 for none)
    double tremoloHz;  // swells of loudness (0 for none)
    std::uint32_t seed;
};

double pitchAt(const Throat& v, double t)
{
    if (t < v.peakAt)
        return glide(t, v.peakAt, v.startHz, v.peakHz);
    return glide(t - v.peakAt, v.seconds - v.peakAt, v.peakHz, v.endHz);
}

Samples voice(const Throat& v)
{
    Noise noise(v.seed);
    Oscillator glottis(rate);
    Oscillator sub(rate);
    Oscillator vibrato(rate);
    Filter wander(rate);
    Filter roughness(rate);
    Filter f1(rate);
    Filter f2(rate);
    Filter f3(rate);
    Filter mouth(rate);
    return render(rate, v.seconds, [&](double t) {
        // Low-passed noise is quiet (about 0.016 and 0.04 rms at these
        // cutoffs); the factors bring both to a usable swing.
        const double drift = 40.0 * wander.low(noise.white(), 8) * v.jitter;
        const double wobble = v.vibratoHz > 0 ? 0.4 * vibrato.sine(v.vibratoHz) : 0.0;
        const double hz = pitchAt(v, t) * std::pow(2.0, (drift + wobble) / 12.0);
        const float source = glottis.saw(hz) + v.fry * sub.saw(hz / 2) + v.breath * noise.white();
        const float rough = 1.0f - v.rasp * std::fabs(15.0f * roughness.low(noise.white(), 50));
        const double mixTo = t / v.seconds;
        const Vowel now{glide(mixTo, 1, v.from.f1, v.to.f1), glide(mixTo, 1, v.from.f2, v.to.f2),
                        glide(mixTo, 1, v.from.f3, v.to.f3)};
        const float formants = f1.band(source, now.f1, 6) / 6 + 0.7f * f2.band(source, now.f2, 8) / 8 +
                               0.35f * f3.band(source, now.f3, 10) / 10;
        const float swell =
            v.tremoloHz > 0 ? static_cast<float>(0.65 + 0.35 * std::cos(2 * pi * v.tremoloHz * t)) : 1.0f;
        // Above the third formant a throat has little to give but hiss.
        return mouth.low(formants, 4000) * std::fmax(rough, 0.0f) * swell *
               gate(t, v.attack, v.seconds - v.release, v.release);
    });
}

Samples roar1()
{
    return voice({.seconds = 1.2, .attack = 0.08, .release = 0.4, .startHz = 85, .peakHz = 120, .endHz = 70,
                  .peakAt = 0.35, .from = oh, .to = ah, .fry = 0.6f, .breath = 0.3f, .rasp = 0.6f, .jitter = 0.8,
                  .vibratoHz = 0, .tremoloHz = 0, .seed = 201});
}

// Higher and wetter, closing to a gurgle.
Samples roar2()
{
    return voice({.seconds = 1.0, .attack = 0.05, .release = 0.35, .startHz = 110, .peakHz = 150, .endHz = 90,
                  .peakAt = 0.2, .from = ah, .to = oo, .fry = 0.5f, .breath = 0.5f, .rasp = 0.7f, .jitter = 1.0,
                  .vibratoHz = 0, .tremoloHz = 0, .seed = 202});
}

// A low moan in three swells.
Samples roar3()
{
    return voice({.seconds = 1.4, .attack = 0.1, .release = 0.45, .startHz = 75, .peakHz = 95, .endHz = 65,
                  .peakAt = 0.5, .from = oo, .to = ah, .fry = 0.7f, .breath = 0.25f, .rasp = 0.5f, .jitter = 0.6,
                  .vibratoHz = 0, .tremoloHz = 2.5, .seed = 203});
}

// The big one: deeper, longer, doubled by a second throat.
Samples roar4()
{
    Samples out = voice({.seconds = 1.8, .attack = 0.1, .release = 0.6, .startHz = 60, .peakHz = 110, .endHz = 55,
                         .peakAt = 0.5, .from = ah, .to = oh, .fry = 0.8f, .breath = 0.35f, .rasp = 0.8f,
                         .jitter = 1.0, .vibratoHz = 0, .tremoloHz = 0, .seed = 204});
    mix(out,
        voice({.seconds = 1.7, .attack = 0.15, .release = 0.6, .startHz = 45, .peakHz = 80, .endHz = 42,
               .peakAt = 0.55, .from = oh, .to = oo, .fry = 0.5f, .breath = 0.4f, .rasp = 0.6f, .jitter = 0.8,
               .vibratoHz = 0, .tremoloHz = 0, .seed = 205}),
        at(0.05), 0.7f);
    return out;
}

// A zombie has seen the hero: a horror stab of a minor second over a
// quick rising snarl.
Samples zombieSeesYou()
{
    Samples out = voice({.seconds = 0.6, .attack = 0.03, .release = 0.3, .startHz = 100, .peakHz = 190,
                         .endHz = 140, .peakAt = 0.25, .from = eh, .to = ah, .fry = 0.5f, .breath = 0.4f,
                         .rasp = 0.6f, .jitter = 0.8, .vibratoHz = 0, .tremoloHz = 0, .seed = 211});
    Oscillator a(rate);
    Oscillator b(rate);
    Filter bright(rate);
    mix(out,
        render(rate, 0.7,
               [&](double t) {
                   const float chord = a.saw(noteHz(76)) + b.saw(noteHz(77));
                   return bright.low(chord, 800 + 5000 * std::exp(-t / 0.08)) * hit(t, 0.004, 0.2);
               }),
        0, 0.35f);
    mix(out, click(rate, 0.01, 1500, 212), 0, 0.3f);
    return out;
}

// The body hitting the floor: a low thud and a short slap.
Samples fall(std::uint32_t seed)
{
    Samples out = thump(rate, 0.4, 110, 55, 0.03, 0.1);
    Noise noise(seed);
    Filter slap(rate);
    mix(out, render(rate, 0.2, [&](double t) { return slap.low(noise.white(), 500) * hit(t, 0.001, 0.04); }), 0,
        0.8f);
    return out;
}

// Caught: a short grunt and the fall.
Samples death1()
{
    Samples out = voice({.seconds = 0.4, .attack = 0.01, .release = 0.2, .startHz = 170, .peakHz = 180,
                         .endHz = 110, .peakAt = 0.05, .from = ah, .to = oh, .fry = 0.0f, .breath = 0.2f,
                         .rasp = 0.3f, .jitter = 0.4, .vibratoHz = 0, .tremoloHz = 0, .seed = 221});
    mix(out, fall(222), at(0.08), 0.9f);
    return out;
}

// A squelch and a long falling groan.
Samples death2()
{
    Noise noise(231);
    Filter squelch(rate);
    Samples out = render(rate, 0.25, [&](double t) {
        return squelch.band(noise.white(), 400 + 1100 * std::exp(-t / 0.04), 2) * hit(t, 0.002, 0.06);
    });
    mix(out, fall(232), 0, 0.7f);
    mix(out,
        voice({.seconds = 1.0, .attack = 0.05, .release = 0.5, .startHz = 140, .peakHz = 145, .endHz = 75,
               .peakAt = 0.1, .from = oh, .to = oo, .fry = 0.2f, .breath = 0.2f, .rasp = 0.4f, .jitter = 0.5,
               .vibratoHz = 0, .tremoloHz = 0, .seed = 233}),
        at(0.1), 0.9f);
    return out;
}

// A scream falling away: the pitch drops, the voice grows duller and
// quieter with distance.
Samples screamFall()
{
    Samples out = voice({.seconds = 2.2, .attack = 0.05, .release = 0.8, .startHz = 880, .peakHz = 900,
                         .endHz = 240, .peakAt = 0.15, .from = Vowel{900, 1300, 2900}, .to = eh, .fry = 0.0f,
                         .breath = 0.15f, .rasp = 0.1f, .jitter = 0.3, .vibratoHz = 6.5, .tremoloHz = 0,
                         .seed = 241});
    Filter distance(rate);
    for (std::size_t n = 0; n < out.size(); ++n) {
        const double t = static_cast<double>(n) / rate;
        out[n] = distance.low(out[n], 6000 * std::exp(-t / 1.1) + 900) * static_cast<float>(std::exp(-t / 1.2));
    }
    return out;
}

} // namespace

std::vector<Effect> voiceEffects()
{
    return {
        {"z_roar1", roar1, 0.85f, false},        {"z_roar2", roar2, 0.85f, false},
        {"z_roar3", roar3, 0.85f, false},        {"z_roar4", roar4, 0.9f, false},
        {"zombie_sees_you", zombieSeesYou, 0.85f, false},
        {"death1", death1, 0.85f, false},        {"death2", death2, 0.85f, false},
        {"scream_fall", screamFall, 0.85f, false},
    };
}

} // namespace sound
