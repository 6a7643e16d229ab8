// Rasterised texts of one renderer, as white textures that draws tint,
// kept as RecentTexts keeps them.
#pragma once

#include "Textures.h"

#include "engine/RecentTexts.h"

#include <string>

namespace engine::gles {

class TextTextures {
public:
    TextTextures() = default;
    ~TextTextures();
    TextTextures(const TextTextures&) = delete;
    TextTextures& operator=(const TextTextures&) = delete;

    // Name 0: nothing to draw. See TrueTypeFonts::rasterise.
    GlTexture get(const std::string& text, const std::string& fontPath, float pixelSize, int alignment,
                  int wrapWidth);
    // Ends a frame: texts unused for a while are freed.
    void endFrame();
    // See GlesRenderer::abandonContext.
    void abandon() { texts_.forget(); }

private:
    RecentTexts<GlTexture> texts_;
};

} // namespace engine::gles
