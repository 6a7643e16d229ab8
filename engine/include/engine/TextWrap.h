// Breaking text into lines that fit a width, each line measured as a label
// of the same font measures it (measureText), so a line that fits here fits
// on screen. Breaks stay where the text has them; new ones go between words,
// and a word wider than the whole width is broken where it must be.
#pragma once

#include <string>
#include <vector>

namespace engine {

struct TextFont {
    std::string name;
    float size = 0;
    bool systemFont = true;
};

std::vector<std::string> wrapLines(const std::string& text, const TextFont& font, float width);
// The lines joined with line breaks.
std::string wrapText(const std::string& text, const TextFont& font, float width);

} // namespace engine
