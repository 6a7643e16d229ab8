// The modal windows. The game lays invisible hot-spots over each window at
// fixed offsets from its centre (y up), so every pressable thing is painted
// exactly there, from the table below:
//   pause:    resume + 115, restart + 5, extras − 100, menu − 208 (its sound
//             and music switches, own frames, sit at x ∓ 146 on the menu row)
//   reset:    yes (− 110, − 97), no (+ 125, − 97)
//   extras:   free z-mines + 205
//   video:    watch − 100
//   about:    the promotion icons at y − 164, x − 153, − 50, + 53, + 156
// and every window with a close hot-spot has its cross in the top-right
// corner square the hot-spot fills.
#include "art/Draw.h"
#include "art/Families.h"
#include "art/Figures.h"
#include "art/Pack.h"
#include "art/Palette.h"
#include "art/Widgets.h"

#include <vector>

namespace art {
namespace {

using namespace palette;

enum class Shape { Plate, PlayDisc };

struct Button {
    double dx, dy, width, height;
    const char* label;
    Colour face;
    Shape shape = Shape::Plate;
};

// A block of centred lines; dy is its centre, y up from the window's centre.
struct Text {
    double dy;
    std::vector<std::string> lines;
    double size = 26;
    Colour colour = paper;
};

struct Socket {
    double dx, dy, size;
    bool round;
};

struct WindowArt {
    const char* name;
    Place place;
    int width, height;
    const char* title;
    std::vector<Text> texts;
    std::vector<Button> buttons;
    std::vector<Socket> sockets; // dark seats for buttons the game lays on top
    bool closes;
    bool mines = false; // a bundle of z-mines below the text
};

void drawWindow(cairo_t* cr, const WindowArt& art)
{
    const Centred c{static_cast<double>(art.width), static_cast<double>(art.height)};
    windowPanel(cr, art.width, art.height, art.title);
    for (const Text& t : art.texts)
        textBlock(cr, t.lines, c.x(0), c.y(t.dy), t.size * 1.3, {t.size, t.colour, {}, 0, false});
    for (const Socket& s : art.sockets) {
        if (s.round)
            ellipse(cr, c.x(s.dx), c.y(s.dy), s.size / 2, s.size / 2);
        else
            roundedRect(cr, c.x(s.dx) - s.size / 2, c.y(s.dy) - s.size / 2, s.size, s.size, 18);
        fill(cr, panelInset);
    }
    if (art.mines) {
        dynamite(cr, c.x(-60), c.y(-60), 120, 150, hex(0xc8322b));
        text(cr, "x 3", c.x(110), c.y(-150), {44, gold, ink, 4, true});
    }
    for (const Button& b : art.buttons) {
        if (b.shape == Shape::Plate) {
            plate(cr, c.x(b.dx), c.y(b.dy), b.width, b.height, b.label, 30, b.face);
        } else {
            roundButton(cr, c.x(b.dx), c.y(b.dy), b.width, b.face);
            playGlyph(cr, c.x(b.dx + b.width / 40), c.y(b.dy), b.width / 2, white);
        }
    }
    if (art.closes) closeCross(cr, art.width);
}

std::vector<WindowArt> windows()
{
    const Colour go = buttonFace;
    const Text videoOffer{100, {"Watch a short video", "and get 3 free z-mines."}};
    return {
        {"pause_window.png", Place::Atlas, 440, 600, "PAUSED", {},
         {{0, 115, 250, 64, "RESUME", go}, {0, 5, 250, 64, "RESTART", go}, {0, -100, 250, 64, "EXTRAS", go},
          {0, -208, 150, 54, "MENU", go}},
         {{-146, -208, 78, true}, {146, -208, 78, true}},
         false},
        {"reset_window.png", Place::File, 480, 360, "RESET",
         {{40, {"Start again from floor 1?", "All progress will be lost."}}},
         {{-110, -97, 150, 64, "YES", danger}, {125, -97, 150, 64, "NO", go}}, {}, false},
        {"about_window.png", Place::File, 500, 600, "ABOUT",
         {{150, {"UPSTAIRS"}, 34, gold},
          {60, {"A survivor, a hundred floors,", "and the dead on every one.", "Engine, art and sound",
                "made by the Upstairs team."}},
          {-88, {"More games:"}, 24, panelEdge}},
         {}, {{-153, -164, 98, false}, {-50, -164, 98, false}, {53, -164, 98, false}, {156, -164, 98, false}},
         true},
        {"extras_window.png", Place::File, 500, 680, "EXTRAS", {{110, videoOffer.lines}},
         {{0, 205, 420, 60, "FREE Z-MINES", go}}, {}, true, true},
        {"extras_window_0.png", Place::File, 500, 680, "EXTRAS", {{110, {"Extras open", "when you reach floor 19."}}},
         {{0, 205, 420, 60, "LOCKED", buttonOff}}, {}, true, true},
        {"ad_video_window.png", Place::File, 500, 560, "FREE Z-MINES", {videoOffer},
         {{0, -100, 160, 160, "", go, Shape::PlayDisc}}, {}, true},
        {"available_after.png", Place::File, 480, 400, "EXTRAS",
         {{-20, {"Extras open when", "you reach floor 19.", "", "Keep climbing!"}}}, {}, {}, true},
    };
}

} // namespace

void addWindows(Pack& pack)
{
    for (const WindowArt& art : windows())
        pack.add({art.name, art.width, art.height, art.place, [art](cairo_t* cr) { drawWindow(cr, art); }});
}

} // namespace art
