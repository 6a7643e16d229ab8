// The GL textures of one renderer: each image file decoded with stb_image
// on first use, uploaded, and its decoded pixels freed at once (the GL
// texture is the only copy kept); the checker board that stands in for a
// picture that cannot be shown; and one white texel that plain rectangles
// are drawn with, so that they batch like any picture. A texture every
// texel of which is one colour says so (a mask of one shade, the white
// texel), which lets a frame know what a picture of it adds to each pixel.
#pragma once

#include <GLES2/gl2.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>

namespace engine {
class Texture;
}

namespace engine::gles {

using Rgba8 = std::array<std::uint8_t, 4>;

struct GlTexture {
    GLuint name = 0; // 0: nothing to draw with
    int width = 1;
    int height = 1;
};

// Uploads straight-alpha RGBA (4 bytes a pixel) or luminance-alpha (2)
// pixels, top row first, filtered linearly and clamped at the edges.
GlTexture uploadTexture(const std::uint8_t* pixels, int width, int height, GLenum format, bool smooth);

class Textures {
public:
    // Makes the fixed textures in the current context.
    Textures();
    ~Textures();
    Textures(const Textures&) = delete;
    Textures& operator=(const Textures&) = delete;

    // The image's texture, uploaded on first use; name 0 when the file
    // cannot be decoded or is too large for the device (logged once per
    // file). Notes on `image` whether every pixel is opaque.
    GlTexture forImage(const Texture& image);
    GlTexture placeholder() const { return placeholder_; }
    GlTexture white() const { return white_; }
    // Straight-alpha RGBA of a texture of one colour throughout, of those
    // made here; none for any other (and for texts).
    std::optional<Rgba8> uniformColour(GLuint texture) const;
    // See GlesRenderer::abandonContext.
    void abandon();

private:
    struct Image {
        GlTexture texture;
        bool opaque = false;
    };
    std::unordered_map<std::string, Image> images_;
    std::unordered_map<GLuint, Rgba8> uniform_;
    GlTexture placeholder_;
    GlTexture white_;
};

} // namespace engine::gles
