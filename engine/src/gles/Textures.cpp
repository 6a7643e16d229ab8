// Decoding and upload. Rows are uploaded as they are stored (top first), so
// a texture coordinate's v grows downwards in the picture.
#include "Textures.h"

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Texture.h"

#include <stb_image.h>

#include <array>

namespace engine::gles {
namespace {

// Cells a side of the placeholder, one texel each.
constexpr int kCheckerCells = 4;

bool allOpaque(const stbi_uc* rgba, int width, int height)
{
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    for (std::size_t i = 0; i < count; ++i)
        if (rgba[i * 4 + 3] != 255) return false;
    return true;
}

// Compares each byte with the same channel of the first pixel: byte 6 is the second pixel's blue
// and is checked against byte 2. A single pixel skips the loop and counts as one colour. Needs at
// least one pixel.
std::optional<Rgba8> oneColourOf(const stbi_uc* rgba, int width, int height)
{
    const std::size_t bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    for (std::size_t i = 4; i < bytes; ++i)
        if (rgba[i] != rgba[i % 4]) return std::nullopt;
    return Rgba8{rgba[0], rgba[1], rgba[2], rgba[3]};
}

} // namespace

// The caller owns the returned name and must delete it. Needs a current context.
GlTexture uploadTexture(const std::uint8_t* pixels, int width, int height, GLenum format, bool smooth)
{
    GlTexture texture;
    glGenTextures(1, &texture.name);
    glBindTexture(GL_TEXTURE_2D, texture.name);
    // Rows are tightly packed. A luminance-alpha row 3 pixels wide is 6 bytes, where GL's default
    // alignment of 4 would read 8 and skew the picture.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // ES 2.0 wants the internal format to equal the pixel format, hence the same value twice.
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), width, height, 0, format, GL_UNSIGNED_BYTE, pixels);
    const GLint filter = smooth ? GL_LINEAR : GL_NEAREST;
    // GL's default minifying filter expects mipmaps; none are made here, so without this the
    // texture would be incomplete and sample as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    // Other wrap modes need power-of-two sizes in ES 2.0.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    texture.width = width;
    texture.height = height;
    return texture;
}

Textures::Textures()
{
    std::array<std::uint8_t, kCheckerCells * kCheckerCells * 4> checker{};
    for (int y = 0; y < kCheckerCells; ++y)
        for (int x = 0; x < kCheckerCells; ++x) {
            std::uint8_t* p = &checker[static_cast<std::size_t>((y * kCheckerCells + x) * 4)];
            // Cells with an even x + y are magenta and the others black, so (0,0) is lit and (1,0)
            // is not.
            const bool lit = (x + y) % 2 == 0;
            p[0] = lit ? 255 : 0;
            p[1] = 0;
            p[2] = lit ? 255 : 0;
            p[3] = 255;
        }
    placeholder_ = uploadTexture(checker.data(), kCheckerCells, kCheckerCells, GL_RGBA, false);
    const std::array<std::uint8_t, 4> white{255, 255, 255, 255};
    white_ = uploadTexture(white.data(), 1, 1, GL_RGBA, false);
    // Entered by hand, since this texel does not pass through forImage, which records the colours
    // of images.
    uniform_.emplace(white_.name, white);
}

Textures::~Textures()
{
    for (auto& [path, image] : images_)
        if (image.texture.name) glDeleteTextures(1, &image.texture.name);
    if (placeholder_.name) glDeleteTextures(1, &placeholder_.name);
    if (white_.name) glDeleteTextures(1, &white_.name);
}

// Forgets the names without any GL call, so the destructor then finds nothing to delete.
void Textures::abandon()
{
    images_.clear();
    uniform_.clear();
    placeholder_ = white_ = GlTexture{};
}

// Failures are cached too: an image that cannot be shown is stored with name 0, so its file is not
// read again while this object keeps its entries.
GlTexture Textures::forImage(const Texture& image)
{
    const std::string& path = image.getPath();
    auto found = images_.find(path);
    if (found == images_.end()) {
        Image made;
        int width = 0, height = 0, channels = 0;
        const OpenFile file = Files::instance().openRegularFile(path);
        stbi_uc* pixels = file ? stbi_load_from_file(file.get(), &width, &height, &channels, 4) : nullptr;
        if (!pixels) {
            log("image could not be decoded: %s (%s)", path.c_str(), stbi_failure_reason());
        } else {
            GLint largest = 0;
            glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
            // Checked before the upload, because GL would refuse the size and leave a named
            // texture without a picture.
            if (width > largest || height > largest) {
                log("image is larger than this device's textures (%d pixels): %s", static_cast<int>(largest),
                    path.c_str());
            } else {
                made.texture = uploadTexture(pixels, width, height, GL_RGBA, true);
                // Both scans need the decoded pixels, so they run before these are freed.
                made.opaque = allOpaque(pixels, width, height);
                if (const std::optional<Rgba8> colour = oneColourOf(pixels, width, height))
                    uniform_.emplace(made.texture.name, *colour);
            }
            stbi_image_free(pixels);
        }
        found = images_.emplace(path, made).first;
    }
    // Runs on cached hits as well, since several Texture objects may share one path. A failed
    // image is noted as not opaque.
    image.noteOpaque(found->second.texture.name != 0 && found->second.opaque);
    return found->second.texture;
}

// Colours are keyed by texture name, so a name this object did not record, such as the
// placeholder's, gives none.
std::optional<Rgba8> Textures::uniformColour(GLuint texture) const
{
    const auto found = uniform_.find(texture);
    if (found == uniform_.end()) return std::nullopt;
    return found->second;
}

} // namespace engine::gles
