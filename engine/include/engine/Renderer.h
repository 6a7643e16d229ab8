// What a backend draws with. Nodes describe themselves through these calls
// while the stage's graph is walked in z-order. The headless backend draws
// nothing; tests that check drawing pass a renderer that records the calls.
#pragma once

#include "engine/Geometry.h"

#include <cstdint>
#include <string>

namespace engine {

class SpriteFrame;

enum class BlendMode { Normal, Additive };

struct TextStyle {
    std::string font;      // TTF file name or system font name
    float size = 12;
    bool systemFont = false;
    int horizontalAlignment = 0; // 0 left, 1 centre, 2 right
};

class Renderer {
public:
    virtual ~Renderer() = default;

    // `toWorld` maps the picture's own space (0..content size, y up) to the
    // world (design units, y up). A null frame is drawn as a placeholder.
    virtual void drawFrame(const SpriteFrame* frame, Size contentSize, const Transform2& toWorld,
                           bool flipX, bool flipY, std::uint8_t opacity, Color3 color,
                           BlendMode blend) = 0;
    virtual void drawRect(Size size, const Transform2& toWorld, Color3 color, std::uint8_t opacity) = 0;
    virtual void drawText(const std::string& text, const TextStyle& style, Size box,
                          const Transform2& toWorld, Color3 color, std::uint8_t opacity) = 0;

    // Clipping: draw the stencil between begin and content, the content
    // between content and end. Pixels of the stencil whose alpha exceeds the
    // threshold mark the area; inverted clipping shows the content outside it.
    virtual void beginClip(float alphaThreshold, bool inverted) = 0;
    virtual void clipContent() = 0;
    virtual void endClip() = 0;
};

} // namespace engine
