// The main menu: the rooftop background, the logo, the five menu texts and
// the reset text, the sound and music switches (main menu and pause
// window), the helicopter's five rotor frames and the about window's four
// promotion icons.
//
// The background is painted for the game's menu layout (offsets from the
// screen's centre, y up): the menu texts stand on a board at x + 179 with
// rows at + 126, + 29, − 58, − 143, − 230; the helicopter hovers at
// (− 129, + 123) over the helipad; switches sit at y − 403 and the reset
// text at (− 124, − 427).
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

// Registers the menu's pictures with the pack as drawing callbacks; nothing is painted until the
// pack is written. The helpers above addMenu each paint one picture or one family of variants,
// chosen by arguments that the callbacks carry. Those callbacks may run on several threads at once
// and after addMenu has returned, so they hold their values by copy and share no changing state.
// Within a picture, later shapes cover earlier ones, so the order of calls is part of the drawing.
constexpr int screenWidth = 768, screenHeight = 1136;
constexpr double boardX = 179;
constexpr double menuRows[] = {126, 29, -58, -143, -230};

void mainBackground(cairo_t* cr)
{
    // Turns the centre-based, y-up offsets into canvas positions: the centre is (384, 568), so
    // c.y(40) is 528 from the top.
    const Centred c{screenWidth, screenHeight};
    // The fixed seed repeats the same picture on every run. Stars, skyline and roof grain draw
    // from this one generator in turn, so an extra draw early on changes what comes after it.
    Rng rng(2024);
    verticalGradient(cr, 0, 0, screenWidth, c.y(40), hex(0x070a1f), hex(0x35285a));
    speckle(cr, 0, 0, screenWidth, c.y(200), 140, 2.2, hex(0xffffff, 0.7), rng);
    radialGlow(cr, c.x(-240), c.y(430), 70, hex(0xfff6d8, 0.35), hex(0xfff6d8, 0));
    ellipse(cr, c.x(-240), c.y(430), 34, 34);
    fill(cr, hex(0xf4ecd0));
    skyline(cr, screenWidth, c.y(40), rng);

    // The roof.
    verticalGradient(cr, 0, c.y(40), screenWidth, screenHeight - c.y(40), hex(0x5a5e68), hex(0x33363d));
    speckle(cr, 0, c.y(40), screenWidth, screenHeight - c.y(40), 700, 3, hex(0x000000, 0.12), rng);
    // Seams run from 608 down in steps of 90, the last at 1058.
    for (double y = c.y(-40); y < screenHeight; y += 90) line(cr, 0, y, screenWidth, y, hex(0x000000, 0.18), 2);
    // The ledge is painted after sky, skyline and roof because it covers the line at 528 where
    // they meet.
    cairo_rectangle(cr, 0, c.y(40), screenWidth, 16);
    fillAndStroke(cr, hex(0x767b86), ink, 3);

    // The helipad under the hovering helicopter.
    ellipse(cr, c.x(-129), c.y(-40), 150, 58);
    fillAndStroke(cr, hex(0x3a3d44), ink, 3);
    ellipse(cr, c.x(-129), c.y(-40), 122, 46);
    stroke(cr, gold, 6);
    text(cr, "H", c.x(-129), c.y(-40), {64, hex(0xf2eee3), ink, 3, true});
    // The helicopter's shadow comes last so that it falls across the letter and the pad alike.
    ellipse(cr, c.x(-129), c.y(-40), 70, 14);
    fill(cr, hex(0x000000, 0.25));

    // The menu board.
    roundedRect(cr, c.x(boardX) - 140, c.y(190), 280, 470, 22);
    fillAndStroke(cr, hex(0x1e2230, 0.88), ink, 4);
    roundedRect(cr, c.x(boardX) - 130, c.y(180), 260, 450, 16);
    stroke(cr, panelEdge, 2);
    // Stopping one short gives four dividers for five rows and keeps i + 1 inside the array. Each
    // lies halfway between two rows: 126 and 29 give 77.5, which is 490.5 from the top.
    for (std::size_t i = 0; i + 1 < std::size(menuRows); ++i) {
        const double y = c.y((menuRows[i] + menuRows[i + 1]) / 2);
        line(cr, c.x(boardX) - 100, y, c.x(boardX) + 100, y, hex(0xffffff, 0.12), 2);
    }

    // A stairwell hut, bottom left, and a plinth for the switches.
    cairo_rectangle(cr, c.x(-300), c.y(-280), 150, 110);
    fillAndStroke(cr, hex(0x6b5646), ink, 3);
    cairo_rectangle(cr, c.x(-255), c.y(-310), 60, 140 - 30);
    fillAndStroke(cr, hex(0x2e3440), ink, 3);
    roundedRect(cr, c.x(178) - 120, c.y(-403) - 46, 240, 92, 30);
    fill(cr, hex(0x000000, 0.25));
}

