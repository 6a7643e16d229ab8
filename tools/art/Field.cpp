// The play field under and over the maze: the four floor backgrounds, the
// plain ground beneath them, cracks scattered on the floor, the drifting
// fog and the shading over everything.
//
// A floor background is 768 × 1136 and stands 100 units below the screen's
// centre on every height; in its own pixels the 16 × 20 maze then covers
// x 64..704 and y 60..860 (top down), so its floor pattern is drawn on that
// 40-unit grid and the wall tiles land on its seams.
#include "art/Draw.h"
#include "art/Families.h"
#include "art/Looks.h"
#include "art/Pack.h"
#include "art/Palette.h"

#include <cmath>

namespace art {
namespace {

// Paints a full-screen floor for each look, and the plain ground, shading, fog and cracks that go
// with them. For a floor, the callback fetches its look by number and drawFloorBackground covers
// the whole picture with the outside ground, lays the maze cell by cell through floorCell, and
// draws the outer wall last. One noise source runs through the whole floor, so an added or removed
// draw changes everything painted after it.
constexpr int screenWidth = 768;
constexpr int screenHeight = 1136;
// 640 / 40 gives the 16 columns and 800 / 40 the 20 rows that the loops in drawFloorBackground
// write out as plain numbers, so they must change together.
constexpr double mazeLeft = 64, mazeTop = 60, mazeWidth = 640, mazeHeight = 800, cellSize = 40;

void floorCell(cairo_t* cr, const Look& lk, double x, double y, int col, int row, Rng& rng)
{
    switch (lk.floorPattern) {
    case FloorPattern::Slabs:
        cairo_rectangle(cr, x, y, cellSize, cellSize);
        fill(cr, shade(lk.floor, 0.96 + 0.06 * rng.uniform()));
        speckle(cr, x, y, cellSize, cellSize, 10, 2, lk.floorAlt, rng);
        // The half-pixel inset centres the 1-wide line on a row of pixels, which keeps it sharp
        // and inside its own cell.
        cairo_rectangle(cr, x + 0.5, y + 0.5, cellSize - 1, cellSize - 1);
        stroke(cr, shade(lk.floor, 0.82), 1);
        break;
    case FloorPattern::Planks:
        for (int plank = 0; plank < 4; ++plank) {
            const double py = y + plank * 10;
            cairo_rectangle(cr, x, py, cellSize, 10);
            fill(cr, shade(lk.floor, 0.92 + 0.1 * rng.uniform()));
            line(cr, x, py + 0.5, x + cellSize, py + 0.5, shade(lk.floor, 0.7), 1);
            // A short streak of grain along the middle of the plank. Its ends are drawn
            // independently, so it may run either way, but it stays between 4 and 36 of the cell's
            // 40.
            line(cr, x + rng.between(4, 30), py + 5, x + rng.between(10, 36), py + 5, lk.floorAlt, 1);
        }
        // Staggered plank ends, every other row.
        line(cr, x + ((row + col) % 2 ? 0.5 : 20.5), y, x + ((row + col) % 2 ? 0.5 : 20.5), y + cellSize,
             shade(lk.floor, 0.7), 1);
        break;
    case FloorPattern::Checker:
        cairo_rectangle(cr, x, y, cellSize, cellSize);
        // Cells that share an edge differ by one in col + row, so they always get different
        // colours.
        fill(cr, (col + row) % 2 ? lk.floor : lk.floorAlt);
        speckle(cr, x, y, cellSize, cellSize, 4, 2, withAlpha(palette::white, 0.3), rng);
        break;
    case FloorPattern::Carpet:
        cairo_rectangle(cr, x, y, cellSize, cellSize);
        fill(cr, lk.floor);
        cairo_move_to(cr, x + 20, y + 6);
        cairo_line_to(cr, x + 34, y + 20);
        cairo_line_to(cr, x + 20, y + 34);
        cairo_line_to(cr, x + 6, y + 20);
        cairo_close_path(cr);
        stroke(cr, lk.floorAlt, 2);
        break;
    }
}

void drawFloorBackground(cairo_t* cr, const Look& lk, std::uint32_t seed)
{
    Rng rng(seed);
    cairo_rectangle(cr, 0, 0, screenWidth, screenHeight);
    fill(cr, lk.outside);
    speckle(cr, 0, 0, screenWidth, screenHeight, 900, 3, shade(lk.outside, 1.15), rng);
    for (int row = 0; row < 20; ++row)
        for (int col = 0; col < 16; ++col)
            floorCell(cr, lk, mazeLeft + col * cellSize, mazeTop + row * cellSize, col, row, rng);
    // The building's outer wall around the maze.
    cairo_rectangle(cr, mazeLeft - 3, mazeTop - 3, mazeWidth + 6, mazeHeight + 6);
    // The path lies 3 outside the maze and the line is 6 wide, so the ink covers 0 to 6 beyond the
    // edge and no floor. The paler ring after it covers 7 to 11, leaving a thin gap.
    stroke(cr, palette::ink, 6);
    cairo_rectangle(cr, mazeLeft - 9, mazeTop - 9, mazeWidth + 18, mazeHeight + 18);
    stroke(cr, shade(lk.outside, 1.4), 4);
}

void drawCrack(cairo_t* cr, double w, double h, std::uint32_t seed, int branches)
{
    Rng rng(seed);
    const Colour dark = withAlpha(palette::ink, 0.6);
    double x = 6, y = h / 2;
    cairo_move_to(cr, x, y);
    std::vector<std::pair<double, double>> forks;
    while (x < w - 8) {
        x += rng.between(5, 12);
        // The clamp keeps the crack 6 away from the top and bottom edges; it needs a height of at
        // least 12.
        y = std::clamp(y + rng.between(-7, 7), 6.0, h - 6);
        cairo_line_to(cr, x, y);
        // Forks are only noted here, because the main line is still the open path and is stroked
        // wider. Their number is an upper limit: each step has a 0.3 chance, so a crack may get
        // fewer.
        if (static_cast<int>(forks.size()) < branches && rng.uniform() < 0.3) forks.emplace_back(x, y);
    }
    stroke(cr, dark, 2.2);
    for (auto [fx, fy] : forks) {
        // A fork picks up or down once and keeps to it, so it leads away from the main line.
        const double dir = rng.uniform() < 0.5 ? -1 : 1;
        cairo_move_to(cr, fx, fy);
        for (int i = 0; i < 4; ++i) {
            fx += rng.between(3, 8);
            fy = std::clamp(fy + dir * rng.between(3, 8), 2.0, h - 2);
            cairo_line_to(cr, fx, fy);
        }
        stroke(cr, dark, 1.2);
    }
}

void drawCloud(cairo_t* cr, double w, double h)
{
    Rng rng(77);
    for (int i = 0; i < 14; ++i) {
        const double r = rng.between(50, 95);
        // Keeping the centre one radius from either side stops a puff being cut off there. Where
        // the faint puffs overlap, their 0.09 alpha builds up to denser fog.
        radialGlow(cr, rng.between(r, w - r), rng.between(h * 0.35, h - r * 0.6), r, hex(0xffffff, 0.09),
                   hex(0xffffff, 0));
    }
}

void drawShading(cairo_t* cr, double w, double h)
{
    cairo_save(cr);
    cairo_translate(cr, w / 2, h / 2);
    // In these units the middle of each edge is at distance 1 and each corner at about 1.41. The
    // shade is therefore an ellipse fitted to the picture: about 0.3 at the edge middles and
    // nearly the full 0.6 in the corners.
    cairo_scale(cr, w / 2, h / 2);
    cairo_pattern_t* pattern = cairo_pattern_create_radial(0, 0, 0.55, 0, 0, 1.45);
    cairo_pattern_add_color_stop_rgba(pattern, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(pattern, 1, 0, 0, 0, 0.6);
    cairo_set_source(cr, pattern);
    cairo_paint(cr);
    cairo_pattern_destroy(pattern);
    cairo_restore(cr);
}

} // namespace

void addField(Pack& pack)
{
    for (int set = 1; set <= lookCount; ++set)
        pack.file(numbered("gamefield_tileset%d.png", set), screenWidth, screenHeight,
                  [set](cairo_t* cr) { drawFloorBackground(cr, look(set), 1000u + static_cast<unsigned>(set)); });

    pack.file("gamefield_background.png", screenWidth, screenHeight, [](cairo_t* cr) {
        verticalGradient(cr, 0, 0, screenWidth, screenHeight, hex(0x24262c), hex(0x121317));
    });
    pack.file("gamefield_shading.png", screenWidth, screenHeight,
              [](cairo_t* cr) { drawShading(cr, screenWidth, screenHeight); });
    pack.file("cloud.png", 520, 240, [](cairo_t* cr) { drawCloud(cr, 520, 240); });

    struct CrackSize {
        int width, height, branches;
    };
    const CrackSize cracks[] = {{130, 70, 3}, {100, 50, 2}, {170, 90, 4}};
    for (int i = 0; i < 3; ++i) {
        // The lambda captures this copy by value, so it does not depend on the local array.
        const CrackSize size = cracks[i];
        pack.file(numbered("gamefield_crack%d.png", i + 1), size.width, size.height, [size, i](cairo_t* cr) {
            drawCrack(cr, size.width, size.height, 500u + static_cast<unsigned>(i), size.branches);
        });
    }
}

} // namespace art
