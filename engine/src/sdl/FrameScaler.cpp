#include "FrameScaler.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine::sdl {

namespace {

// Pixel centres of the result mapped onto the source, as SDL's own linear
// stretch does: the edges repeat the outermost source pixel.
void axisTaps(int from, int to, auto&& put)
{
    for (int i = 0; i < to; ++i) {
        const double centre = std::clamp((i + 0.5) * from / to - 0.5, 0.0, static_cast<double>(from - 1));
        const int first = std::min(static_cast<int>(centre), std::max(0, from - 2));
        const int weight = std::clamp(static_cast<int>(std::lround((centre - first) * 256)), 0, 256);
        put(first, weight);
    }
}

} // namespace

void FrameScaler::prepare(const Pixels& from, const Pixels& to)
{
    if (from.width == fromWidth_ && from.height == fromHeight_ && to.width == toWidth_ && to.height == toHeight_) return;
    fromWidth_ = from.width;
    fromHeight_ = from.height;
    toWidth_ = to.width;
    toHeight_ = to.height;
    rows_.clear();
    columns_.clear();
    columnWeights_.clear();
    axisTaps(from.height, to.height, [this](int first, int weight) { rows_.push_back({first, weight}); });
    axisTaps(from.width, to.width, [this](int first, int weight) {
        columns_.push_back({first, weight});
        ColumnWeights lanes{};
        for (int lane = 0; lane < 4; ++lane) {
            lanes.lanes[lane] = static_cast<std::uint16_t>(256 - weight);
            lanes.lanes[lane + 4] = static_cast<std::uint16_t>(weight);
        }
        columnWeights_.push_back(lanes);
    });
    // One pixel more for the repeated last one, and room for a whole 16-byte
    // step past the end.
    blended_.assign(static_cast<std::size_t>(from.width + 1) * 4 + 16, 0);
}

void FrameScaler::blendRows(const std::uint8_t* upper, const std::uint8_t* lower, int weight, int bytes)
{
    std::uint8_t* out = blended_.data();
    int at = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i lowerWeight = _mm_set1_epi16(static_cast<short>(weight));
    const __m128i upperWeight = _mm_set1_epi16(static_cast<short>(256 - weight));
    const __m128i half = _mm_set1_epi16(128);
    for (; at + 16 <= bytes; at += 16) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(upper + at));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(lower + at));
        const __m128i low = _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(a, zero), upperWeight),
                                                        _mm_mullo_epi16(_mm_unpacklo_epi8(b, zero), lowerWeight)),
                                          half);
        const __m128i high = _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(a, zero), upperWeight),
                                                         _mm_mullo_epi16(_mm_unpackhi_epi8(b, zero), lowerWeight)),
                                           half);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + at),
                         _mm_packus_epi16(_mm_srli_epi16(low, 8), _mm_srli_epi16(high, 8)));
    }
#endif
    for (; at < bytes; ++at)
        out[at] = static_cast<std::uint8_t>((upper[at] * (256 - weight) + lower[at] * weight + 128) >> 8);
    std::memcpy(out + bytes, out + bytes - 4, 4);
}

void FrameScaler::blendColumns(std::uint8_t* out, int width) const
{
    const std::uint8_t* row = blended_.data();
    int x = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i half = _mm_set1_epi16(128);
    auto pair = [&](int column) {
        const __m128i both = _mm_unpacklo_epi8(
            _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + static_cast<std::ptrdiff_t>(columns_[column].first) * 4)),
            zero);
        const __m128i weighed =
            _mm_mullo_epi16(both, _mm_load_si128(reinterpret_cast<const __m128i*>(columnWeights_[column].lanes)));
        return _mm_add_epi16(weighed, _mm_unpackhi_epi64(weighed, weighed));
    };
    for (; x + 2 <= width; x += 2) {
        const __m128i sums = _mm_srli_epi16(_mm_add_epi16(_mm_unpacklo_epi64(pair(x), pair(x + 1)), half), 8);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + static_cast<std::ptrdiff_t>(x) * 4), _mm_packus_epi16(sums, sums));
    }
#endif
    for (; x < width; ++x) {
        const Tap& tap = columns_[x];
        const std::uint8_t* left = row + static_cast<std::ptrdiff_t>(tap.first) * 4;
        for (int channel = 0; channel < 4; ++channel)
            out[x * 4 + channel] =
                static_cast<std::uint8_t>((left[channel] * (256 - tap.weight) + left[channel + 4] * tap.weight + 128) >> 8);
    }
}

void FrameScaler::scale(const Pixels& from, const Pixels& to)
{
    prepare(from, to);
    const int bytes = from.width * 4;
    for (int y = 0; y < to.height; ++y) {
        const Tap& tap = rows_[y];
        const std::uint8_t* upper = from.data + static_cast<std::ptrdiff_t>(tap.first) * from.pitch;
        const std::uint8_t* lower = tap.first + 1 < from.height ? upper + from.pitch : upper;
        blendRows(upper, lower, tap.weight, bytes);
        blendColumns(to.data + static_cast<std::ptrdiff_t>(y) * to.pitch, to.width);
    }
}

} // namespace engine::sdl
