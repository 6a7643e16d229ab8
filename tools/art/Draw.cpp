// The drawing helpers. Text uses Cairo's own font selection with the free
// DejaVu family; every helper leaves the context's path empty.
#include "art/Draw.h"

#include <algorithm>
#include <cmath>

namespace art {

// Shapes are made in two steps: roundedRect and ellipse only add an outline to the current path,
// and fill, stroke or fillAndStroke then paints it and uses it up. Lines, gradients, dots and text
// build and paint within one call. Path, source, line width, join and cap live in the shared Cairo
// context, so settings made by one call stay there for the next. Text is measured before it is
// placed.
Colour shade(Colour c, double f)
{
    if (f <= 1) return {c.r * f, c.g * f, c.b * f, c.a};
    // The part of f above 1 is the share of the way to white: 1.3 takes a channel from 0.5 to
    // 0.65. The cap keeps f above 2 from overshooting.
    const double t = std::min(f - 1, 1.0);
    return {c.r + (1 - c.r) * t, c.g + (1 - c.g) * t, c.b + (1 - c.b) * t, c.a};
}

Colour withAlpha(Colour c, double alpha) { return {c.r, c.g, c.b, alpha}; }

void setColour(cairo_t* cr, Colour c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius)
{
    // The radius is held to half the shorter side: 10 on a 40 × 8 box becomes 4, giving round
    // ends.
    const double r = std::min({radius, w / 2, h / 2});
    // Without a new sub-path the first arc would be joined to whatever point was current before.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -pi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, pi / 2);
    cairo_arc(cr, x + r, y + h - r, r, pi / 2, pi);
    cairo_arc(cr, x + r, y + r, r, pi, 3 * pi / 2);
    cairo_close_path(cr);
}

void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry)
{
    // A zero radius would make the scale below impossible to invert and put the context into an
    // error state, ending all later drawing on it.
    if (rx <= 0 || ry <= 0) return;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * pi);
    // The matrix goes back before any stroke, so the path keeps its shape while the line width is
    // not stretched by rx and ry.
    cairo_restore(cr);
}

void fillAndStroke(cairo_t* cr, Colour fillColour, Colour lineColour, double lineWidth)
{
    setColour(cr, fillColour);
    cairo_fill_preserve(cr);
    stroke(cr, lineColour, lineWidth);
}

void fill(cairo_t* cr, Colour c)
{
    setColour(cr, c);
    cairo_fill(cr);
}

void stroke(cairo_t* cr, Colour c, double lineWidth)
{
    setColour(cr, c);
    cairo_set_line_width(cr, lineWidth);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

void line(cairo_t* cr, double x0, double y0, double x1, double y1, Colour c, double width)
{
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    stroke(cr, c, width);
}

void verticalGradient(cairo_t* cr, double x, double y, double w, double h, Colour top, Colour bottom)
{
    cairo_pattern_t* pattern = cairo_pattern_create_linear(0, y, 0, y + h);
    cairo_pattern_add_color_stop_rgba(pattern, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(pattern, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    cairo_rectangle(cr, x, y, w, h);
    cairo_set_source(cr, pattern);
    cairo_fill(cr);
    cairo_pattern_destroy(pattern);
}

void radialGlow(cairo_t* cr, double cx, double cy, double radius, Colour inner, Colour outer)
{
    cairo_pattern_t* pattern = cairo_pattern_create_radial(cx, cy, 0, cx, cy, radius);
    cairo_pattern_add_color_stop_rgba(pattern, 0, inner.r, inner.g, inner.b, inner.a);
    cairo_pattern_add_color_stop_rgba(pattern, 1, outer.r, outer.g, outer.b, outer.a);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, radius, 0, 2 * pi);
    cairo_set_source(cr, pattern);
    cairo_fill(cr);
    cairo_pattern_destroy(pattern);
}

namespace {

// Leaves the font set on the context as well as measuring; paintText relies on that, so this has
// to run first.
cairo_text_extents_t selectFont(cairo_t* cr, const std::string& utf8, const TextStyle& style)
{
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                           style.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, style.size);
    cairo_text_extents_t ink;
    cairo_text_extents(cr, utf8.c_str(), &ink);
    return ink;
}

// Outline first, then the fill over it, so the outline only shows outside.
void paintText(cairo_t* cr, const std::string& utf8, double x, double baseline, const TextStyle& style)
{
    cairo_new_path(cr);
    cairo_move_to(cr, x, baseline);
    cairo_text_path(cr, utf8.c_str());
    if (style.outlineWidth > 0) {
        setColour(cr, style.outline);
        // Half the stroke falls inside the letters, where the fill is painted over it, so the
        // width is doubled.
        cairo_set_line_width(cr, style.outlineWidth * 2);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
    }
    fill(cr, style.fill);
}

} // namespace

void text(cairo_t* cr, const std::string& utf8, double cx, double cy, const TextStyle& style)
{
    const cairo_text_extents_t ink = selectFont(cr, utf8, style);
    paintText(cr, utf8, cx - (ink.x_bearing + ink.width / 2), cy - (ink.y_bearing + ink.height / 2), style);
}

void textBlock(cairo_t* cr, const std::vector<std::string>& lines, double cx, double cy, double lineHeight,
               const TextStyle& style)
{
    const double top = cy - lineHeight * (static_cast<double>(lines.size()) - 1) / 2;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].empty()) continue;
        // Lines stand on a baseline grid, not on their own ink, so lines with
        // and without descenders stay evenly spaced.
        const cairo_text_extents_t ink = selectFont(cr, lines[i], style);
        const double baseline = top + lineHeight * static_cast<double>(i) + style.size * 0.36;
        paintText(cr, lines[i], cx - (ink.x_bearing + ink.width / 2), baseline, style);
    }
}

// Each shift step can be undone, so a state that is not zero never becomes zero; the constructor
// replaces a zero seed.
std::uint32_t Rng::next()
{
    // xorshift32: small, fast, and the same on every machine.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
}

void speckle(cairo_t* cr, double x, double y, double w, double h, int count, double dotSize, Colour c, Rng& rng)
{
    setColour(cr, c);
    for (int i = 0; i < count; ++i) {
        const double s = dotSize * rng.between(0.5, 1.0);
        cairo_rectangle(cr, x + rng.uniform() * (w - s), y + rng.uniform() * (h - s), s, s);
    }
    // All dots are filled as one path, so overlapping dots of a translucent colour do not add up.
    cairo_fill(cr);
}

} // namespace art
