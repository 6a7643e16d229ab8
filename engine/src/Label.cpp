// Labels: text laid out in a box. The content size is re-measured whenever
// the text, the font size or the box changes, through the installed font
// metrics or, without them, by an estimate that depends on nothing but the
// text and the size (0.55 em per code point of the longest line, 1.2 em per
// line), so headless layouts are the same on every machine.
#include "engine/Label.h"

#include <algorithm>

namespace engine {
namespace {

FontMetrics* installedMetrics = nullptr;

Size estimate(const std::string& text, float fontSize)
{
    if (text.empty()) return {};
    std::size_t lines = 1;
    std::size_t longest = 0;
    std::size_t current = 0;
    for (unsigned char byte : text) {
        if (byte == '\n') {
            ++lines;
            current = 0;
        } else if ((byte & 0xC0) != 0x80) { // continuation bytes do not start a code point
            longest = std::max(longest, ++current);
        }
    }
    return {0.55f * fontSize * static_cast<float>(longest), 1.2f * fontSize * static_cast<float>(lines)};
}


int styleAlignment(TextAlignment alignment)
{
    switch (alignment) {
    case TextAlignment::Left: return 0;
    case TextAlignment::Center: return 1;
    case TextAlignment::Right: return 2;
    }
    return 1;
}

} // namespace

Size measureText(const std::string& text, const std::string& font, float fontSize, bool systemFont)
{
    if (installedMetrics) return installedMetrics->measure(text, font, fontSize, systemFont);
    return estimate(text, fontSize);
}

void FontMetrics::install(FontMetrics* metrics) { installedMetrics = metrics; }

FontMetrics* FontMetrics::installed() { return installedMetrics; }

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize)
{
    return createNode<Label>(text, fontFile, fontSize, false);
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize)
{
    return createNode<Label>(text, fontName, fontSize, true);
}

Label::Label(std::string text, std::string font, float fontSize, bool systemFont)
    : text_(std::move(text)), font_(std::move(font)), fontSize_(fontSize), systemFont_(systemFont)
{
    setAnchorPoint(Vec2(0.5f, 0.5f));
}

bool Label::init()
{
    measure();
    return Node::init();
}

void Label::setString(const std::string& text)
{
    text_ = text;
    measure();
}

void Label::setFontSize(float size)
{
    fontSize_ = size;
    measure();
}

void Label::setDimensions(Size box)
{
    dimensions_ = box;
    measure();
}

// A zero side of the box follows the text.
void Label::measure()
{
    const Size natural = measureText(text_, font_, fontSize_, systemFont_);
    setContentSize(Size(dimensions_.width > 0 ? dimensions_.width : natural.width,
                        dimensions_.height > 0 ? dimensions_.height : natural.height));
}

void Label::draw(Renderer& renderer, const Transform2& toWorld, std::uint8_t opacity)
{
    if (text_.empty()) return;
    const TextStyle style{font_, fontSize_, systemFont_, styleAlignment(alignment_)};
    Size box = getContentSize();
    Transform2 placed = toWorld;
    // The renderer lays text out from the top of its box; a taller fixed box
    // places the text's own box inside it by the vertical alignment.
    if (dimensions_.height > 0) {
        const float textHeight = measureText(text_, font_, fontSize_, systemFont_).height;
        if (textHeight < box.height) {
            float lift = 0;
            if (verticalAlignment_ == VerticalAlignment::Top) lift = box.height - textHeight;
            if (verticalAlignment_ == VerticalAlignment::Center) lift = (box.height - textHeight) / 2;
            placed.tx += placed.c * lift;
            placed.ty += placed.d * lift;
            box.height = textHeight;
        }
    }
    renderer.drawText(text_, style, box, placed, getColor(), opacity);
}

} // namespace engine
