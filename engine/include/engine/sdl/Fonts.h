// Fonts for labels: names the game uses (a TTF file such as "acknowtt.ttf",
// or a system name such as "Helvetica") resolve to a font file, opened once
// per size through SDL_ttf. The resource search paths come first; a name
// they do not hold falls back to a free font at a fixed system path.
#pragma once

#include "engine/Label.h"

#include <string>

typedef struct _TTF_Font TTF_Font;

namespace engine::sdl {

// The font file for a name; empty when neither the search paths nor the
// fallbacks hold one (logged once per name). Answers are kept until
// FontLibrary::closeAll.
std::string resolveFont(const std::string& name);

// The opened fonts of the process, and label measurement with them.
class FontLibrary final : public FontMetrics {
public:
    static FontLibrary& instance();

    // Null when the file cannot be opened (logged once per file). Sizes are
    // rounded and clamped to 1 .. 1000 points (points are pixels).
    TTF_Font* font(const std::string& path, float size);
    // Closes every font and forgets resolved names; both come back on
    // demand (for a clean shutdown, or after the search paths changed).
    void closeAll();

    // Width of the widest line and the height of all lines, in the font
    // size's own units. Without a usable font: the engine's estimate.
    Size measure(const std::string& text, const std::string& font, float size, bool systemFont) override;

private:
    FontLibrary() = default;
};

// Makes labels measure themselves with the real fonts.
void installFontMetrics();

} // namespace engine::sdl
