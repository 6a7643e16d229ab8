// The frame scaler's row passes on 256-bit integer vectors, for processors
// that have them (picked at run time; the rest of the program is built for
// the baseline).
#include "FrameScalerRows.h"

#include <algorithm>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define UPSTAIRS_WIDE_ROWS 1
#endif

namespace engine::sdl::rows {

#if defined(UPSTAIRS_WIDE_ROWS)

int widestBits()
{
    static const int bits = __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512vbmi") ? 512
                            : __builtin_cpu_supports("avx2")                                          ? 256
                                                                                                      : 0;
    return bits;
}

namespace {

// A group's sums from its left and right taps (a pixel a 32-bit lane): the
// bytes interleaved, left and right, taken as signed by flipping their top
// bit (less 128), and each pair multiplied by its weights and summed in one
// step; the 128 × 128 taken off so is added back with the rounding.
__attribute__((target("avx2"))) void sumsOf(const __m256i* weights, __m256i* out, __m256i left, __m256i right)
{
    const __m256i flip = _mm256_set1_epi8(static_cast<char>(0x80));
    const __m256i back = _mm256_set1_epi16(kColumnWhole * kColumnWhole + kColumnHalf);
    // Within each 128-bit half: pixels 0 1 (4 5) in the low interleave, 2 3 (6 7) in the high.
    const __m256i low = _mm256_xor_si256(_mm256_unpacklo_epi8(left, right), flip);
    const __m256i high = _mm256_xor_si256(_mm256_unpackhi_epi8(left, right), flip);
    _mm256_storeu_si256(out, _mm256_add_epi16(_mm256_maddubs_epi16(_mm256_loadu_si256(weights), low), back));
    _mm256_storeu_si256(out + 1, _mm256_add_epi16(_mm256_maddubs_epi16(_mm256_loadu_si256(weights + 1), high), back));
}

} // namespace

// Eight result pixels a step: their left taps and their right taps, one
// pixel a 32-bit lane, each taken by one shuffle of the eight source pixels
// from the group's start (and from the next) when the taps lie that near,
// else gathered.
__attribute__((target("avx2"))) void acrossWide(const std::uint8_t* row, const Across& across, std::int16_t* out)
{
    // Copies: the stores below may alias anything.
    const auto* pixels = reinterpret_cast<const int*>(row);
    const std::int32_t* starts = across.starts;
    const auto* offsets = reinterpret_cast<const __m256i*>(across.offsets);
    const auto* weights = reinterpret_cast<const __m256i*>(across.weights);
    auto* sums = reinterpret_cast<__m256i*>(out);
    const int groups = across.groups;
    if (across.span - 1 <= kGroup) {
        for (int group = 0; group < groups; ++group) {
            const auto* start = reinterpret_cast<const __m256i*>(pixels + starts[group]);
            const auto* next = reinterpret_cast<const __m256i*>(pixels + starts[group] + 1);
            const __m256i at = _mm256_loadu_si256(offsets + group);
            sumsOf(weights + group * 2, sums + group * 2, _mm256_permutevar8x32_epi32(_mm256_loadu_si256(start), at),
                   _mm256_permutevar8x32_epi32(_mm256_loadu_si256(next), at));
        }
    } else {
        const __m256i one = _mm256_set1_epi32(1);
        for (int group = 0; group < groups; ++group) {
            const __m256i at = _mm256_loadu_si256(offsets + group);
            sumsOf(weights + group * 2, sums + group * 2, _mm256_i32gather_epi32(pixels, at, 4),
                   _mm256_i32gather_epi32(pixels, _mm256_add_epi32(at, one), 4));
        }
    }
}

namespace {

__attribute__((target("avx2"))) __m256i blended(__m256i top, __m256i difference, __m256i weight)
{
    return _mm256_srli_epi16(_mm256_add_epi16(top, _mm256_mulhrs_epi16(difference, weight)), kColumnShift);
}

} // namespace

// Eight result pixels a step: the sixteen source pixels from the group's
// start, their bytes picked into each pixel's pairs in one shuffle, taken as
// signed, multiplied by the weights and summed in one more, as above.
__attribute__((target("avx512f,avx512bw,avx512vbmi"))) void acrossWidest(const std::uint8_t* row, const Across& across,
                                                                       std::int16_t* out)
{
    const std::int32_t* starts = across.starts;
    const std::uint8_t* picks = across.picks;
    const std::uint8_t* weights = across.weights;
    const int groups = across.groups;
    const __m512i flip = _mm512_set1_epi8(static_cast<char>(0x80));
    const __m512i back = _mm512_set1_epi16(kColumnWhole * kColumnWhole + kColumnHalf);
    for (int group = 0; group < groups; ++group) {
        const __m512i source = _mm512_loadu_si512(row + static_cast<std::ptrdiff_t>(starts[group]) * 4);
        const __m512i pick = _mm512_loadu_si512(picks + group * kGroupValues * 2);
        // Every byte picked: the unmasked form leaves GCC 12 warning of an undefined start.
        const __m512i pairs = _mm512_xor_si512(_mm512_maskz_permutexvar_epi8(~__mmask64{0}, pick, source), flip);
        const __m512i weight = _mm512_loadu_si512(weights + group * kGroupValues * 2);
        _mm512_storeu_si512(out + group * kGroupValues, _mm512_add_epi16(_mm512_maddubs_epi16(weight, pairs), back));
    }
}

// A group's two halves packed to bytes come out as pixels 0 1 2 3 | 4 5 6 7.
// Result rows on whole vectors are stored past the caches: a frame scaled
// up is larger than the one drawn, is not read again here, and kept in the
// caches it would push out what the next frame draws from. (They are fenced
// once the frame is done, not row by row: a fence waits for the stores.)
__attribute__((target("avx2"))) void downWide(const Down& down)
{
    const std::int16_t* upper = down.upper;
    const std::int16_t* lower = down.lower;
    const std::ptrdiff_t pitch = down.pitch;
    const int width = down.width;
    const bool aligned = (reinterpret_cast<std::uintptr_t>(down.out) % sizeof(__m256i)) == 0 &&
                         pitch % sizeof(__m256i) == 0;
    // A few rows a sweep, their weights held throughout it: read from the
    // taps in the loop, each would wait on the stores before it.
    constexpr int kRowsASweep = 4;
    for (int first = 0; first < down.count; first += kRowsASweep) {
        const int rows = std::min(kRowsASweep, down.count - first);
        __m256i weights[kRowsASweep];
        for (int row = 0; row < rows; ++row)
            weights[row] = _mm256_set1_epi16(static_cast<std::int16_t>(down.taps[first + row].weight));
        std::uint8_t* out = down.out + first * pitch;
        for (int x = 0; x < width; x += kGroup) {
            const auto* top = reinterpret_cast<const __m256i*>(upper + x * 4);
            const auto* bottom = reinterpret_cast<const __m256i*>(lower + x * 4);
            const __m256i top0 = _mm256_load_si256(top);
            const __m256i top1 = _mm256_load_si256(top + 1);
            const __m256i difference0 = _mm256_sub_epi16(_mm256_load_si256(bottom), top0);
            const __m256i difference1 = _mm256_sub_epi16(_mm256_load_si256(bottom + 1), top1);
            const bool whole = x + kGroup <= width;
            for (int row = 0; row < rows; ++row) {
                const __m256i bytes = _mm256_packus_epi16(blended(top0, difference0, weights[row]),
                                                          blended(top1, difference1, weights[row]));
                auto* at = reinterpret_cast<__m256i*>(out + row * pitch + x * 4);
                if (whole && aligned) {
                    _mm256_stream_si256(at, bytes);
                } else if (whole) {
                    _mm256_storeu_si256(at, bytes);
                } else {
                    // The last pixels of a row only: what lies past them is not the row's.
                    const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
                    const __m256i mask = _mm256_cmpgt_epi32(_mm256_set1_epi32(width - x), lanes);
                    _mm256_maskstore_epi32(reinterpret_cast<int*>(at), mask, bytes);
                }
            }
        }
    }
}

void wideStoresDone() { _mm_sfence(); }

#else

int widestBits() { return 0; }
void acrossWide(const std::uint8_t*, const Across&, std::int16_t*) {}
void acrossWidest(const std::uint8_t*, const Across&, std::int16_t*) {}
void downWide(const Down&) {}
void wideStoresDone() {}

#endif

} // namespace engine::sdl::rows