void logo(cairo_t* cr, double w, double h)
{
    // Three steps rising under the title.
    for (int i = 0; i < 3; ++i) {
        // Each step is inset 24 more on both sides and sits 16 higher. At 460 × 180 the widths are
        // 420, 372 and 324, at tops 132, 116 and 100.
        cairo_rectangle(cr, 20 + i * 24, h - 48 - i * 16, w - 40 - i * 48, 16);
        fillAndStroke(cr, shade(hex(0x4a5264), 1 + i * 0.12), ink, 3);
    }
    text(cr, "UPSTAIRS", w / 2, 62, {72, gold, ink, 6, true});
    // This line at 118 overlaps the steps, so it has to be drawn after them.
    text(cr, "ONE HUNDRED FLOORS OF ZOMBIES", w / 2, 118, {20, white, ink, 3, true});
}

// switchButton treats everything but Speaker as a note, so a new value needs its own branch there.
enum class Glyph { Speaker, Note };

// The off state is the same button with a darker face, a grey glyph and a strike across it, so
// both states keep one outline.
void switchButton(cairo_t* cr, Glyph glyph, bool on, Colour face)
{
    const double s = iconButtonSize, c = s / 2;
    roundButton(cr, c, c, s - 4, on ? face : shade(face, 0.7));
    const Colour glyphColour = on ? white : hex(0xb8bcc8);
    if (glyph == Glyph::Speaker)
        speakerGlyph(cr, c, c, s * 0.62, glyphColour);
    else
        noteGlyph(cr, c, c, s * 0.56, glyphColour);
    if (!on) strikeGlyph(cr, c, c, s * 0.62);
}

// `index` must be 0 to 3: it picks the back colour before the switch runs, so the default case
// does not cover larger values.
void promoIcon(cairo_t* cr, int index)
{
    const Colour backs[] = {hex(0x4fa8e0), hex(0x1f2450), hex(0x7b808b), hex(0x7a5233)};
    roundedRect(cr, 3, 3, 84, 84, 18);
    fillAndStroke(cr, backs[index], ink, 4);
    switch (index) {
    case 0: // a runner on a roof edge
        cairo_rectangle(cr, 8, 62, 74, 22);
        fill(cr, hex(0x3b3f48));
        ellipse(cr, 50, 24, 6, 6);
        fill(cr, white);
        line(cr, 48, 31, 42, 46, white, 5);
        line(cr, 42, 46, 52, 58, white, 5);
        line(cr, 42, 46, 30, 55, white, 5);
        line(cr, 46, 36, 58, 40, white, 4);
        line(cr, 46, 36, 34, 34, white, 4);
        break;
    case 1: // the moon over a night shift
        ellipse(cr, 45, 42, 22, 22);
        fill(cr, hex(0xf4ecd0));
        // A second disc in the back colour bites into the moon and leaves a crescent. It has to
        // use the same colour as the icon's back, or the bite would show as a disc.
        ellipse(cr, 56, 34, 20, 20);
        fill(cr, backs[1]);
        ellipse(cr, 66, 64, 2.5, 2.5);
        ellipse(cr, 24, 22, 2, 2);
        fill(cr, white);
        break;
    case 2: // elevator doors with their arrows
        cairo_rectangle(cr, 22, 26, 46, 54);
        fillAndStroke(cr, hex(0xb8c2cc), ink, 3);
        line(cr, 45, 26, 45, 80, ink, 3);
        cairo_move_to(cr, 45, 8);
        cairo_line_to(cr, 53, 18);
        cairo_line_to(cr, 37, 18);
        cairo_close_path(cr);
        fill(cr, gold);
        break;
    default: // stairs down and out
        for (int i = 0; i < 4; ++i) {
            // Each step starts 14 further right and 12 lower while the right edge stays at 76, so
            // the widths shrink from 62 to 20.
            cairo_rectangle(cr, 14 + i * 14, 28 + i * 12, 62 - i * 14, 12);
            fillAndStroke(cr, shade(hex(0xd8b48a), 1 - i * 0.12), ink, 2);
        }
        cairo_move_to(cr, 20, 12);
        cairo_line_to(cr, 20, 26);
        stroke(cr, white, 4);
        break;
    }
}

} // namespace

