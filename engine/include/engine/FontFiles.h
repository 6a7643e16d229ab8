// Font names to font files, for every backend: names the game uses (a TTF
// file such as "acknowtt.ttf", or a system name such as "Helvetica") are
// looked up in the resource search paths first; a name they do not hold
// falls back to Liberation or DejaVu at the paths Debian and other
// distributions install them to (no fontconfig: the answer must not depend
// on the desktop's configuration).
#pragma once

#include "engine/Geometry.h"

#include <string>

namespace engine {

// The font file for a name; empty when neither the search paths nor the
// fallbacks hold one (logged once per name). Answers are kept until
// forgetFontFiles.
std::string resolveFontFile(const std::string& name);
// Forgets the answers (after the search paths changed).
void forgetFontFiles();
// The size of `text` at `size` pixels when no font can measure it: a guess
// from its longest line (in characters) and its number of lines, so that
// layout goes on without the font.
Size estimateTextSize(const std::string& text, float size);

} // namespace engine
