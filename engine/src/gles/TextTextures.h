// Rasterised texts of one renderer, as white textures that draws tint. A
// text is rasterised once per (text, font, size, alignment, wrap width) and
// dropped after some frames without use, so a countdown that changes every
// second does not pile up textures.
#pragma once

#include "Textures.h"

#include <cstdint>
#include <string>
#include <unordered_map>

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
    void abandon() { entries_.clear(); }

private:
    struct Entry {
        GlTexture texture;
        std::uint64_t lastUsed = 0;
    };
    std::unordered_map<std::string, Entry> entries_;
    std::uint64_t frame_ = 0;
};

} // namespace engine::gles