void addMenu(Pack& pack)
{
    pack.file("main_background.png", screenWidth, screenHeight, mainBackground);
    pack.frame("main_gamelogo.png", 460, 180, [](cairo_t* cr) { logo(cr, 460, 180); });

    struct MenuText {
        const char* name;
        const char* label;
    };
    const MenuText texts[] = {{"main_play_text.png", "PLAY"},     {"main_rank_text.png", "RANKING"},
                              {"main_extras_text.png", "EXTRAS"}, {"main_share_text.png", "SHARE"},
                              {"main_about_text.png", "ABOUT"}};
    // `item` is captured by copy because `texts` is gone by the time the callback runs. Its label
    // points to a string literal, which outlives both.
    for (const MenuText& item : texts)
        pack.frame(item.name, 240, 64, [item](cairo_t* cr) { menuText(cr, item.label, 120, 32, 40); });
    pack.frame("main_reset_text.png", 200, 44,
               [](cairo_t* cr) { menuText(cr, "RESET PROGRESS", 100, 22, 19, hex(0xffb0a8)); });

    struct Switch {
        const char* name;
        Glyph glyph;
        bool on;
        Colour face;
    };
    // The two sets differ only in face colour, so the main menu and the pause window share one
    // drawing routine.
    const Colour mainFace = hex(0x3d4250), pauseFace = hex(0x2f6fa8);
    const Switch switches[] = {
        {"main_sound_on.png", Glyph::Speaker, true, mainFace},
        {"main_sound_off.png", Glyph::Speaker, false, mainFace},
        {"main_music_on.png", Glyph::Note, true, mainFace},
        {"main_music_off.png", Glyph::Note, false, mainFace},
        {"pause_sound_on.png", Glyph::Speaker, true, pauseFace},
        {"pause_sound_off.png", Glyph::Speaker, false, pauseFace},
        {"pause_music_on.png", Glyph::Note, true, pauseFace},
        {"pause_music_off.png", Glyph::Note, false, pauseFace},
    };
    for (const Switch& s : switches)
        pack.frame(s.name, iconButtonSize, iconButtonSize,
                   [s](cairo_t* cr) { switchButton(cr, s.glyph, s.on, s.face); });

    for (int i = 1; i <= 5; ++i) {
        // Five frames split the rotor's half turn into 36-degree steps: 0, 36, 72, 108 and 144. A
        // sixth would be 180, which looks like the first, so the animation loops without a doubled
        // frame.
        const double turn = pi * (i - 1) / 5;
        pack.frame(numbered("helicopter_%02d.png", i), 240, 120, [turn](cairo_t* cr) { helicopter(cr, turn); });
    }
    // The icon index counts from 0 but the names from 1: icon 0 becomes about_app_01.png.
    for (int i = 0; i < 4; ++i)
        pack.frame(numbered("about_app_%02d.png", i + 1), 90, 90, [i](cairo_t* cr) { promoIcon(cr, i); });
}

} // namespace art
