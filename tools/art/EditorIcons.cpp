// The authors' editor's palette icons for the two tools that have no
// picture of the game to show: the guard path (numbered stations joined by
// a dashed walk) and the eraser.
#include "art/Draw.h"
#include "art/Families.h"
#include "art/Pack.h"
#include "art/Palette.h"

namespace art {
namespace {

using namespace palette;

constexpr int iconSide = 40;

void station(cairo_t* cr, double x, double y)
{
    ellipse(cr, x, y, 5.5, 5.5);
    fillAndStroke(cr, gold, ink, 1.5);
}

void guardPath(cairo_t* cr)
{
    const double points[3][2] = {{8, 32}, {8, 10}, {32, 10}};
    cairo_save(cr);
    const double dash[] = {4, 3};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_move_to(cr, points[0][0], points[0][1]);
    for (const auto& p : points) cairo_line_to(cr, p[0], p[1]);
    cairo_line_to(cr, 32, 30);
    stroke(cr, white, 2.5);
    cairo_restore(cr);
    // An arrowhead at the walk's end, then the stations over the line.
    cairo_move_to(cr, 27, 25);
    cairo_line_to(cr, 32, 33);
    cairo_line_to(cr, 37, 25);
    stroke(cr, white, 2.5);
    for (const auto& p : points) station(cr, p[0], p[1]);
}

void eraser(cairo_t* cr)
{
    cairo_save(cr);
    cairo_translate(cr, 20, 21);
    cairo_rotate(cr, -0.6);
    roundedRect(cr, -14, -8, 28, 16, 3);
    fillAndStroke(cr, hex(0xef8fa8), ink, 1.8);
    cairo_rectangle(cr, 4, -8, 10, 16);
    fillAndStroke(cr, hex(0x3f8fd8), ink, 1.8);
    cairo_restore(cr);
    line(cr, 6, 35, 24, 35, panelEdge, 2);
}

} // namespace

void addEditorIcons(Pack& pack)
{
    pack.frame("editor_path.png", iconSide, iconSide, guardPath);
    pack.frame("editor_erase.png", iconSide, iconSide, eraser);
}

} // namespace art
