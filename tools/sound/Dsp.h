// Signal building blocks for the generated sounds: a seeded noise source,
// band-limited oscillators, a state-variable filter and smooth envelopes.
// Every block is a pure function of its parameters and seed, so the
// generator writes the same samples on every run (another C library's sin
// or exp may round a last bit differently, so not on every machine).
#pragma once

#include <cstdint>

namespace sound {

inline constexpr double pi = 3.14159265358979323846;

// Equal-tempered pitch of a MIDI note number (69 is A4, 440 Hz).
double noteHz(double midi);

// xorshift32: the only source of randomness, always from a fixed seed.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed ? seed : 0x9e3779b9u) {}
    // Uniform in [-1, 1).
    float white();
    // Uniform in [0, 1).
    float unit();

private:
    std::uint32_t state_;
};

// A phase in [0, 1) that each call advances by frequency / rate; the
// saw and square are polyBLEP-corrected so high notes do not alias.
class Oscillator {
public:
    explicit Oscillator(double rate, double phase = 0) : rate_(rate), phase_(phase) {}
    float sine(double hz);
    float saw(double hz);
    float square(double hz, double width = 0.5);
    float triangle(double hz);

private:
    // The phase before the step, and the step itself.
    double advance(double hz, double& step);

    double rate_;
    double phase_;
};

// Zero-delay-feedback state-variable filter: stable for any cutoff up to
// just below half the rate, so cutoffs may sweep every sample.
class Filter {
public:
    struct Out {
        float low, band, high;
    };
    explicit Filter(double rate) : rate_(rate) {}
    // `q` 0.5 is soft, 0.707 flat, higher rings.
    Out process(float in, double cutoffHz, double q = 0.707);
    float low(float in, double cutoffHz, double q = 0.707) { return process(in, cutoffHz, q).low; }
    float band(float in, double cutoffHz, double q = 0.707) { return process(in, cutoffHz, q).band; }
    float high(float in, double cutoffHz, double q = 0.707) { return process(in, cutoffHz, q).high; }

private:
    double rate_;
    // Coefficients for the last cutoff and q: most filters hold still, and
    // the tangent is the dearest part of a sample.
    double cutoff_ = -1;
    double q_ = -1;
    double a1_ = 0, a2_ = 0, a3_ = 0, k_ = 0;
    double ic1_ = 0;
    double ic2_ = 0;
};

// Envelopes of time t in seconds; all start at 0 and never jump.
// Rises over `attack`, then decays with time constant `tau`.
float hit(double t, double attack, double tau);
// Rises over `attack`, holds until `length`, falls to 0 over `release`.
float gate(double t, double attack, double length, double release);
// Raised-cosine step from 0 at t = 0 to 1 at t = width.
float smoothStep(double t, double width);
// Linear interpolation from a to b as t goes from 0 to span, clamped.
double glide(double t, double span, double a, double b);

} // namespace sound
