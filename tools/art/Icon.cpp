// The icon is drawn on a 512-unit square scaled to the asked size, so every
// size shows the same picture.
#include "art/Icon.h"

#include "art/Draw.h"
#include "art/Figures.h"
#include "art/Palette.h"

#include <cstdio>

namespace art {

bool writeIcon(const std::string& path, int size)
{
    if (size < 16 || size > 4096) {
        std::fprintf(stderr, "icon: size %d is outside 16 to 4096\n", size);
        return false;
    }
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
    cairo_t* cr = cairo_create(surface);
    cairo_scale(cr, size / 512.0, size / 512.0);

    verticalGradient(cr, 0, 0, 512, 512, hex(0x0b0e1f), hex(0x2a1c3a));
    Rng rng(7);
    skyline(cr, 512, 512, rng);
    // The stairs: six steps up to the right, each a lit floor.
    for (int step = 0; step < 6; ++step) {
        const double x = 96 + step * 56, y = 416 - step * 56;
        cairo_rectangle(cr, x, y, 64, 512 - y);
        fillAndStroke(cr, step == 5 ? hex(0xe8c86a) : hex(0x3b4262), palette::ink, 4);
    }
    figure(cr, 418, 136, 96, hex(0x3d7be0), hex(0xf0c8a0), false);
    figure(cr, 150, 416, 88, hex(0x4f7a3a), hex(0x8fb36a), true);

    cairo_destroy(cr);
    const bool written = cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    if (!written) std::fprintf(stderr, "icon: cannot write %s\n", path.c_str());
    return written;
}

} // namespace art
