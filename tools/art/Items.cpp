// What lies on the floor and what the HUD counts: keys, the pass card,
// z-mines (lying, and dropped: two ticking frames), the respawn goo, and
// their lit and unlit HUD icons.
//
// Floor items stand like characters (40 × 64, resting on row 60 with a
// shadow), because the game places them at character height. A dropped
// mine's blink is put by the game 5 left of and 18 above the mine frame's
// centre, so the mine's lamp is drawn exactly there: (15, 14) top down.
#include "art/Draw.h"
#include "art/Families.h"
#include "art/Figures.h"
#include "art/Pack.h"
#include "art/Palette.h"
#include "art/Widgets.h"

#include <cmath>

namespace art {
namespace {

using namespace palette;

constexpr int itemWidth = 40, itemHeight = 64;
constexpr double lampX = 15, lampY = 14;

void floorShadow(cairo_t* cr, double width)
{
    ellipse(cr, 20, 59, width / 2, 3.5);
    fill(cr, hex(0x000000, 0.25));
}

// A key, its ring at (cx, cy), pointing down; `scale` 1 is the floor key.
void key(cairo_t* cr, double cx, double cy, double scale, Colour body, Colour line)
{
    const double u = scale;
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, 6 * u, 0, 2 * pi);
    cairo_new_sub_path(cr);
    cairo_arc_negative(cr, cx, cy, 2.8 * u, 2 * pi, 0);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    fillAndStroke(cr, body, line, 1.5 * u);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_rectangle(cr, cx - 2 * u, cy + 5.5 * u, 4 * u, 15 * u);
    cairo_rectangle(cr, cx + 2 * u, cy + 14 * u, 4 * u, 2.5 * u);
    cairo_rectangle(cr, cx + 2 * u, cy + 18 * u, 3 * u, 2.5 * u);
    fillAndStroke(cr, body, line, 1.5 * u);
}

void card(cairo_t* cr, double cx, double cy, double w, double h, Colour body, Colour stripe)
{
    roundedRect(cr, cx - w / 2, cy - h / 2, w, h, 3);
    fillAndStroke(cr, body, ink, 1.8);
    cairo_rectangle(cr, cx - w / 2, cy - h / 2 + h * 0.22, w, h * 0.2);
    fill(cr, stripe);
    roundedRect(cr, cx - w / 2 + 4, cy + h * 0.05, w * 0.25, h * 0.28, 1);
    fillAndStroke(cr, gold, ink, 1);
}

// A z-mine: dynamite with a timer box and the blink lamp on its antenna.
void mine(cairo_t* cr, bool armed, bool tock)
{
    floorShadow(cr, 28);
    dynamite(cr, 10, 30, 20, 28, hex(0xc8322b));
    roundedRect(cr, 11, 21, 18, 10, 2);
    fillAndStroke(cr, hex(0x2b2e35), ink, 1.5);
    roundedRect(cr, 13.5, 23, 13, 6, 1);
    fill(cr, armed ? hex(0x1d3a1d) : hex(0x15161a));
    if (armed) text(cr, tock ? "0:5" : "0:4", 20, 26, {5.5, screenGreen, {}, 0, true});
    line(cr, lampX + 1, 21, lampX, lampY + 2, ink, 1.5);
    ellipse(cr, lampX, lampY, 3, 3);
    fillAndStroke(cr, armed && tock ? hex(0xff5a4a) : hex(0x7a2620), ink, 1.2);
}

void respawnGoo(cairo_t* cr)
{
    Rng rng(31);
    ellipse(cr, 20, 22, 16, 12);
    fillAndStroke(cr, withAlpha(goo, 0.85), hex(0x2f5a1f), 1.8);
    for (int i = 0; i < 5; ++i) {
        const double a = rng.between(0, 2 * pi);
        ellipse(cr, 20 + 17 * std::cos(a), 22 + 13 * std::sin(a), 2.5, 2);
        fill(cr, withAlpha(goo, 0.85));
    }
    for (int i = 0; i < 4; ++i) {
        ellipse(cr, rng.between(11, 29), rng.between(16, 28), 2.4, 2.4);
        stroke(cr, withAlpha(white, 0.6), 1);
    }
}

void blink(cairo_t* cr) { radialGlow(cr, 8, 8, 8, hex(0xff6a50, 1.0), hex(0xff2000, 0)); }

void mineButton(cairo_t* cr, bool on)
{
    roundButton(cr, 20, 20, 40, on ? hex(0x3d4250) : hex(0x30333b));
    dynamite(cr, 11, 11, 18, 19, on ? hex(0xd8433b) : buttonOff);
}

} // namespace

void addItems(Pack& pack)
{
    pack.frame("key.png", itemWidth, itemHeight, [](cairo_t* cr) {
        floorShadow(cr, 18);
        key(cr, 20, 28, 1.1, gold, ink);
    });
    pack.frame("pass.png", itemWidth, itemHeight, [](cairo_t* cr) {
        floorShadow(cr, 26);
        cairo_save(cr);
        cairo_translate(cr, 20, 40);
        cairo_rotate(cr, -0.2);
        card(cr, 0, 0, 28, 19, hex(0x3f8fd8), white);
        cairo_restore(cr);
    });
    pack.frame("bomb_midle.png", itemWidth, itemHeight, [](cairo_t* cr) { mine(cr, false, false); });
    pack.frame("bomb_midle_on1.png", itemWidth, itemHeight, [](cairo_t* cr) { mine(cr, true, false); });
    pack.frame("bomb_midle_on2.png", itemWidth, itemHeight, [](cairo_t* cr) { mine(cr, true, true); });
    pack.frame("bomb_blink.png", 16, 16, blink);
    pack.frame("zombie_droplet.png", 40, 40, respawnGoo);

    // HUD icons: lit when held, dark outlines of the same shape when not.
    pack.frame("key_on.png", 24, 36, [](cairo_t* cr) { key(cr, 12, 8, 1.1, gold, ink); });
    pack.frame("key_out.png", 24, 36, [](cairo_t* cr) { key(cr, 12, 8, 1.1, hex(0x3a3d45), hex(0x8a8f9c)); });
    pack.frame("pass_on.png", 40, 30, [](cairo_t* cr) { card(cr, 20, 15, 34, 24, hex(0x3f8fd8), white); });
    pack.frame("pass_out.png", 40, 30, [](cairo_t* cr) { card(cr, 20, 15, 34, 24, hex(0x3a3d45), hex(0x5a5f6b)); });
    // The mine button hangs 7 below the HUD row, so it is the icon that sets the bar's height.
    pack.frame("tnt_on.png", 40, 40, [](cairo_t* cr) { mineButton(cr, true); });
    pack.frame("tnt_out.png", 40, 40, [](cairo_t* cr) { mineButton(cr, false); });
}

} // namespace art
