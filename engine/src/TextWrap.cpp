// Greedy wrapping: as many words on a line as fit, measured whole each time
// (kerning and a font's spaces are the font's business, not an estimate's).
#include "engine/TextWrap.h"

#include "engine/Label.h"

#include <algorithm>

namespace engine {
namespace {

float widthOf(const std::string& line, const TextFont& font)
{
    return measureText(line, font.name, font.size, font.systemFont).width;
}

// The length of the longest start of `word` that fits, at least one
// character (never half of a UTF-8 sequence).
std::size_t fittingPart(const std::string& word, const TextFont& font, float width)
{
    std::size_t n = word.size();
    while (n > 1 && widthOf(word.substr(0, n), font) > width) {
        --n;
        while (n > 1 && (static_cast<unsigned char>(word[n]) & 0xC0) == 0x80) --n;
    }
    return n;
}

void wrapParagraph(const std::string& text, const TextFont& font, float width, std::vector<std::string>& lines)
{
    std::string line;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t space = text.find(' ', at);
        std::string word = text.substr(at, space == std::string::npos ? std::string::npos : space - at);
        at = space == std::string::npos ? text.size() : space + 1;
        if (word.empty()) continue;
        const std::string longer = line.empty() ? word : line + " " + word;
        if (widthOf(longer, font) <= width) {
            line = longer;
            continue;
        }
        if (!line.empty()) lines.push_back(line);
        line.clear();
        while (word.size() > 1 && widthOf(word, font) > width) {
            const std::size_t part = fittingPart(word, font, width);
            lines.push_back(word.substr(0, part));
            word.erase(0, part);
        }
        line = word;
    }
    lines.push_back(line);
}

} // namespace

std::vector<std::string> wrapLines(const std::string& text, const TextFont& font, float width)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        wrapParagraph(text.substr(start, end - start), font, width, lines);
        start = end + 1;
    }
    return lines;
}

std::string wrapText(const std::string& text, const TextFont& font, float width)
{
    const std::vector<std::string> lines = wrapLines(text, font, width);
    std::string joined;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i) joined += '\n';
        joined += lines[i];
    }
    return joined;
}

} // namespace engine
