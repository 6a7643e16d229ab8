// Text textures. Keys hold every input of the rasterising, so a hit is
// always the same picture; a text that cannot be drawn is kept as such too.
#include "TextTextures.h"

#include "engine/gles/TrueTypeFonts.h"

#include <cmath>
#include <vector>

namespace engine::gles {
namespace {

// Frames a text may go unused before its texture is freed.
constexpr std::uint64_t kKeepFrames = 120;

} // namespace

TextTextures::~TextTextures()
{
    for (auto& [key, entry] : entries_)
        if (entry.texture.name) glDeleteTextures(1, &entry.texture.name);
}

GlTexture TextTextures::get(const std::string& text, const std::string& fontPath, float pixelSize, int alignment,
                            int wrapWidth)
{
    std::string key = text;
    key += '\0';
    key += fontPath;
    key += '\0';
    key += std::to_string(std::lround(pixelSize)) + ':' + std::to_string(alignment) + ':' + std::to_string(wrapWidth);
    auto found = entries_.find(key);
    if (found == entries_.end()) {
        Entry entry;
        const TextBitmap bitmap = TrueTypeFonts::instance().rasterise(text, fontPath, pixelSize, alignment, wrapWidth);
        if (!bitmap.coverage.empty()) {
            // White with the glyphs' coverage as alpha.
            std::vector<std::uint8_t> pixels(bitmap.coverage.size() * 2, 255);
            for (std::size_t i = 0; i < bitmap.coverage.size(); ++i) pixels[i * 2 + 1] = bitmap.coverage[i];
            entry.texture = uploadTexture(pixels.data(), bitmap.width, bitmap.height, GL_LUMINANCE_ALPHA, true);
        }
        found = entries_.emplace(std::move(key), entry).first;
    }
    found->second.lastUsed = frame_;
    return found->second.texture;
}

void TextTextures::endFrame()
{
    ++frame_;
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (frame_ - it->second.lastUsed > kKeepFrames) {
            if (it->second.texture.name) glDeleteTextures(1, &it->second.texture.name);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace engine::gles
