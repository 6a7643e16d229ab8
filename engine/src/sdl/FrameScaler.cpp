#include "engine/sdl/FrameScaler.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__linux__)
#include <immintrin.h>
#define UPSTAIRS_WIDE_VECTORS 1
#endif

namespace engine::sdl {

namespace {

// Weights in fixed point: a row's in 1/256 (two weighed bytes still fit 16
// bits), a column's in 1/128 (a signed difference times a weight does).
constexpr int kRowShift = 8;
constexpr int kRowHalf = 1 << (kRowShift - 1);
constexpr int kColumnShift = 7;
constexpr int kColumnHalf = 1 << (kColumnShift - 1);

// Pixel centres of the result mapped onto the source, as SDL's own linear
// stretch does: the edges repeat the outermost source pixel.
void axisTaps(int from, int to, int shift, auto&& put)
{
    const int whole = 1 << shift;
    for (int i = 0; i < to; ++i) {
        const double centre = std::clamp((i + 0.5) * from / to - 0.5, 0.0, static_cast<double>(from - 1));
        const int first = std::min(static_cast<int>(centre), std::max(0, from - 2));
        const int weight = std::clamp(static_cast<int>(std::lround((centre - first) * whole)), 0, whole);
        put(first, weight);
    }
}

// Two rows blended byte by byte: plain code the compiler vectorises, for
// the widest vectors the processor has where it can pick at run time.
#if defined(__x86_64__) && defined(__linux__)
__attribute__((target_clones("avx2", "default")))
#endif
void blendBytes(const std::uint8_t* __restrict upper, const std::uint8_t* __restrict lower,
                std::uint8_t* __restrict out, int bytes, int weight)
{
    const auto lowerWeight = static_cast<std::uint16_t>(weight);
    const auto upperWeight = static_cast<std::uint16_t>((1 << kRowShift) - weight);
    for (int at = 0; at < bytes; ++at)
        out[at] = static_cast<std::uint8_t>(
            static_cast<std::uint16_t>(upper[at] * upperWeight + lower[at] * lowerWeight + kRowHalf) >> kRowShift);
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
    axisTaps(from.height, to.height, kRowShift, [this](int first, int weight) { rows_.push_back({first, weight}); });
    axisTaps(from.width, to.width, kColumnShift, [this](int first, int weight) { columns_.push_back({first, weight}); });
    for (int column = 0; column < to.width; column += 2) {
        ColumnWeights pair{};
        for (int lane = 0; lane < 4; ++lane) {
            pair.lanes[lane] = static_cast<std::int16_t>(columns_[column].weight);
            pair.lanes[lane + 4] = static_cast<std::int16_t>(column + 1 < to.width ? columns_[column + 1].weight : 0);
        }
        columnWeights_.push_back(pair);
    }
    // One pixel more for the repeated last one.
    blended_.assign(static_cast<std::size_t>(from.width + 1) * 4, 0);
}

void FrameScaler::blendRows(const std::uint8_t* upper, const std::uint8_t* lower, int weight, int bytes)
{
    std::uint8_t* out = blended_.data();
    blendBytes(upper, lower, out, bytes, weight);
    std::memcpy(out + bytes, out + bytes - 4, 4);
}

#if defined(UPSTAIRS_WIDE_VECTORS)
namespace {

// Four columns as 16-bit lanes, two to each half: a column's taps are the
// pixel at its `first` and the next, and each half is laid out as the
// narrow path lays out its two columns (`weights`: theirs, in order).
__attribute__((target("avx2"))) __m256i fourColumns(const std::uint8_t* row, const int (&firsts)[4],
                                                    const std::int16_t* weights)
{
    const auto tapsAt = [row, &firsts](int at) {
        return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + static_cast<std::ptrdiff_t>(firsts[at]) * 4));
    };
    const __m128i firstTwo = _mm_unpacklo_epi64(tapsAt(0), tapsAt(1));
    const __m128i lastTwo = _mm_unpacklo_epi64(tapsAt(2), tapsAt(3));
    const __m256i pairs = _mm256_inserti128_si256(_mm256_castsi128_si256(firstTwo), lastTwo, 1);
    const __m256i both = _mm256_shuffle_epi32(pairs, _MM_SHUFFLE(3, 1, 2, 0));
    const __m256i zero = _mm256_setzero_si256();
    const __m256i left = _mm256_unpacklo_epi8(both, zero);
    const __m256i right = _mm256_unpackhi_epi8(both, zero);
    const __m256i weight = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(weights));
    const __m256i step = _mm256_mullo_epi16(_mm256_sub_epi16(right, left), weight);
    return _mm256_add_epi16(left, _mm256_srai_epi16(_mm256_add_epi16(step, _mm256_set1_epi16(kColumnHalf)),
                                                    kColumnShift));
}

} // namespace

