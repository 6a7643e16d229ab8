// A line (or lines) of text in a TTF font file or a system font.
//
// The content size is measured by the backend's font metrics where it has
// them (SDL_ttf); headless it is estimated from the font size, the same on
// every machine.
#pragma once

#include "engine/Node.h"
#include "engine/Renderer.h"

#include <string>

namespace engine {

enum class TextAlignment { Left, Center, Right };
enum class VerticalAlignment { Top, Center, Bottom };

class Label : public Node {
public:
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize);
    static Label* createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize);

    Label(std::string text, std::string font, float fontSize, bool systemFont);
    bool init() override;

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setFontSize(float size);
    float getFontSize() const { return fontSize_; }
    const std::string& getFontName() const { return font_; }
    bool isSystemFont() const { return systemFont_; }
    // The colour of the glyphs (Node::setColor tints the same way).
    void setTextColor(Color3 color) { setColor(color); }
    void setAlignment(TextAlignment alignment) { alignment_ = alignment; }
    TextAlignment getAlignment() const { return alignment_; }
    void setVerticalAlignment(VerticalAlignment alignment) { verticalAlignment_ = alignment; }
    VerticalAlignment getVerticalAlignment() const { return verticalAlignment_; }
    // A fixed box to lay the text out in; (0, 0) means "as large as the text".
    void setDimensions(Size box);
    Size getDimensions() const { return dimensions_; }

    void draw(Renderer& renderer, const Transform2& toWorld, std::uint8_t opacity) override;

private:
    void measure();

    std::string text_;
    std::string font_;
    float fontSize_;
    bool systemFont_;
    TextAlignment alignment_ = TextAlignment::Center;
    VerticalAlignment verticalAlignment_ = VerticalAlignment::Top;
    Size dimensions_;
};

// The size a label of this text and font takes, by the installed metrics or
// the estimate.
Size measureText(const std::string& text, const std::string& font, float fontSize, bool systemFont);

// Text measurement a backend provides; without one, labels use the estimate.
class FontMetrics {
public:
    virtual ~FontMetrics() = default;
    virtual Size measure(const std::string& text, const std::string& font, float size, bool systemFont) = 0;
    static void install(FontMetrics* metrics);
    static FontMetrics* installed();
};

} // namespace engine
