// Shared figures of the menu and story pictures.
#include "art/Figures.h"

#include "art/Palette.h"

#include <cmath>

namespace art {

using namespace palette;

// Paints figures straight onto the caller's context, back parts first so that later shapes cover
// them. Skyline, figure and dynamite take their place and size from arguments, while the
// helicopter has fixed coordinates and is moved or scaled through the context's matrix. The
// skyline also advances the caller's noise source, so what is drawn from it later depends on the
// buildings.
void skyline(cairo_t* cr, double width, double groundY, Rng& rng)
{
    double x = 0;
    while (x < width) {
        const double w = rng.between(40, 90), h = rng.between(60, 230);
        const double top = groundY - h;
        cairo_rectangle(cr, x, top, w, h);
        fill(cr, hex(0x171a2e));
        for (double wy = top + 8; wy < groundY - 8; wy += 14)
            for (double wx = x + 6; wx < x + w - 8; wx += 12)
                if (rng.uniform() < 0.25) {
                    cairo_rectangle(cr, wx, wy, 5, 7);
                    fill(cr, rng.uniform() < 0.8 ? hex(0xe8c86a, 0.8) : hex(0x9fd0ff, 0.7));
                }
        x += w + rng.between(2, 12);
    }
}

void helicopter(cairo_t* cr, double turn)
{
    const Colour body = hex(0xc8322b);
    // The wide ink line under a narrower grey one leaves a 1.5 outline on both sides.
    line(cr, 70, 104, 150, 104, ink, 6);
    line(cr, 70, 104, 150, 104, hex(0x8a8f9c), 3);
    line(cr, 85, 90, 80, 104, ink, 4);
    line(cr, 135, 90, 140, 104, ink, 4);
    cairo_move_to(cr, 140, 52);
    cairo_line_to(cr, 226, 44);
    cairo_line_to(cr, 226, 54);
    cairo_line_to(cr, 140, 72);
    cairo_close_path(cr);
    fillAndStroke(cr, body, ink, 3);
    cairo_move_to(cr, 214, 46);
    cairo_line_to(cr, 228, 22);
    cairo_line_to(cr, 234, 22);
    cairo_line_to(cr, 228, 50);
    cairo_close_path(cr);
    fillAndStroke(cr, body, ink, 2.5);
    // The tail blade turns at twice the rotor's rate, so it too is back in place after half a turn
    // of the rotor.
    const double tail = std::cos(turn * 2);
    line(cr, 228, 38 - 12 * tail, 228, 38 + 12 * tail, ink, 3);
    ellipse(cr, 105, 64, 64, 30);
    fillAndStroke(cr, body, ink, 3);
    cairo_rectangle(cr, 60, 66, 110, 7);
    fill(cr, white);
    ellipse(cr, 68, 58, 28, 20);
    fillAndStroke(cr, hex(0x9fd6f0), ink, 3);
    ellipse(cr, 62, 52, 10, 6);
    fill(cr, withAlpha(white, 0.5));
    cairo_rectangle(cr, 100, 22, 10, 12);
    fillAndStroke(cr, hex(0x3b3f48), ink, 2);
    // The rotor seen edge-on: two blades, so half a turn brings it back.
    ellipse(cr, 105, 22, 112, 5);
    fill(cr, hex(0x000000, 0.12));
    // The blade's length as seen from the side: 110 at turn 0, 55 at 60° and almost nothing at
    // 90°, where only the small tilt remains. The angle is in radians.
    const double reach = 110 * std::cos(turn);
    line(cr, 105 - reach, 22 - 3 * std::sin(turn), 105 + reach, 22 + 3 * std::sin(turn), ink, 4);
    ellipse(cr, 105, 22, 5, 4);
    fill(cr, ink);
}

void figure(cairo_t* cr, double x, double groundY, double height, Colour body, Colour head, bool zombie)
{
    // The body is laid out in tenths of the height: hips at 4, shoulders near 7, and a head
    // centred at 8.8 with radius 1.2, so its top is exactly at 10.
    const double u = height / 10;
    line(cr, x, groundY - 4 * u, x - 1.5 * u, groundY, body, 1.4 * u);
    line(cr, x, groundY - 4 * u, x + 1.5 * u, groundY, body, 1.4 * u);
    line(cr, x, groundY - 4 * u, x, groundY - 7.5 * u, body, 2 * u);
    if (zombie) {
        // A zombie holds both arms out towards larger x; to face the other way, the context has to
        // be mirrored.
        line(cr, x, groundY - 7 * u, x + 3 * u, groundY - 6.8 * u, body, 1.1 * u);
        line(cr, x, groundY - 6.5 * u, x + 3 * u, groundY - 6.2 * u, body, 1.1 * u);
    } else {
        line(cr, x, groundY - 7 * u, x - 2 * u, groundY - 4.5 * u, body, 1.1 * u);
        line(cr, x, groundY - 7 * u, x + 2 * u, groundY - 4.5 * u, body, 1.1 * u);
    }
    ellipse(cr, x, groundY - 8.8 * u, 1.2 * u, 1.2 * u);
    fill(cr, head);
}

void dynamite(cairo_t* cr, double x, double y, double w, double h, Colour stick)
{
    // Three sticks share the width without gaps, and the band drawn last runs 1 past them on each
    // side.
    const double sw = w / 3;
    for (int i = 0; i < 3; ++i) {
        roundedRect(cr, x + i * sw, y, sw, h, sw / 2.5);
        fillAndStroke(cr, stick, ink, 1.5);
        line(cr, x + i * sw + sw * 0.3, y + 3, x + i * sw + sw * 0.3, y + h - 3, withAlpha(white, 0.25), 1.5);
    }
    cairo_rectangle(cr, x - 1, y + h * 0.55, w + 2, 4);
    fillAndStroke(cr, hex(0x3b3b3b), ink, 1);
}

} // namespace art
