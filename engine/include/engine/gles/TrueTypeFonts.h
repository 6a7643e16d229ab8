// Fonts for the GL ES path, through stb_truetype: font names resolve to
// files through the engine's resolver, each file is read once and kept,
// and labels measure and rasterise with it. Sizes are in pixels per em
// (points at 72 dpi), rounded and clamped to 1 .. 1000 like the desktop's.
#pragma once

#include "engine/Label.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine::gles {

// A line-wrapped text as coverage, one byte a pixel, top row first.
struct TextBitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> coverage;
};

class TrueTypeFonts final : public FontMetrics {
public:
    static TrueTypeFonts& instance();

    // `alignment` 0 left, 1 centre, 2 right, for the lines among themselves;
    // lines wrap between words at `wrapWidth` pixels (0: only at line
    // breaks). Empty when the font cannot be read (logged once per file).
    TextBitmap rasterise(const std::string& text, const std::string& fontPath, float pixelSize, int alignment,
                         int wrapWidth);
    // Width of the widest line and the height of all lines, in the font
    // size's own units. Without a usable font: the engine's estimate.
    Size measure(const std::string& text, const std::string& font, float size, bool systemFont) override;
    // Drops the files read so far and the resolved names.
    void closeAll();

private:
    TrueTypeFonts() = default;
};

// Makes labels measure themselves with these fonts.
void installTrueTypeMetrics();

} // namespace engine::gles
