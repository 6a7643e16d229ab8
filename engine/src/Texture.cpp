// The texture cache: one Texture per requested image name, real or
// placeholder. A name that failed once stays a placeholder until the cache
// is cleared, so its log line is written once.
//
// Headless the size is all the engine needs of an image, so only the PNG
// header is read: the 8-byte signature and the IHDR chunk that must follow it.
// The backends decode only what the cache accepted, so the header also
// bounds what a decode can cost: an image wider or taller than
// kMaxImageSide (four times the largest the game draws) is a placeholder,
// never decoded (16000 × 16000 pixels would take 1 GB).
#include "engine/Texture.h"

#include "engine/Files.h"
#include "engine/Log.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <optional>

namespace engine {
namespace {

constexpr Size kPlaceholderSize{40, 40};
// Signature (8) + IHDR length (4) + type (4) + width (4) + height (4).
constexpr std::size_t kHeaderBytes = 24;
constexpr std::uint32_t kMaxImageSide = 4096;

std::uint32_t bigEndian32(const unsigned char* p)
{
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
           std::uint32_t{p[3]};
}

enum class ReadError { Missing, NotRegular, NotPng, TooLarge };

struct PngHeader {
    std::optional<Size> size;
    ReadError error = ReadError::Missing;
    std::uint32_t width = 0, height = 0;
};

PngHeader readPngSize(const std::string& path)
{
    static constexpr std::array<unsigned char, 8> signature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    PngHeader result;
    const OpenFile in = Files::instance().openRegularFile(path);
    if (!in) {
        if (Files::instance().exists(path) && !Files::instance().isRegularFile(path))
            result.error = ReadError::NotRegular;
        return result;
    }
    result.error = ReadError::NotPng;
    std::array<unsigned char, kHeaderBytes> bytes{};
    if (std::fread(bytes.data(), 1, bytes.size(), in.get()) != bytes.size()) return result;
    for (std::size_t i = 0; i < signature.size(); ++i)
        if (bytes[i] != signature[i]) return result;
    if (bigEndian32(&bytes[8]) != 13 || bytes[12] != 'I' || bytes[13] != 'H' || bytes[14] != 'D' ||
        bytes[15] != 'R')
        return result;
    const std::uint32_t width = bigEndian32(&bytes[16]);
    const std::uint32_t height = bigEndian32(&bytes[20]);
    if (width == 0 || height == 0) return result;
    if (width > kMaxImageSide || height > kMaxImageSide) {
        result.error = ReadError::TooLarge;
        result.width = width;
        result.height = height;
        return result;
    }
    result.size = Size(static_cast<float>(width), static_cast<float>(height));
    return result;
}

} // namespace

TextureCache& TextureCache::instance()
{
    // Never destroyed: textures may be released by other objects' destructors at exit.
    static TextureCache* cache = new TextureCache;
    return *cache;
}

void TextureCache::followSearchPaths()
{
    const std::size_t version = Files::instance().searchPathsVersion();
    if (version == searchPathsVersion_) return;
    clear();
    searchPathsVersion_ = version;
}

Texture* TextureCache::get(const std::string& fileName)
{
    followSearchPaths();
    if (auto found = textures_.find(fileName); found != textures_.end()) return found->second;

    const std::string path = Files::instance().fullPathForName(fileName);
    const PngHeader header = readPngSize(path);
    Texture* texture = nullptr;
    if (header.size) {
        texture = new Texture(path, *header.size, false);
    } else {
        if (header.error == ReadError::Missing)
            log("image not found: %s", fileName.c_str());
        else if (header.error == ReadError::NotRegular)
            log("image is not a regular file: %s", fileName.c_str());
        else if (header.error == ReadError::TooLarge)
            log("image is larger than %u x %u pixels (%u x %u), not loaded: %s", kMaxImageSide, kMaxImageSide,
                header.width, header.height, fileName.c_str());
        else
            log("image is not a readable PNG: %s", fileName.c_str());
        texture = new Texture(fileName, kPlaceholderSize, true);
    }
    textures_[fileName] = texture;
    return texture;
}

bool TextureCache::has(const std::string& fileName) const
{
    if (searchPathsVersion_ != Files::instance().searchPathsVersion()) return false;
    auto found = textures_.find(fileName);
    return found != textures_.end() && !found->second->isPlaceholder();
}

void TextureCache::clear()
{
    std::map<std::string, Texture*> old;
    old.swap(textures_);
    for (auto& [name, texture] : old) texture->release();
}

} // namespace engine
