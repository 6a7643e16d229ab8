#pragma once
// The frame scaler's two row passes, each portable and wide (256-bit integer
// vectors, and 512-bit ones across, chosen at run time): a source row scaled
// across into 16-bit sums, and two such rows blended down into a result row
// of bytes. Every form does the same integer sums, so they give the same
// bytes.
//
// Across, a pixel is left × (128 − w) + right × w, with half of 128 added
// to round the byte it ends as: 128 times the blend, every bit kept (the
// wide pass multiplies and sums the pair in one step). Down, the lower row's
// sum less the upper's is weighed in 1/32768, rounded as the processor's
// rounding high multiply rounds, and added to the upper's; the byte is that
// over 128. Every result row that lies between the same two source rows is
// made in the same sweep, so that the two are read once for all of them.
//
// A row scaled across is laid out in groups of eight result pixels, in the
// order the wide pass makes them and the blend down needs them to come out
// in order: 0 1 4 5 2 3 6 7.
#include "engine/sdl/FrameScaler.h"

#include <cstddef>
#include <cstdint>

namespace engine::sdl::rows {

constexpr int kGroup = 8;
constexpr int kGroupValues = kGroup * 4;
constexpr int kColumnShift = 7;
constexpr int kColumnWhole = 1 << kColumnShift;
constexpr int kColumnHalf = kColumnWhole / 2;
constexpr int kRowShift = 15;
constexpr int kRowWhole = 1 << kRowShift;
// Source pixels a wide pass may read from a group's start: one 512-bit vector.
constexpr int kReach = 16;

// Where pixel `at` of its group lies in the group, in pixels.
constexpr int placeInGroup(int at) { return (at & 1) | ((at & 2) << 1) | ((at & 4) >> 1); }

// (value × weight) / 32768, rounded half up.
constexpr int mulRound(int value, int weight) { return (value * weight + (1 << (kRowShift - 1))) >> kRowShift; }

// The taps of a row's result pixels, padded to whole groups.
struct Across {
    const FrameScaler::Tap* taps;
    int groups;
    // Per group, for the wide passes: the source pixel its taps start from;
    // each pixel's first tap as an offset from there (as a source pixel
    // when a group's taps lie over more than a vector of eight pixels
    // holds); the byte from there each byte of its taps' interleaved pairs
    // is; and the byte weights, (128 − w, w) a channel; the last two in the
    // group's order.
    const std::int32_t* starts;
    const std::int32_t* offsets;
    const std::uint8_t* picks;
    const std::uint8_t* weights;
    int span; // the most source pixels a group's taps lie over
};

// Result rows `count` from `out` on (`pitch` bytes apart), all between the
// source rows `upper` and `lower` scaled across, the lower weighing each
// row's tap's weight.
struct Down {
    const std::int16_t* upper;
    const std::int16_t* lower;
    const FrameScaler::Tap* taps;
    int count;
    std::uint8_t* out;
    std::ptrdiff_t pitch;
    int width;
};

// `row`: the source row, readable a whole group's reach past its last tap.
void acrossPortable(const std::uint8_t* row, const Across& across, std::int16_t* out);
void downPortable(const Down& down);

// The widest vectors the processor has for these passes, in bits (0: none).
int widestBits();
void acrossWide(const std::uint8_t* row, const Across& across, std::int16_t* out);
// Only for groups whose taps lie over at most `kReach` source pixels.
void acrossWidest(const std::uint8_t* row, const Across& across, std::int16_t* out);
void downWide(const Down& down);
// Once the last row is down: its stores bypass the caches, and are ordered
// before whatever the caller stores next.
void wideStoresDone();

} // namespace engine::sdl::rows
