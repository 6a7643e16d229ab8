// How every renderer sizes and places a label's text: rasterised at the
// output's pixel size (so text stays sharp at any scale), wrapped a little
// wider than its box, and the bitmap laid back into the box in design units
// by its alignment, from the box's top. One place, so that the renderers
// lay out the same text alike.
#pragma once

#include "engine/Geometry.h"
#include "engine/Renderer.h"

#include <algorithm>
#include <cmath>

namespace engine {

struct TextRaster {
    float points = 0; // the pixel size to rasterise at
    int wrapWidth = 0; // in pixels; 0: no wrapping
};

inline TextRaster textRasterFor(const TextStyle& style, Size box, float pixelsPerUnit)
{
    const float points = std::clamp(std::round(style.size * pixelsPerUnit), 1.0f, 1000.0f);
    const int wrap = box.width > 0 ? static_cast<int>(std::ceil(box.width * pixelsPerUnit * 1.05f)) + 2 : 0;
    return {points, wrap};
}

// Where a bitmap of `pixelWidth` × `pixelHeight`, rasterised at `points`,
// goes in the box (y up).
inline Rect placeText(const TextStyle& style, Size box, float points, int pixelWidth, int pixelHeight)
{
    const float unitsPerPixel = style.size / points;
    const float width = static_cast<float>(pixelWidth) * unitsPerPixel;
    const float height = static_cast<float>(pixelHeight) * unitsPerPixel;
    float x = 0;
    if (style.horizontalAlignment == 1) x = (box.width - width) / 2;
    if (style.horizontalAlignment == 2) x = box.width - width;
    return Rect(x, box.height - height, width, height);
}

} // namespace engine
