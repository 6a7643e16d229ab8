// The mechanical effects: doors, switches, clocks, mines, the explosion,
// the menu tap and the helicopter. Each has its own noise seed, so no two
// share a texture. The helicopter is a loop: its chops and tones repeat a
// whole number of times per loop, and its filtered noise is run round the
// loop, so it can be played end to start without a seam.
#include "Dsp.h"
#include "Effects.h"
#include "Tones.h"

#include <cmath>

namespace sound {

namespace {

constexpr int rate = effectRate;

std::size_t at(double seconds) { return samplesFor(seconds, rate); }

// An electronic arming blip: it repeats every 0.6 s, so it is short and bright.
Samples bombTimer()
{
    Oscillator tone(rate);
    Oscillator body(rate);
    Filter soften(rate);
    Samples out = render(rate, 0.14, [&](double t) {
        const float beep = 0.5f * tone.square(1975.5, 0.3) * hit(t, 0.002, 0.03);
        const float low = 0.5f * body.sine(987.8) * hit(t, 0.002, 0.04);
        return soften.low(beep + low, 5500);
    });
    mix(out, click(rate, 0.0015, 3000, 11), 0, 0.4f);
    return out;
}

// A clock's tick: two close wooden modes and the knock of the escapement.
Samples timerTick()
{
    Samples out = ring(rate, 0.09, {{1850, 1.0f, 0.014}, {2630, 0.4f, 0.008}, {4100, 0.3f, 0.005}});
    mix(out, click(rate, 0.0012, 2000, 12), 0, 0.5f);
    return out;
}

// The menu tap: a soft, quickly falling pop.
Samples tap()
{
    Oscillator tone(rate);
    Samples out = render(rate, 0.07, [&](double t) {
        const double hz = 700 + 800 * std::exp(-t / 0.008);
        return tone.sine(hz) * hit(t, 0.001, 0.012);
    });
    mix(out, click(rate, 0.0008, 3500, 13), 0, 0.25f);
    return out;
}

// A glassy two-note rise, the second a fourth above the first.
Samples pickup()
{
    const auto chime = [](double hz) {
        return ring(rate, 0.6, {{hz, 1.0f, 0.12}, {hz * 2, 0.3f, 0.06}, {hz * 3.01, 0.12f, 0.04}}, 0.002);
    };
    Samples out;
    mix(out, chime(987.8), 0, 0.8f);
    mix(out, chime(1318.5), at(0.07), 1.0f);
    return out;
}

// A floor switch: the click down, the clack of the contact, and a small
// servo whirr of whatever it sets going.
Samples trigger()
{
    Samples out = ring(rate, 0.12, {{420, 1.0f, 0.03}, {1130, 0.6f, 0.015}, {2600, 0.3f, 0.008}});
    mix(out, click(rate, 0.002, 2500, 14), 0, 0.6f);
    mix(out, thump(rate, 0.15, 160, 110, 0.02, 0.05), 0, 0.6f);
    mix(out, ring(rate, 0.06, {{760, 0.7f, 0.012}, {1900, 0.4f, 0.006}}), at(0.07), 0.6f);
    mix(out, click(rate, 0.0015, 3000, 15), at(0.07), 0.4f);
    Oscillator motor(rate);
    Filter muffle(rate);
    mix(out,
        render(rate, 0.3,
               [&](double t) {
                   const double hz = glide(t, 0.3, 180, 240);
                   return muffle.low(motor.saw(hz), 900) * gate(t, 0.04, 0.2, 0.1);
               }),
        at(0.1), 0.12f);
    return out;
}

// A sliding door's roll: band-passed noise whose pitch follows the speed,
// dulled so it rumbles rather than hisses, and shaken by the wheels.
Samples slide(double seconds, double fromHz, double toHz, std::uint32_t seed)
{
    Noise noise(seed);
    Filter roll(rate);
    Filter dull(rate);
    Filter rumble(rate);
    Oscillator wheels(rate);
    return render(rate, seconds, [&](double t) {
        const double hz = glide(t, seconds, fromHz, toHz);
        const float hiss = dull.low(roll.band(noise.white(), hz, 1.5), hz * 2);
        const float low = rumble.low(noise.white(), 160);
        const float shake = 1.0f + 0.35f * wheels.sine(hz / 40);
        return (0.7f * hiss + 1.2f * low) * shake * gate(t, seconds * 0.2, seconds * 0.7, seconds * 0.3);
    });
}

// The latch lets go with a clunk, the door rolls open and bumps its stop.
Samples doorOpen()
{
    Samples out = ring(rate, 0.2, {{180, 0.8f, 0.06}, {470, 0.6f, 0.04}, {1100, 0.3f, 0.02}});
    mix(out, thump(rate, 0.2, 120, 70, 0.02, 0.06), 0, 0.8f);
    mix(out, click(rate, 0.002, 1500, 21), 0, 0.4f);
    mix(out, slide(0.65, 350, 900, 22), at(0.06), 0.9f);
    mix(out, thump(rate, 0.2, 90, 60, 0.02, 0.05), at(0.7), 0.5f);
    mix(out, ring(rate, 0.2, {{240, 0.4f, 0.05}, {610, 0.2f, 0.03}}), at(0.7), 0.5f);
    return out;
}

// A short roll shut, then the slam: a low thud, a burst of air and the
// ring of the steel panel.
Samples doorClose()
{
    Samples out = slide(0.32, 900, 400, 31);
    const std::size_t slam = at(0.3);
    mix(out, thump(rate, 0.5, 95, 52, 0.03, 0.12), slam, 1.0f);
    Noise noise(32);
    Filter air(rate);
    mix(out, render(rate, 0.3, [&](double t) { return air.low(noise.white(), 700) * hit(t, 0.001, 0.05); }), slam,
        0.8f);
    mix(out, ring(rate, 0.7, {{160, 0.5f, 0.25}, {395, 0.4f, 0.18}, {870, 0.25f, 0.1}, {1730, 0.1f, 0.05}}), slam,
        0.6f);
    return out;
}

// A lattice gate: a run of thin-bar clanks as it folds, a squeaking hinge
// under them, and a last clang as it locks.
Samples latticeDoor()
{
    struct Clank {
        double time, hz;
        float level;
    };
    // The free-bar mode ratios 1, 2.76, 5.40, 8.93 make it sound like rods, not bells.
    const auto bar = [](double hz, double tau) {
        return ring(rate, tau * 5, {{hz, 1.0f, tau}, {hz * 2.76, 0.5f, tau * 0.7}, {hz * 5.40, 0.3f, tau * 0.5},
                                    {hz * 8.93, 0.12f, tau * 0.3}});
    };
    const Clank clanks[] = {{0.00, 1180, 0.8f}, {0.06, 960, 0.5f},  {0.11, 1270, 0.6f}, {0.19, 1040, 0.45f},
                            {0.24, 1150, 0.55f}, {0.33, 990, 0.4f}, {0.41, 1210, 0.5f}, {0.52, 1080, 0.35f}};
    Samples out;
    for (const Clank& clank : clanks) {
        mix(out, bar(clank.hz, 0.05), at(clank.time), clank.level);
        mix(out, click(rate, 0.001, 2500, static_cast<std::uint32_t>(clank.hz)), at(clank.time), clank.level * 0.3f);
    }
    Oscillator hinge(rate);
    Oscillator wobble(rate);
    Filter squeak(rate);
    mix(out,
        render(rate, 0.5,
               [&](double t) {
                   const double hz = glide(t, 0.5, 620, 760) + 25 * wobble.sine(7);
                   return squeak.band(hinge.saw(hz), 1500, 3) * gate(t, 0.08, 0.32, 0.1);
               }),
        at(0.04), 0.1f);
    mix(out, bar(720, 0.18), at(0.62), 1.0f);
    mix(out, thump(rate, 0.25, 130, 80, 0.02, 0.06), at(0.62), 0.6f);
    return out;
}

// A mine set down: a metal clunk on the floor, then two rising arming beeps.
Samples dropBomb()
{
    Samples out = ring(rate, 0.2, {{230, 0.6f, 0.08}, {610, 0.5f, 0.05}, {1450, 0.3f, 0.03}});
    mix(out, thump(rate, 0.2, 140, 95, 0.02, 0.06), 0, 0.9f);
    mix(out, click(rate, 0.0015, 2000, 41), 0, 0.5f);
    const auto beep = [](double hz) {
        Oscillator tone(rate);
        Filter soften(rate);
        return render(rate, 0.15, [&](double t) { return soften.low(tone.square(hz), 4000) * hit(t, 0.002, 0.025); });
    };
    mix(out, beep(1318.5), at(0.17), 0.35f);
    mix(out, beep(1760.0), at(0.27), 0.35f);
    return out;
}

// A crack, a body of noise whose brightness collapses, a sub-bass boom, a
// rumbling tail and sparse debris; a soft saturation gives it weight.
Samples explosion()
{
    Noise noise(51);
    Noise rumbleNoise(52);
    Noise debrisNoise(53);
    Oscillator boom(rate);
    Filter body(rate);
    Filter rumble(rate);
    Filter debris(rate);
    Samples out = render(rate, 2.0, [&](double t) {
        const float crack = noise.white() * hit(t, 0.0005, 0.012);
        const float burst = body.low(noise.white(), 150 + 3800 * std::exp(-t / 0.18), 0.8) * hit(t, 0.003, 0.45);
        const float sub = boom.sine(35 + 60 * std::exp(-t / 0.08)) * hit(t, 0.004, 0.4);
        const float tail = rumble.low(rumbleNoise.white(), 180) * hit(t, 0.05, 0.7);
        // Debris: rare impulses, rarer as the blast dies, ringing a little.
        const float chance = 0.004f * static_cast<float>(std::exp(-t / 0.5));
        const float impulse = debrisNoise.unit() < chance ? debrisNoise.white() : 0.0f;
        const float grit = debris.band(impulse, 2200, 4);
        const float sum = 0.5f * crack + 0.9f * burst + 1.0f * sub + 2.5f * tail + 0.5f * grit;
        return std::tanh(1.5f * sum) * (1.0f - smoothStep(t - 1.5, 0.5));
    });
    return out;
}

// The countdown whoosh: air swept up and back down, and a faint rising zip.
Samples timer()
{
    const double seconds = 0.8;
    Noise noise(61);
    Filter sweep(rate);
    Filter air(rate);
    Oscillator zip(rate);
    return render(rate, seconds, [&](double t) {
        const double cutoff = t < 0.45 ? glide(t, 0.45, 400, 3500) : glide(t - 0.45, 0.35, 3500, 1500);
        const double swell = std::sin(pi * t / seconds);
        const float whoosh = sweep.band(noise.white(), cutoff, 1.5) + 0.2f * air.high(noise.white(), 5000);
        const float tone = 0.08f * zip.sine(glide(t, seconds, 880, 1760));
        return static_cast<float>(swell * swell) * (whoosh + tone);
    });
}

// The helicopter: two seconds holding 28 blade chops (14 per second), the
// turbine whine, the tail rotor's buzz and the engine's rumble. Every
// frequency completes whole cycles in the loop.
Samples helicopter()
{
    const std::size_t length = at(2.0);
    const int chops = 28;
    Samples loop(length, 0.0f);
    for (int k = 0; k < chops; ++k) {
        Noise noise(100 + static_cast<std::uint32_t>(k));
        Filter air(rate);
        Oscillator thud(rate);
        const Samples chop = render(rate, 0.09, [&](double t) {
            const float whump = air.low(noise.white(), 500 + 900 * std::exp(-t / 0.01)) * hit(t, 0.002, 0.018);
            return whump + 0.7f * thud.sine(75 - 200 * t) * hit(t, 0.002, 0.025);
        });
        // Two blades, one a little heavier: the chop alternates in weight.
        mixLooped(loop, chop, length * k / chops, k % 2 == 0 ? 1.0f : 0.8f);
    }

    Noise engine(120);
    Filter rumble(rate);
    Samples bed(length);
    for (float& sample : bed)
        sample = engine.white();
    processLooped(bed, [&](float in) { return rumble.low(in, 250); });

    Oscillator tail(rate);
    Filter buzz(rate);
    Samples rotor(length);
    for (float& sample : rotor)
        sample = tail.square(56);
    processLooped(rotor, [&](float in) { return buzz.low(in, 300); });

    for (std::size_t n = 0; n < length; ++n) {
        const double t = static_cast<double>(n) / rate;
        const double whine = std::sin(2 * pi * 1150 * t) + 0.3 * std::sin(2 * pi * 2300 * t);
        const double pulse = 1 + 0.3 * std::sin(2 * pi * 14 * t);
        loop[n] += static_cast<float>(0.03 * whine * pulse) + 0.6f * bed[n] + 0.15f * rotor[n];
    }
    return loop;
}

} // namespace

// The explosion is broadband noise, whose peaks the lossy codec raises the
// most (by about a seventh): its level leaves room for that.
std::vector<Effect> machineEffects()
{
    return {
        {"bomb_timer", bombTimer, 0.6f, false},     {"door_close", doorClose, 0.9f, false},
        {"door_open", doorOpen, 0.8f, false},       {"explosion", explosion, 0.8f, false},
        {"lattice_door", latticeDoor, 0.8f, false}, {"pickup", pickup, 0.7f, false},
        {"timer_tick", timerTick, 0.6f, false},     {"trigger", trigger, 0.7f, false},
        {"drop_bomb", dropBomb, 0.75f, false},      {"timer", timer, 0.6f, false},
        {"tap", tap, 0.5f, false},                  {"helicopter", helicopter, 0.7f, true},
    };
}

} // namespace sound
