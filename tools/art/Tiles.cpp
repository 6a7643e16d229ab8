// The skinned tiles: walls, holes and stairs of each look, and the soft
// darkness. Every tile is a 40 × 40 image file (the game registers them as
// frames under their file names) and is drawn only from what its name says
// about its neighbours:
// - a wall knows whether S and E are walls (and N for some): light falls
//   from the top left, so a wall shows a front face where S is open and a
//   dark side where E is open; W is never known, so every wall is a block
//   with a thin seam on its left and top, which reads as a joint between
//   two blocks and as an edge against the floor;
// - a hole knows N, W and NW: the pit's inner walls show at its top and
//   left edges, where the floor's edge overhangs it, the far one lit;
// - a darkness tile knows which sides and corners are lit and fades there.
#include "art/Draw.h"
#include "art/Families.h"
#include "art/Looks.h"
#include "art/Pack.h"
#include "art/Palette.h"

#include <algorithm>
#include <cmath>

namespace art {
namespace {

constexpr int cell = 40;
constexpr double faceTop = 28; // a wall's front face fills the rows below this
constexpr double sideLeft = 35;

enum class Decor { None, Crack, Stain, Vent };

struct WallSkin {
    const char* suffix;
    bool openS, openE;
    int knownN; // 1 wall above, 0 open above, -1 not known from the name
    bool cornerSE;
    Decor decor;
};

// The wall frames of one look: which neighbours each frame stands for.
const WallSkin wallSkins[] = {
    {"up_1", false, false, -1, true, Decor::None},   {"up_2_1", false, true, 1, false, Decor::None},
    {"up_2_2", false, true, 1, false, Decor::Crack}, {"up_3", false, true, 0, false, Decor::None},
    {"up_4", true, true, 1, false, Decor::None},     {"up_5", true, true, 0, false, Decor::None},
    {"up_6_1", false, false, -1, false, Decor::None}, {"up_6_2", false, false, -1, false, Decor::Stain},
    {"up_7_1", true, false, -1, false, Decor::None}, {"up_7_2", true, false, -1, false, Decor::Vent},
    {"up_7_3", true, false, -1, false, Decor::Crack},
};

struct HoleSkin {
    const char* suffix;
    bool openN, openW, openNW;
    int rubble; // pieces of debris down in the pit
};

const HoleSkin holeSkins[] = {
    {"down_1", true, true, false, 0},   {"down_2_1", true, false, false, 0}, {"down_2_2", true, false, false, 3},
    {"down_2_3", true, false, false, 6}, {"down_3", false, true, false, 0},  {"down_4", false, false, false, 0},
    {"down_5", false, false, true, 0},
};

std::uint32_t seedOf(const std::string& name)
{
    std::uint32_t h = 2166136261u;
    for (char c : name) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    return h;
}

// The wall's top surface pattern; periods divide 40, so runs of walls tile seamlessly.
void wallPattern(cairo_t* cr, const Look& lk, double height, Rng& rng)
{
    const Colour mortar = shade(lk.wallTop, 0.78);
    switch (lk.wallPattern) {
    case WallPattern::Concrete:
        speckle(cr, 0, 0, cell, height, 26, 2, shade(lk.wallTop, 0.85), rng);
        speckle(cr, 0, 0, cell, height, 14, 2, shade(lk.wallTop, 1.12), rng);
        break;
    case WallPattern::Brick:
        for (int course = 0; course * 10 < height; ++course) {
            const double y = course * 10;
            line(cr, 0, y + 0.5, cell, y + 0.5, mortar, 1.5);
            for (double x = (course % 2) * 10; x < cell; x += 20) line(cr, x + 0.5, y, x + 0.5, y + 10, mortar, 1.5);
        }
        break;
    case WallPattern::Tiles:
        for (double p = 0; p < cell; p += 10) {
            line(cr, p + 0.5, 0, p + 0.5, height, shade(lk.wallTop, 1.15), 1);
            if (p < height) line(cr, 0, p + 0.5, cell, p + 0.5, shade(lk.wallTop, 1.15), 1);
        }
        break;
    case WallPattern::Panels:
        for (double x = 0; x < cell; x += 20) {
            line(cr, x + 0.5, 0, x + 0.5, height, mortar, 1.5);
            ellipse(cr, x + 10, 5, 1.3, 1.3);
            fill(cr, shade(lk.wallTop, 0.7));
        }
        break;
    }
}

void decorate(cairo_t* cr, Decor decor, Rng& rng)
{
    const Colour dark = withAlpha(palette::ink, 0.55);
    switch (decor) {
    case Decor::None:
        break;
    case Decor::Crack: {
        double x = rng.between(8, 18), y = 3;
        cairo_move_to(cr, x, y);
        while (y < 24) {
            x += rng.between(-4, 5);
            y += rng.between(3, 6);
            cairo_line_to(cr, x, y);
        }
        stroke(cr, dark, 1.2);
        break;
    }
    case Decor::Stain:
        ellipse(cr, rng.between(14, 26), rng.between(12, 22), 7, 5);
        fill(cr, withAlpha(palette::ink, 0.18));
        break;
    case Decor::Vent:
        roundedRect(cr, 12, faceTop + 3, 16, 6, 1);
        fill(cr, withAlpha(palette::ink, 0.6));
        for (double x = 15; x < 27; x += 3)
            line(cr, x, faceTop + 3.5, x, faceTop + 8.5, withAlpha(palette::white, 0.25), 1);
        break;
    }
}

void drawWall(cairo_t* cr, const Look& lk, const WallSkin& skin, Rng& rng)
{
    const double topBottom = skin.openS ? faceTop : cell;
    cairo_rectangle(cr, 0, 0, cell, topBottom);
    fill(cr, lk.wallTop);
    wallPattern(cr, lk, topBottom, rng);
    line(cr, 1, 0, 1, topBottom, shade(lk.wallTop, 0.55), 2);
    line(cr, 0, 1, cell, 1, shade(lk.wallTop, 0.55), 2);
    if (skin.knownN == 0) line(cr, 2, 3, cell, 3, withAlpha(palette::white, 0.3), 2);

    if (skin.openE) {
        cairo_rectangle(cr, sideLeft, 0, cell - sideLeft, topBottom);
        fill(cr, shade(lk.wallTop, 0.68));
        line(cr, cell - 1, 0, cell - 1, cell, palette::ink, 2);
    }
    if (skin.openS) {
        cairo_rectangle(cr, 0, faceTop, cell, cell - faceTop);
        fill(cr, lk.wallFace);
        for (double x = (lk.wallPattern == WallPattern::Brick ? 10 : 20); x < cell; x += 20)
            line(cr, x, faceTop + 6, x, cell - 2, shade(lk.wallFace, 0.8), 1.5);
        line(cr, 0, faceTop + 6, cell, faceTop + 6, shade(lk.wallFace, 0.8), 1.5);
        line(cr, 0, faceTop, cell, faceTop, palette::ink, 2);
        line(cr, 0, cell - 1, cell, cell - 1, palette::ink, 2);
        if (skin.openE) line(cr, cell - 1, 0, cell - 1, cell, palette::ink, 2);
    }
    // Open floor diagonally below-right: the face of the wall to the right
    // begins here, so close its left end.
    if (skin.cornerSE) line(cr, cell - 1, faceTop, cell - 1, cell, palette::ink, 2);
    decorate(cr, skin.decor, rng);
}

// The floor's broken lip along the top (or left) edge of a hole: ragged,
// where a doorway's edge is straight.
void brokenEdge(cairo_t* cr, const Look& lk, Rng& rng, bool top)
{
    cairo_new_path(cr);
    cairo_move_to(cr, 0, 0);
    for (double along = 0; along <= cell; along += 5) {
        const double depth = rng.between(1.5, 5);
        if (top)
            cairo_line_to(cr, along, depth);
        else
            cairo_line_to(cr, depth, along);
    }
    if (top)
        cairo_line_to(cr, cell, 0);
    else
        cairo_line_to(cr, 0, cell);
    cairo_close_path(cr);
    fillAndStroke(cr, shade(lk.floor, 1.05), palette::ink, 1.5);
}

// A pit, not a shadow: where the floor's edge overhangs it (N, W) its inner
// walls show, the far one lit, with the broken floor's lip above them, and
// the bottom is a deep brown gradient with stones and rubble. Darkness is
// flat black fading at its edges and a doorway has a frame, so in greyscale
// too the lit wall band and the stones' lit tops over black read as a drop.
void drawHole(cairo_t* cr, const Look& lk, const HoleSkin& skin, Rng& rng)
{
    // Warm earth going down, where darkness is a cold, flat black: the two
    // differ in hue at a glance.
    verticalGradient(cr, 0, 0, cell, cell, hex(0x4a2a14), hex(0x0e0502));
    // Fallen stones half way down, their tops catching the light: every
    // pit tile, even one with pit all round it, shows them in greyscale.
    for (int i = 0; i < 4; ++i) {
        const double x = 5 + i * 8.5 + rng.between(-1.5, 1.5), y = rng.between(17, 24);
        const double w = rng.between(2.2, 3.4), h = rng.between(1.4, 2.0);
        ellipse(cr, x, y, w, h);
        fill(cr, shade(lk.floor, 0.5));
        ellipse(cr, x, y - h * 0.45, w * 0.7, h * 0.45);
        fill(cr, shade(lk.floor, 0.95));
    }
    // Debris scattered over the bottom: a few pieces alone would read as eyes.
    for (int i = 0; i < skin.rubble + 6; ++i) {
        ellipse(cr, rng.between(6, 36), rng.between(28, 37), rng.between(0.8, 2.5), rng.between(0.6, 1.6));
        fill(cr, shade(lk.floor, 0.4));
    }
    const Colour lit = shade(lk.floor, 0.8);
    const Colour low = shade(lk.floor, 0.3);
    const Colour shadowed = shade(lk.floor, 0.42);
    constexpr double band = 15, side = 8;
    if (skin.openN) {
        // The far wall going down, in courses, then its foot's shadow.
        verticalGradient(cr, 0, 0, cell, band, lit, low);
        for (double y = 5; y < band; y += 5) line(cr, 0, y, cell, y, withAlpha(palette::ink, 0.35), 1);
        verticalGradient(cr, 0, band, cell, 6, withAlpha(palette::ink, 0.8), withAlpha(palette::ink, 0));
        brokenEdge(cr, lk, rng, true);
    }
    if (skin.openW) {
        cairo_pattern_t* pattern = cairo_pattern_create_linear(0, 0, side, 0);
        cairo_pattern_add_color_stop_rgba(pattern, 0, shadowed.r, shadowed.g, shadowed.b, 1);
        cairo_pattern_add_color_stop_rgba(pattern, 1, shadowed.r, shadowed.g, shadowed.b, 0.15);
        cairo_rectangle(cr, 0, skin.openN ? band * 0.6 : 0, side, cell);
        cairo_set_source(cr, pattern);
        cairo_fill(cr);
        cairo_pattern_destroy(pattern);
        brokenEdge(cr, lk, rng, false);
    }
    if (skin.openNW) {
        // Only the floor diagonally up-left overhangs: a small corner of pit wall.
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, side, 0);
        cairo_line_to(cr, 0, band);
        cairo_close_path(cr);
        fill(cr, lit);
        line(cr, 0, 1, side, 1, palette::ink, 2);
        line(cr, 1, 0, 1, band, palette::ink, 2);
    }
}

void drawStairs(cairo_t* cr, const Look& lk)
{
    cairo_rectangle(cr, 0, 0, cell, cell);
    fill(cr, shade(lk.floor, 0.6));
    for (int step = 0; step < 5; ++step) {
        const double y = 2 + step * 7.4;
        cairo_rectangle(cr, 5, y, 30, 6);
        fillAndStroke(cr, shade(lk.floor, 1.25 - step * 0.1), palette::ink, 1.5);
    }
    line(cr, 3, 0, 3, cell, palette::ink, 2.5);
    line(cr, 37, 0, 37, cell, palette::ink, 2.5);
}

// Darkness: which edges and corners of the tile border a lit cell.
struct DarkSkin {
    int number;
    bool top, bottom, left, right;
    bool cornerNW, cornerNE, cornerSW, cornerSE;
};

const DarkSkin darkSkins[] = {
    {1, true, false, false, false, false, false, false, false},
    {2, false, false, false, true, false, false, false, false},
    {3, false, false, true, false, false, false, false, false},
    {4, false, true, false, false, false, false, false, false},
    {5, false, false, false, false, true, false, false, false},
    {6, false, false, false, false, false, true, false, false},
    {7, false, false, false, false, false, false, false, true},
    {8, false, false, false, false, false, false, true, false},
    {9, true, false, true, false, false, false, false, false},
    {10, true, false, false, true, false, false, false, false},
    {11, false, true, false, true, false, false, false, false},
    {12, false, true, true, false, false, false, false, false},
    {13, false, false, false, false, false, false, false, false},
};

constexpr double fadeLength = 16;

double smooth(double d)
{
    const double t = std::clamp(d / fadeLength, 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

// Black with alpha per pixel: 1 inside, fading to 0 at lit edges and corners.
void drawDarkness(cairo_t* cr, const DarkSkin& skin)
{
    cairo_surface_t* surface = cairo_get_target(cr);
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < cell; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
        for (int x = 0; x < cell; ++x) {
            const double px = x + 0.5, py = y + 0.5, far = cell - 0.5;
            double a = 1;
            if (skin.top) a *= smooth(py);
            if (skin.bottom) a *= smooth(cell - py);
            if (skin.left) a *= smooth(px);
            if (skin.right) a *= smooth(cell - px);
            if (skin.cornerNW) a *= smooth(std::hypot(px, py));
            if (skin.cornerNE) a *= smooth(std::hypot(far - x, py));
            if (skin.cornerSW) a *= smooth(std::hypot(px, far - y));
            if (skin.cornerSE) a *= smooth(std::hypot(far - x, far - y));
            row[x] = static_cast<std::uint32_t>(std::lround(a * 255)) << 24; // premultiplied black
        }
    }
    cairo_surface_mark_dirty(surface);
}

} // namespace

void addTiles(Pack& pack)
{
    for (const DarkSkin& skin : darkSkins)
        pack.file(numbered("tileset0_dark_%d.png", skin.number), cell, cell,
                  [skin](cairo_t* cr) { drawDarkness(cr, skin); });

    for (int set = 1; set <= lookCount; ++set) {
        const Look& lk = look(set);
        const std::string prefix = "tileset" + std::to_string(set) + "_";
        for (const HoleSkin& skin : holeSkins) {
            const std::string name = prefix + skin.suffix + ".png";
            pack.file(name, cell, cell, [&lk, skin, seed = seedOf(name)](cairo_t* cr) {
                Rng rng(seed);
                drawHole(cr, lk, skin, rng);
            });
        }
        pack.file(prefix + "stairs.png", cell, cell, [&lk](cairo_t* cr) { drawStairs(cr, lk); });
        for (const WallSkin& skin : wallSkins) {
            const std::string name = prefix + skin.suffix + ".png";
            pack.file(name, cell, cell, [&lk, skin, seed = seedOf(name)](cairo_t* cr) {
                Rng rng(seed);
                drawWall(cr, lk, skin, rng);
            });
        }
    }

    // A dark tile before its neighbours are known: dark all over.
    pack.frame("darkness_tile1.png", cell, cell, [](cairo_t* cr) { drawDarkness(cr, darkSkins[12]); });
}

} // namespace art
