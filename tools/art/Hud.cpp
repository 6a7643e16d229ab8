// The play-time overlays: the HUD bar with its timer field and pause
// button, the game-over and next-floor screens with their buttons, and the
// tutorial's mask, spotlight hole and play button.
//
// The bar spans the widest screen (768) and is 160 high, the band above
// the maze on every screen height: the game stands it on the screen's top
// edge and puts the HUD row 52 below the bar's centre, so the icons (± 25
// around that row) sit in the bar's lower part, painted as the instrument
// strip. Its last 10 rows are a soft lip over the maze's outer wall.
// Positions fixed to the bar's centre
// (floor caption − 210, number − 167, "EXIT" − 59, timer + 24) get painted
// seats; the keys and mine button follow the screen's right edge and sit on
// a long strip that fits both 640- and 768-wide screens.
#include "art/Draw.h"
#include "art/Families.h"
#include "art/Pack.h"
#include "art/Palette.h"
#include "art/Widgets.h"

namespace art {
namespace {

using namespace palette;

constexpr int screenWidth = 768, screenHeight = 1136;
constexpr int barHeight = 160, barOpaque = 150;

void hudBar(cairo_t* cr)
{
    const double row = barHeight / 2.0 + 52; // the HUD row, top down
    verticalGradient(cr, 0, 0, screenWidth, barOpaque, hex(0x1b1e26), hex(0x3a404d));
    verticalGradient(cr, 0, barOpaque, screenWidth, barHeight - barOpaque, hex(0x000000, 0.55), hex(0x000000, 0));
    line(cr, 0, barOpaque - 1.5, screenWidth, barOpaque - 1.5, ink, 3);
    line(cr, 0, row - 30, screenWidth, row - 30, hex(0xffffff, 0.12), 2);
    for (double x = 24; x < screenWidth; x += 48) {
        ellipse(cr, x, row - 38, 2.5, 2.5);
        fill(cr, hex(0x5a6070));
    }
    text(cr, "UPSTAIRS", screenWidth / 2.0, 42, {30, hex(0xffffff, 0.06), {}, 0, true});

    const double cx = screenWidth / 2.0;
    auto seat = [&](double left, double right, Colour face) {
        roundedRect(cr, cx + left, row - 22, right - left, 44, 10);
        fillAndStroke(cr, face, ink, 2.5);
    };
    // The floor number's three digits reach − 86; "EXIT" (40 wide) stands at
    // − 59 beside the timer, at − 50 without it: − 79 to − 30 in all.
    seat(-250, -85, panelInset); // "FLOOR:" and the floor number
    seat(-83, -27, gold);        // "EXIT", written in black by the game
    seat(-25, 84, panelInset);   // the timer field or the pass icon
    roundedRect(cr, 520, row - 24, 300, 48, 12);
    fillAndStroke(cr, panelInset, ink, 2.5);
}

void timerField(cairo_t* cr, double w, double h)
{
    roundedRect(cr, 2, 2, w - 4, h - 4, 8);
    fillAndStroke(cr, hex(0x0d1a0e), ink, 3);
    roundedRect(cr, 6, 6, w - 12, h - 12, 5);
    stroke(cr, withAlpha(screenGreen, 0.25), 1.5);
}

void pauseButton(cairo_t* cr, bool lit)
{
    roundButton(cr, 27, 27, 52, lit ? hex(0x5a8fd0) : hex(0x2f6fa8));
    for (double x : {21.0, 33.0}) {
        roundedRect(cr, x - 3.5, 17, 7, 20, 2);
        fillAndStroke(cr, white, ink, 1.5);
    }
}

// Opaque, like the next-floor card: what goes on under it (zombies still
// walking, the drifting cloud) cannot show, so a still screen draws no frames.
void gameOverScreen(cairo_t* cr)
{
    const Centred c{screenWidth, screenHeight};
    cairo_rectangle(cr, 0, 0, screenWidth, screenHeight);
    fill(cr, hex(0x1a0708));
    radialGlow(cr, c.x(0), c.y(60), 420, hex(0x5e070c, 0.6), hex(0x5e070c, 0));
    text(cr, "GAME OVER", c.x(0), c.y(330), {84, danger, ink, 6, true});
    // A gravestone for the floor that was lost.
    cairo_new_path(cr);
    cairo_arc(cr, c.x(0), c.y(130), 110, pi, 2 * pi);
    cairo_line_to(cr, c.x(110), c.y(-170));
    cairo_line_to(cr, c.x(-110), c.y(-170));
    cairo_close_path(cr);
    fillAndStroke(cr, hex(0x7b808b), ink, 6);
    text(cr, "R.I.P.", c.x(0), c.y(90), {54, hex(0x3b3f48), {}, 0, true});
    line(cr, c.x(-60), c.y(20), c.x(60), c.y(20), hex(0x3b3f48), 6);
    line(cr, c.x(-60), c.y(-30), c.x(40), c.y(-30), hex(0x3b3f48), 6);
    cairo_rectangle(cr, c.x(-200), c.y(-170), 400, 24);
    fillAndStroke(cr, hex(0x3a2a1a), ink, 4);
}

void nextFloorScreen(cairo_t* cr)
{
    const Centred c{screenWidth, screenHeight};
    verticalGradient(cr, 0, 0, screenWidth, screenHeight, hex(0x0f1a2e), hex(0x1f3b2a));
    text(cr, "NEXT FLOOR", c.x(0), c.y(400), {60, gold, ink, 5, true});
    // The seat of the floor number the game writes at + 272.
    ellipse(cr, c.x(5), c.y(272), 110, 80);
    fillAndStroke(cr, panelInset, ink, 5);
    // Stairs going up to the right.
    for (int i = 0; i < 6; ++i) {
        cairo_rectangle(cr, c.x(-210 + i * 60), c.y(-200 + i * 50), 420 - i * 60, 50);
        fillAndStroke(cr, shade(hex(0x5a6070), 1 + i * 0.1), ink, 4);
    }
    cairo_move_to(cr, c.x(150), c.y(150));
    cairo_line_to(cr, c.x(200), c.y(100));
    cairo_line_to(cr, c.x(100), c.y(100));
    cairo_close_path(cr);
    fillAndStroke(cr, screenGreen, ink, 4);
}

// The spotlight: an opaque disc fading out at its rim, on transparent.
void hole(cairo_t* cr, double size)
{
    const double c = size / 2;
    cairo_pattern_t* pattern = cairo_pattern_create_radial(c, c, c * 0.8, c, c, c);
    cairo_pattern_add_color_stop_rgba(pattern, 0, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(pattern, 1, 1, 1, 1, 0);
    cairo_arc(cr, c, c, c, 0, 2 * pi);
    cairo_set_source(cr, pattern);
    cairo_fill(cr);
    cairo_pattern_destroy(pattern);
}

} // namespace

void addHud(Pack& pack)
{
    pack.file("ingame_plashka.png", screenWidth, barHeight, hudBar);
    pack.frame("ingame_timer_field.png", 112, 44, [](cairo_t* cr) { timerField(cr, 112, 44); });
    pack.frame("pause_button_off.png", 54, 54, [](cairo_t* cr) { pauseButton(cr, false); });
    pack.file("pause_button_on.png", 54, 54, [](cairo_t* cr) { pauseButton(cr, true); });

    pack.file("gameover_menu_backgr.png", screenWidth, screenHeight, gameOverScreen);
    pack.file("nextlevel_menu_backgr.png", screenWidth, screenHeight, nextFloorScreen);
    pack.frame("gameover_restart_text.png", 280, 76, [](cairo_t* cr) { plate(cr, 140, 38, 276, 72, "RESTART", 36); });
    pack.frame("nextlevel_play_text.png", 280, 76, [](cairo_t* cr) { plate(cr, 140, 38, 276, 72, "PLAY", 36); });
    pack.frame("universal_menu_text.png", 220, 64,
               [](cairo_t* cr) { plate(cr, 110, 32, 216, 60, "MENU", 32, hex(0x2f6fa8)); });

    // The mask leaves margin beyond 768 × 1136: the game centres it up to 88
    // units off the screen's centre on short screens.
    pack.file("mask.png", 800, 1216, [](cairo_t* cr) {
        cairo_set_source_rgba(cr, 0, 0, 0, 0.78);
        cairo_paint(cr);
    });
    pack.file("hole.png", 220, 220, [](cairo_t* cr) { hole(cr, 220); });
    pack.frame("play_button.png", 180, 70, [](cairo_t* cr) { plate(cr, 90, 35, 176, 66, "PLAY", 32); });
}

} // namespace art