__attribute__((target("avx2"))) int FrameScaler::blendColumnsWide(std::uint8_t* out, int width) const
{
    const std::uint8_t* row = blended_.data();
    const Tap* taps = columns_.data();
    const ColumnWeights* weights = columnWeights_.data();
    // A scaled frame is larger than the caches and not read again here:
    // aligned rows are stored past them.
    const bool aligned = (reinterpret_cast<std::uintptr_t>(out) & 31) == 0;
    int x = 0;
    for (; x + 8 <= width; x += 8) {
        const int low[4] = {taps[x].first, taps[x + 1].first, taps[x + 2].first, taps[x + 3].first};
        const int high[4] = {taps[x + 4].first, taps[x + 5].first, taps[x + 6].first, taps[x + 7].first};
        const __m256i packed = _mm256_packus_epi16(fourColumns(row, low, weights[x / 2].lanes),
                                                   fourColumns(row, high, weights[x / 2 + 2].lanes));
        // Packing works within halves: columns 0 1 4 5 | 2 3 6 7, put in order.
        const __m256i ordered = _mm256_permute4x64_epi64(packed, _MM_SHUFFLE(3, 1, 2, 0));
        auto* at = reinterpret_cast<__m256i*>(out + static_cast<std::ptrdiff_t>(x) * 4);
        if (aligned)
            _mm256_stream_si256(at, ordered);
        else
            _mm256_storeu_si256(at, ordered);
    }
    _mm_sfence();
    return x;
}
#else
int FrameScaler::blendColumnsWide(std::uint8_t*, int) const { return 0; }
#endif

void FrameScaler::blendColumns(std::uint8_t* out, int width) const
{
#if defined(UPSTAIRS_WIDE_VECTORS)
    static const bool wide = __builtin_cpu_supports("avx2");
    int x = wide ? blendColumnsWide(out, width) : 0;
#else
    int x = 0;
#endif
    // Local copies: the stores below may alias anything, members included.
    const std::uint8_t* row = blended_.data();
    const Tap* taps = columns_.data();
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i half = _mm_set1_epi16(kColumnHalf);
    const ColumnWeights* weights = columnWeights_.data();
    // Columns `x` and `x` + 1 as 16-bit lanes, the left taps of both and
    // the right taps of both: left + (right − left) × weight.
    auto twoColumns = [row, taps, weights, zero, half](int column) {
        const auto tapsAt = [row, taps](int at) {
            return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + static_cast<std::ptrdiff_t>(taps[at].first) * 4));
        };
        const __m128i both = _mm_unpacklo_epi32(tapsAt(column), tapsAt(column + 1));
        const __m128i left = _mm_unpacklo_epi8(both, zero);
        const __m128i right = _mm_unpackhi_epi8(both, zero);
        const __m128i weight = _mm_load_si128(reinterpret_cast<const __m128i*>(weights[column / 2].lanes));
        const __m128i step = _mm_mullo_epi16(_mm_sub_epi16(right, left), weight);
        return _mm_add_epi16(left, _mm_srai_epi16(_mm_add_epi16(step, half), kColumnShift));
    };
    for (; x + 4 <= width; x += 4)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + static_cast<std::ptrdiff_t>(x) * 4),
                         _mm_packus_epi16(twoColumns(x), twoColumns(x + 2)));
#endif
    for (; x < width; ++x) {
        const Tap& tap = taps[x];
        const std::uint8_t* left = row + static_cast<std::ptrdiff_t>(tap.first) * 4;
        for (int channel = 0; channel < 4; ++channel)
            out[x * 4 + channel] = static_cast<std::uint8_t>(
                left[channel] + (((left[channel + 4] - left[channel]) * tap.weight + kColumnHalf) >> kColumnShift));
    }
}

void FrameScaler::scale(const Pixels& from, const Pixels& to)
{
    prepare(from, to);
    const int bytes = from.width * 4;
    // From the last row up: a result row lies over source rows that no
    // result row above it needs when the frame is scaled up in place.
    for (int y = to.height - 1; y >= 0; --y) {
        const Tap& tap = rows_[y];
        const std::uint8_t* upper = from.data + static_cast<std::ptrdiff_t>(tap.first) * from.pitch;
        const std::uint8_t* lower = tap.first + 1 < from.height ? upper + from.pitch : upper;
        blendRows(upper, lower, tap.weight, bytes);
        blendColumns(to.data + static_cast<std::ptrdiff_t>(y) * to.pitch, to.width);
    }
}

} // namespace engine::sdl
