// The small drawing vocabulary every picture of the art pack is made of:
// colours, outlined shapes, centred text and a seeded noise source, all on
// Cairo contexts whose origin is the picture's top-left corner, y down.
//
// Layout numbers of the game are y-up offsets from a picture's centre; the
// `Centred` helper converts them, so no family converts by hand.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

namespace art {

inline constexpr double pi = std::numbers::pi;

struct Colour {
    double r = 0, g = 0, b = 0, a = 1;
};

constexpr Colour hex(std::uint32_t rgb, double alpha = 1.0)
{
    return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0, alpha};
}
// Towards black for f < 1, towards white for f > 1 (f = 2 is white).
Colour shade(Colour c, double f);
Colour withAlpha(Colour c, double alpha);

// The game's layout speaks of points relative to a picture's centre with y
// pointing up; Cairo's y points down from the top edge.
struct Centred {
    double width, height;
    double x(double dx) const { return width / 2 + dx; }
    double y(double dy) const { return height / 2 - dy; }
};

void setColour(cairo_t* cr, Colour c);
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius);
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
// Fills the current path, then strokes it; the path is consumed.
void fillAndStroke(cairo_t* cr, Colour fill, Colour line, double lineWidth);
void fill(cairo_t* cr, Colour c);
void stroke(cairo_t* cr, Colour c, double lineWidth);
void line(cairo_t* cr, double x0, double y0, double x1, double y1, Colour c, double width);
// A vertical gradient over the rectangle, top colour to bottom colour.
void verticalGradient(cairo_t* cr, double x, double y, double w, double h, Colour top, Colour bottom);
// A disc of `inner` fading to `outer` at the radius.
void radialGlow(cairo_t* cr, double cx, double cy, double radius, Colour inner, Colour outer);

struct TextStyle {
    double size = 24;
    Colour fill{1, 1, 1, 1};
    Colour outline{0, 0, 0, 0};
    double outlineWidth = 0;
    bool bold = true;
};
// One line centred on (cx, cy) by its ink, so capitals sit in the middle.
void text(cairo_t* cr, const std::string& utf8, double cx, double cy, const TextStyle& style);
// Lines centred horizontally on cx, the block centred vertically on cy.
void textBlock(cairo_t* cr, const std::vector<std::string>& lines, double cx, double cy, double lineHeight,
               const TextStyle& style);

// Deterministic noise for textures: the same seed draws the same picture.
class Rng {
public:
    explicit Rng(std::uint32_t seed) : state_(seed ? seed : 0x9e3779b9u) {}
    std::uint32_t next();
    double uniform() { return next() / 4294967296.0; }
    double between(double lo, double hi) { return lo + (hi - lo) * uniform(); }

private:
    std::uint32_t state_;
};
// Small dots of `c` scattered over the rectangle.
void speckle(cairo_t* cr, double x, double y, double w, double h, int count, double dotSize, Colour c, Rng& rng);

} // namespace art
