// The canonical 44-byte header (RIFF, a 16-byte "fmt " chunk, "data")
// followed by interleaved frames, written byte by byte so the output is
// little-endian on any host.
#include "Wav.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>

namespace sound {

namespace {

// Keeps only the low 16 bits, low byte first: 0x1234 goes out as 34 12.
void put16(std::string& out, std::uint32_t value)
{
    out.push_back(static_cast<char>(value & 0xff));
    out.push_back(static_cast<char>((value >> 8) & 0xff));
}

void put32(std::string& out, std::uint32_t value)
{
    put16(out, value & 0xffff);
    put16(out, value >> 16);
}

// Scaling by 32767 maps -1.0 to -32767 and 1.0 to 32767, so -32768 is never produced. The clamp
// must come before the cast, which is undefined for a float out of range.
std::int16_t pcm(float sample)
{
    const float scaled = std::round(std::clamp(sample, -1.0f, 1.0f) * 32767.0f);
    return static_cast<std::int16_t>(scaled);
}

std::string encode(std::initializer_list<const Samples*> channels, int rate)
{
    // The longest channel sets the frame count.
    std::size_t frames = 0;
    for (const Samples* channel : channels)
        frames = std::max(frames, channel->size());
    const auto count = static_cast<std::uint32_t>(channels.size());
    const std::uint32_t blockAlign = count * 2;
    // Two bytes per sample keep this even, so the data chunk needs no RIFF pad byte.
    const auto dataBytes = static_cast<std::uint32_t>(frames * blockAlign);

    std::string out;
    out.reserve(44 + dataBytes);
    out += "RIFF";
    // The RIFF size leaves out its own first 8 bytes: 44 - 8 = 36.
    put32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    put32(out, 16);
    put16(out, 1);
    put16(out, count);
    put32(out, static_cast<std::uint32_t>(rate));
    // Bytes per second: 44100 Hz stereo gives 44100 * 4 = 176400.
    put32(out, static_cast<std::uint32_t>(rate) * blockAlign);
    put16(out, blockAlign);
    put16(out, 16);
    out += "data";
    put32(out, dataBytes);
    // One sample per channel in list order, so stereo goes left, right; a channel that has run out
    // gives zeros.
    for (std::size_t n = 0; n < frames; ++n)
        for (const Samples* channel : channels)
            put16(out, static_cast<std::uint16_t>(pcm(n < channel->size() ? (*channel)[n] : 0.0f)));
    return out;
}

} // namespace

std::string encodeWav(const Samples& mono, int rate) { return encode({&mono}, rate); }

std::string encodeWav(const Stereo& stereo, int rate) { return encode({&stereo.left, &stereo.right}, rate); }

} // namespace sound
