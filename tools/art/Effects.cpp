// Short-lived effects: the blood stain left on the floor, the splash of a
// death (frames 001..010) and the z-mine's explosion (frames 01..10). The
// game turns and mirrors blood at random, so it is drawn without an up.
#include "art/Draw.h"
#include "art/Families.h"
#include "art/Pack.h"
#include "art/Palette.h"

#include <cmath>

namespace art {
namespace {

using namespace palette;

// Draws a single stain and two animations of ten frames, each picture handed to the pack as a
// callback. A frame is computed from its progress t alone, not from the frame before it. Each
// drawing function starts a noise source of its own from a fixed seed, so repeated runs give the
// same picture.
constexpr int effectFrames = 10;

void stain(cairo_t* cr, double w, double h)
{
    Rng rng(7);
    const double cx = w / 2, cy = h / 2;
    cairo_new_path(cr);
    for (int i = 0; i <= 16; ++i) {
        const double a = 2 * pi * i / 16, r = rng.between(0.62, 1.0);
        const double x = cx + std::cos(a) * (w / 2 - 8) * r, y = cy + std::sin(a) * (h / 2 - 8) * r;
        i == 0 ? cairo_move_to(cr, x, y) : cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
    fill(cr, withAlpha(blood, 0.9));
    for (int i = 0; i < 7; ++i) {
        const double a = rng.between(0, 2 * pi), d = rng.between(0.75, 0.95);
        // The blob reaches at most 17 of the 25 pixels to the side and 13 of 21 up or down, so
        // drops centred from 0.75 outwards sit beyond its edge.
        ellipse(cr, cx + std::cos(a) * w / 2 * d, cy + std::sin(a) * h / 2 * d, 2.2, 2.2);
        fill(cr, withAlpha(blood, 0.9));
    }
    ellipse(cr, cx - 3, cy - 3, w / 6, h / 7);
    fill(cr, withAlpha(bloodDark, 0.6));
}

// t runs 0 .. 1 over the splash: droplets fly out, shrink and fade.
void splash(cairo_t* cr, double size, double t)
{
    // Every frame restarts this seed and takes three numbers per droplet, so droplet i keeps its
    // direction and speed and the frames join into one movement.
    Rng rng(11);
    const double c = size / 2;
    for (int i = 0; i < 18; ++i) {
        const double a = rng.between(0, 2 * pi), speed = rng.between(0.45, 1.0);
        // The square root makes droplets start fast and slow down: at t = 0.25 they have gone half
        // their way.
        const double d = (c - 6) * speed * std::sqrt(t), r = rng.between(2.5, 5) * (1.1 - 0.7 * t);
        ellipse(cr, c + std::cos(a) * d, c + std::sin(a) * d, r, r);
        fill(cr, withAlpha(i % 3 ? blood : bloodDark, 1.0 - 0.6 * t * t));
    }
    if (t < 0.5) {
        ellipse(cr, c, c, 9 * (1 - t), 9 * (1 - t));
        fill(cr, withAlpha(blood, 1 - t));
    }
}

// t runs 0 .. 1: a flash and a fireball, then smoke that spreads and thins.
void explosion(cairo_t* cr, double size, double t)
{
    Rng rng(23);
    const double c = size / 2;
    // Smoke starts with frame 3, where t is 2/9, and is painted first so that fire and flash lie
    // over it. Its alpha falls to zero by frame 10.
    if (t > 0.2) {
        const double k = (t - 0.2) / 0.8;
        for (int i = 0; i < 9; ++i) {
            const double a = rng.between(0, 2 * pi), d = c * 0.5 * k * rng.between(0.5, 1.0);
            const double r = c * (0.3 + 0.35 * k) * rng.between(0.7, 1.0);
            radialGlow(cr, c + std::cos(a) * d, c + std::sin(a) * d, r, hex(0x505056, 0.8 * (1 - k)),
                       hex(0x505056, 0));
        }
    }
    // The fireball lasts through frame 7 (t = 6/9); k stretches its own life to 0 .. 1.
    if (t < 0.75) {
        const double k = t / 0.75, r = c * (0.55 + 0.4 * k);
        for (int i = 0; i < 6; ++i) {
            const double a = rng.between(0, 2 * pi), d = c * 0.25 * k;
            radialGlow(cr, c + std::cos(a) * d, c + std::sin(a) * d, r * 0.7, hex(0xff8a1a, 1 - k),
                       hex(0xff3a0a, 0));
        }
        radialGlow(cr, c, c, r * 0.6, hex(0xffe680, 1 - k * 0.8), hex(0xffb030, 0));
    }
    if (t < 0.3) radialGlow(cr, c, c, c * (0.4 + t), hex(0xffffff, 1 - t / 0.3), hex(0xfff0b0, 0));
    for (int i = 0; i < 12; ++i) {
        const double a = rng.between(0, 2 * pi), d = c * 0.95 * std::sqrt(t) * rng.between(0.6, 1.0);
        ellipse(cr, c + std::cos(a) * d, c + std::sin(a) * d, 2.2, 2.2);
        fill(cr, withAlpha(i % 3 ? hex(0xffc040) : goo, 1 - t));
    }
}

} // namespace

void addEffects(Pack& pack)
{
    pack.frame("bloody_droplet.png", 50, 42, [](cairo_t* cr) { stain(cr, 50, 42); });
    for (int i = 1; i <= effectFrames; ++i) {
        // Dividing by one less than the frame count makes frame 1 exactly 0 and frame 10 exactly
        // 1.
        const double t = static_cast<double>(i - 1) / (effectFrames - 1);
        pack.frame(numbered("bloodsplash_%03d.png", i), 72, 72, [t](cairo_t* cr) { splash(cr, 72, t); });
        pack.frame(numbered("zombie_boom_%02d.png", i), 100, 100, [t](cairo_t* cr) { explosion(cr, 100, t); });
    }
}

} // namespace art
