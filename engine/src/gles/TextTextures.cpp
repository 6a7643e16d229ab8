// Text textures: each text rasterised by TrueTypeFonts into a white texture.
#include "TextTextures.h"

#include "engine/gles/TrueTypeFonts.h"

#include <cstdint>
#include <vector>

namespace engine::gles {
namespace {

// Gives texts_ a way to make a texture, the lambda in get that rasterises and uploads, and a way
// to free one, this function, which skips the nameless textures that empty bitmaps leave.
void drop(GlTexture& texture)
{
    if (texture.name) glDeleteTextures(1, &texture.name);
}

} // namespace

TextTextures::~TextTextures() { texts_.dropAll(drop); }

GlTexture TextTextures::get(const std::string& text, const std::string& fontPath, float pixelSize, int alignment,
                            int wrapWidth)
{
    return texts_.get(text, fontPath, pixelSize, alignment, wrapWidth, [&] {
        GlTexture texture;
        const TextBitmap bitmap = TrueTypeFonts::instance().rasterise(text, fontPath, pixelSize, alignment, wrapWidth);
        // Without coverage the texture keeps name 0 and nothing is uploaded.
        if (!bitmap.coverage.empty()) {
            // White with the glyphs' coverage as alpha.
            std::vector<std::uint8_t> pixels(bitmap.coverage.size() * 2, 255);
            // Luminance stays in the even bytes and alpha goes to the odd ones: coverage 0, 128
            // becomes 255, 0, 255, 128.
            for (std::size_t i = 0; i < bitmap.coverage.size(); ++i) pixels[i * 2 + 1] = bitmap.coverage[i];
            texture = uploadTexture(pixels.data(), bitmap.width, bitmap.height, GL_LUMINANCE_ALPHA, true);
        }
        return texture;
    });
}

void TextTextures::endFrame() { texts_.endFrame(drop); }

} // namespace engine::gles
