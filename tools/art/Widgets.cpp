// Shared UI pieces. Plates are flat with a lighter top band and a darker
// lip at the bottom: the one "you can press this" shape of the game.
#include "art/Widgets.h"

#include <algorithm>
#include <cmath>

namespace art {

using namespace palette;

void windowPanel(cairo_t* cr, double w, double h, const std::string& title)
{
    // The 5-wide outline is centred on a path 3 in from the edge, so it covers 0.5 to 5.5 and is
    // not clipped.
    roundedRect(cr, 3, 3, w - 6, h - 6, 26);
    fillAndStroke(cr, panelFace, ink, 5);
    roundedRect(cr, 14, 14, w - 28, h - 28, 18);
    stroke(cr, panelEdge, 3);
    if (title.empty()) return;
    menuText(cr, title, w / 2, 58, 40, gold);
    line(cr, 40, 96, w - 40, 96, panelEdge, 3);
}

void plate(cairo_t* cr, double cx, double cy, double w, double h, const std::string& label, double textSize,
           Colour face)
{
    // The corner radius follows the height up to 45 and then stays at 18: a height of 40 gives 16,
    // while 64 gives 18.
    const double x = cx - w / 2, y = cy - h / 2, r = std::min(h / 2.5, 18.0);
    // The dark lip goes first and the face covers all but its bottom 6 pixels. The outline comes
    // after both, so it hides their edges.
    roundedRect(cr, x, y + 4, w, h - 4, r);
    fill(cr, shade(face, 0.55));
    roundedRect(cr, x, y, w, h - 6, r);
    fill(cr, face);
    roundedRect(cr, x + 6, y + 4, w - 12, (h - 6) * 0.38, r * 0.6);
    fill(cr, withAlpha(white, 0.18));
    roundedRect(cr, x, y, w, h, r);
    stroke(cr, ink, 3);
    // Raised by 2 because the face, without the lip, is centred above cy.
    if (!label.empty()) menuText(cr, label, cx, cy - 2, textSize);
}

void roundButton(cairo_t* cr, double cx, double cy, double diameter, Colour face)
{
    // The 2 taken off leaves room for the shadow, which is shifted down by 2 and so ends exactly
    // at the diameter's edge.
    const double r = diameter / 2 - 2;
    ellipse(cr, cx, cy + 2, r, r);
    fill(cr, shade(face, 0.55));
    ellipse(cr, cx, cy - 1, r - 1, r - 2);
    fill(cr, face);
    ellipse(cr, cx, cy - r * 0.45, r * 0.6, r * 0.3);
    fill(cr, withAlpha(white, 0.2));
    ellipse(cr, cx, cy, r, r);
    stroke(cr, ink, 3);
}

void closeCross(cairo_t* cr, double w)
{
    // With a size of 70 and w = 500 the centre is (465, 35), and the disc of 62 leaves 4 pixels
    // free on each side of the square.
    const double s = iconButtonSize, cx = w - s / 2, cy = s / 2;
    roundButton(cr, cx, cy, s - 8, danger);
    const double a = s * 0.17;
    line(cr, cx - a, cy - a, cx + a, cy + a, white, 7);
    line(cr, cx - a, cy + a, cx + a, cy - a, white, 7);
}

void menuText(cairo_t* cr, const std::string& label, double cx, double cy, double size, Colour fillColour)
{
    // The outline is a tenth of the text size but at least 2: size 40 gets 4, size 15 gets 2.
    text(cr, label, cx, cy, {size, fillColour, ink, std::max(2.0, size / 10), true});
}

void speakerGlyph(cairo_t* cr, double cx, double cy, double s, Colour c)
{
    const double u = s / 10;
    cairo_move_to(cr, cx - 4 * u, cy - 1.5 * u);
    cairo_line_to(cr, cx - 2 * u, cy - 1.5 * u);
    cairo_line_to(cr, cx + 1 * u, cy - 4 * u);
    cairo_line_to(cr, cx + 1 * u, cy + 4 * u);
    cairo_line_to(cr, cx - 2 * u, cy + 1.5 * u);
    cairo_line_to(cr, cx - 4 * u, cy + 1.5 * u);
    cairo_close_path(cr);
    fill(cr, c);
    for (double r : {2.5 * u, 4.2 * u}) {
        // Without a fresh path, cairo_arc would join any current point to the arc's start with a
        // straight line.
        cairo_new_path(cr);
        cairo_arc(cr, cx + 1 * u, cy, r, -0.9, 0.9);
        stroke(cr, c, u * 0.9);
    }
}

void noteGlyph(cairo_t* cr, double cx, double cy, double s, Colour c)
{
    const double u = s / 10;
    ellipse(cr, cx - 2.5 * u, cy + 3 * u, 1.8 * u, 1.4 * u);
    ellipse(cr, cx + 2.5 * u, cy + 2 * u, 1.8 * u, 1.4 * u);
    fill(cr, c);
    line(cr, cx - 0.8 * u, cy + 3 * u, cx - 0.8 * u, cy - 3.5 * u, c, u * 0.9);
    line(cr, cx + 4.2 * u, cy + 2 * u, cx + 4.2 * u, cy - 4.5 * u, c, u * 0.9);
    line(cr, cx - 0.8 * u, cy - 3.5 * u, cx + 4.2 * u, cy - 4.5 * u, c, u * 1.6);
}

void strikeGlyph(cairo_t* cr, double cx, double cy, double s)
{
    const double a = s * 0.36;
    // The same line twice: the wider ink one shows as a border of 0.035 s on each side of the red.
    line(cr, cx - a, cy + a, cx + a, cy - a, ink, s * 0.16);
    line(cr, cx - a, cy + a, cx + a, cy - a, danger, s * 0.09);
}

void playGlyph(cairo_t* cr, double cx, double cy, double s, Colour c)
{
    // The triangle's centre of mass lies 0.5 u left of cx, so a caller wanting it to look centred
    // shifts cx. drawWindow does so: a disc 160 wide gives s = 80 and u = 8, and its shift of 160
    // / 40 = 4 is exactly 0.5 u.
    const double u = s / 10;
    cairo_move_to(cr, cx - 3 * u, cy - 4 * u);
    cairo_line_to(cr, cx + 4.5 * u, cy);
    cairo_line_to(cr, cx - 3 * u, cy + 4 * u);
    cairo_close_path(cr);
    fillAndStroke(cr, c, ink, u * 0.6);
}

} // namespace art
