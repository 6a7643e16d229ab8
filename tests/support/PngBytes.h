// Builds the bytes of a small, valid PNG (8-bit RGBA, every pixel the same
// colour, stored without compression) so that image tests need no binary
// fixtures and no image library.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace enginetest {

inline std::uint32_t crc32(const std::string& bytes)
{
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    std::uint32_t c = 0xffffffffu;
    for (unsigned char byte : bytes) c = table[(c ^ byte) & 0xff] ^ (c >> 8);
    return c ^ 0xffffffffu;
}

inline void putBigEndian32(std::string& out, std::uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((v >> shift) & 0xff);
}

inline void putChunk(std::string& out, const char* type, const std::string& data)
{
    putBigEndian32(out, static_cast<std::uint32_t>(data.size()));
    const std::string typed = std::string(type, 4) + data;
    out += typed;
    putBigEndian32(out, crc32(typed));
}

// Small images only: the pixel data must fit one stored deflate block.
inline std::string pngBytes(std::uint32_t width, std::uint32_t height, std::uint32_t rgba = 0xff0000ffu)
{
    std::string raw;
    for (std::uint32_t y = 0; y < height; ++y) {
        raw += '\0'; // filter: none
        for (std::uint32_t x = 0; x < width; ++x) putBigEndian32(raw, rgba);
    }
    std::string zlib = "\x78\x01";
    zlib += '\x01'; // final stored block
    const auto len = static_cast<std::uint16_t>(raw.size());
    zlib += static_cast<char>(len & 0xff);
    zlib += static_cast<char>(len >> 8);
    const auto inverted = static_cast<std::uint16_t>(~len);
    zlib += static_cast<char>(inverted & 0xff);
    zlib += static_cast<char>(inverted >> 8);
    zlib += raw;
    std::uint32_t a = 1, b = 0;
    for (unsigned char byte : raw) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    putBigEndian32(zlib, (b << 16) | a);

    std::string header;
    putBigEndian32(header, width);
    putBigEndian32(header, height);
    header += std::string("\x08\x06\x00\x00\x00", 5); // 8-bit RGBA, deflate, filter set 0, no interlace

    std::string png = "\x89PNG\r\n\x1a\n";
    putChunk(png, "IHDR", header);
    putChunk(png, "IDAT", zlib);
    putChunk(png, "IEND", "");
    return png;
}

} // namespace enginetest
