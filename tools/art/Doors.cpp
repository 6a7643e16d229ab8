// Doors, lattices and wall switches, 40 × 40 each like the cell they fill.
// Each is drawn once facing down the screen and turned for the other
// facings, so all four directions are the same door:
//   front 0°, left 90°, back 180°, right 270° (clockwise), for a door that
//   faces that way, that is, whose front cell lies on that side;
//   a switch is named after the side of the hero it is on, so "right"
//   faces left (90°) and "left" faces right (270°).
// Doors stand open by frame: 00 shut .. 03 open. The exit opens 00 to 03;
// the entrance shows 03 and closes behind the hero back to 00, where it
// shows its lock. Lattices lift their bars over 00..03.
// The door light lies over the front cell and is turned by the game itself.
#include "art/Draw.h"
#include "art/Families.h"
#include "art/Pack.h"
#include "art/Palette.h"

#include <cmath>

namespace art {
namespace {

constexpr int cell = 40;
constexpr int doorFrames = 4;

struct Facing {
    const char* name;
    double degrees;
};
const Facing doorFacings[] = {{"front", 0}, {"left", 90}, {"back", 180}, {"right", 270}};
const Facing switchFacings[] = {{"front", 0}, {"right", 90}, {"back", 180}, {"left", 270}};

// Runs `draw` turned clockwise about the cell's centre.
template <typename Draw>
void turned(cairo_t* cr, double degrees, Draw draw)
{
    cairo_save(cr);
    cairo_translate(cr, cell / 2.0, cell / 2.0);
    cairo_rotate(cr, degrees * pi / 180);
    cairo_translate(cr, -cell / 2.0, -cell / 2.0);
    draw();
    cairo_restore(cr);
}

// A sliding double door; `open` 0 shut .. 1 fully open.
void slidingDoor(cairo_t* cr, double open, Colour leaf, Colour lamp, bool locked)
{
    cairo_rectangle(cr, 0, 0, cell, cell);
    fill(cr, hex(0x5d6470));
    cairo_rectangle(cr, 0, 0, cell, 10);
    fill(cr, hex(0x3b4049));
    roundedRect(cr, 13, 2.5, 14, 5, 1.5);
    fillAndStroke(cr, lamp, palette::ink, 1);
    // The doorway, with the stairwell beyond.
    cairo_rectangle(cr, 5, 10, 30, 28);
    fill(cr, hex(0x101114));
    for (double y = 14; y < 38; y += 6) line(cr, 7, y, 33, y, hex(0x2c2f36), 2);
    const double slide = 15 * open;
    cairo_save(cr);
    cairo_rectangle(cr, 5, 10, 30, 28);
    cairo_clip(cr);
    for (int side = 0; side < 2; ++side) {
        const double x = side ? 20 + slide : 5 - slide;
        cairo_rectangle(cr, x, 10, 15, 28);
        fillAndStroke(cr, leaf, palette::ink, 1.5);
        line(cr, x + 2, 22, x + 13, 22, shade(leaf, 1.3), 2);
    }
    cairo_restore(cr);
    if (locked) {
        roundedRect(cr, 16, 23, 8, 7, 1.5);
        fillAndStroke(cr, palette::gold, palette::ink, 1.2);
        cairo_new_path(cr);
        cairo_arc(cr, 20, 23, 2.5, pi, 2 * pi);
        stroke(cr, palette::ink, 1.5);
    }
    cairo_rectangle(cr, 3, 38, 34, 2);
    fill(cr, palette::gold);
    cairo_rectangle(cr, 0.75, 0.75, cell - 1.5, cell - 1.5);
    stroke(cr, palette::ink, 1.5);
}

// A lattice across the cell; `lift` 0 down .. 1 drawn up into its beam.
void lattice(cairo_t* cr, double lift)
{
    const Colour iron = hex(0x8a5a36);
    const double top = 8, bottom = 36 - 26 * lift;
    for (double x = 8; x <= 32; x += 6) {
        if (bottom > top + 1) {
            line(cr, x, top, x, bottom, palette::ink, 4.5);
            line(cr, x, top, x, bottom, iron, 2.5);
        }
    }
    if (bottom > top + 8) {
        line(cr, 5, bottom - 6, 35, bottom - 6, palette::ink, 4.5);
        line(cr, 5, bottom - 6, 35, bottom - 6, iron, 2.5);
    }
    if (lift == 0) {
        roundedRect(cr, 16, 18, 8, 8, 1.5);
        fillAndStroke(cr, palette::gold, palette::ink, 1.2);
        ellipse(cr, 20, 22, 1.2, 1.2);
        fill(cr, palette::ink);
    }
    for (double x : {1.0, 35.0}) {
        cairo_rectangle(cr, x, 2, 4, 36);
        fillAndStroke(cr, hex(0x5d6470), palette::ink, 1.5);
    }
    cairo_rectangle(cr, 1, 3, 38, 6);
    fillAndStroke(cr, hex(0x4a4f58), palette::ink, 1.5);
}

// The light switch, on the cell's lower edge where the hero stands below it.
void wallSwitch(cairo_t* cr)
{
    roundedRect(cr, 11, 20, 18, 18, 3);
    fillAndStroke(cr, palette::gold, palette::ink, 1.8);
    for (double x = 13; x < 28; x += 5) line(cr, x, 36, x + 3, 33, palette::ink, 1.5);
    roundedRect(cr, 17, 23, 6, 9, 2);
    fillAndStroke(cr, hex(0xf2eee3), palette::ink, 1.2);
    ellipse(cr, 20, 25.5, 2, 2);
    fill(cr, palette::danger);
}

// Light falling from the door (above, at 0°) into the cell before it.
void doorLight(cairo_t* cr)
{
    cairo_pattern_t* pattern = cairo_pattern_create_linear(0, 0, 0, cell);
    cairo_pattern_add_color_stop_rgba(pattern, 0, 0.86, 1.0, 0.78, 0.75);
    cairo_pattern_add_color_stop_rgba(pattern, 1, 0.86, 1.0, 0.78, 0.0);
    cairo_move_to(cr, 7, 0);
    cairo_line_to(cr, 33, 0);
    cairo_line_to(cr, 40, cell);
    cairo_line_to(cr, 0, cell);
    cairo_close_path(cr);
    cairo_set_source(cr, pattern);
    cairo_fill(cr);
    cairo_pattern_destroy(pattern);
}

} // namespace

void addDoors(Pack& pack)
{
    const Colour green = palette::screenGreen, red = palette::danger;
    for (const Facing& facing : doorFacings) {
        const std::string side = facing.name;
        for (int i = 0; i < doorFrames; ++i) {
            const double progress = static_cast<double>(i) / (doorFrames - 1);
            pack.frame(numbered(("tiles_exit_" + side + "_%02d.png").c_str(), i), cell, cell,
                       [facing, progress, green](cairo_t* cr) {
                           turned(cr, facing.degrees,
                                  [&] { slidingDoor(cr, progress, hex(0x8fa3b5), green, false); });
                       });
            pack.frame(numbered(("tiles_enter_" + side + "_%02d.png").c_str(), i), cell, cell,
                       [facing, progress, red, i](cairo_t* cr) {
                           turned(cr, facing.degrees,
                                  [&] { slidingDoor(cr, progress, hex(0xa8705a), red, i == 0); });
                       });
        }
    }
    for (int i = 0; i < doorFrames; ++i) {
        const double lift = static_cast<double>(i) / (doorFrames - 1);
        pack.frame(numbered("tiles_lattice_front_%02d.png", i), cell, cell, [lift](cairo_t* cr) { lattice(cr, lift); });
        pack.frame(numbered("tiles_lattice_up_%02d.png", i), cell, cell,
                   [lift](cairo_t* cr) { turned(cr, 90, [&] { lattice(cr, lift); }); });
    }
    for (const Facing& facing : switchFacings)
        pack.frame(std::string("tiles_switch_") + facing.name + ".png", cell, cell,
                   [facing](cairo_t* cr) { turned(cr, facing.degrees, [&] { wallSwitch(cr); }); });
    pack.frame("tiles_dorlight.png", cell, cell, doorLight);
}

} // namespace art
