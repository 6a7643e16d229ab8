#pragma once
// Bilinear scaling of a finished frame of 32-bit pixels into the output.
// SDL's software stretch works out both taps of every pixel as it goes; a
// frame is scaled between the same two sizes frame after frame, so the taps
// of each axis are worked out once. Each source row a result row needs is
// scaled across once and kept while the next result rows need it too, and a
// result row is a blend of two such rows: a frame scaled up pays the costly
// part, picking and weighing neighbours, once a source row rather than once
// a result row. Every byte is scaled on its own, so the channel order does
// not matter as long as both sides share it.

#include <cstdint>
#include <vector>

namespace engine::sdl {

class FrameScaler {
public:
    struct Pixels {
        std::uint8_t* data;
        int width, height, pitch; // pitch in bytes
    };
    // The instructions it may use: the widest the processor has, those of
    // 256-bit vectors at most, or only portable ones. All of them work out
    // the same sums, to the same bytes.
    enum class Vectors { Widest, Bits256, Portable };

    explicit FrameScaler(Vectors vectors = Vectors::Widest);

    // Both sizes at least 1 × 1. The source may lie at the start of the
    // result's own pixels (the same pitch) when the result is at least as
    // large both ways: a frame drawn at its design's size in the corner of
    // the output is scaled up where it lies.
    void scale(const Pixels& from, const Pixels& to);

    // A result pixel's two taps along one axis: source pixel `first` and
    // the next, the next weighing `weight` in fixed point.
    struct Tap {
        int first;
        int weight;
    };

private:
    void prepare(const Pixels& from, const Pixels& to);
    // Source row `row` scaled across into a kept row other than the one
    // holding `keep`; returns it.
    const std::int16_t* across(const Pixels& from, int row, int keep);
    std::int16_t* keptRow(int slot);

    int vectorBits_; // 0: portable
    int fromWidth_ = 0, fromHeight_ = 0, toWidth_ = 0, toHeight_ = 0;
    std::vector<Tap> rows_;
    std::vector<Tap> columns_; // padded to whole groups of result pixels
    // Per group of result pixels, as the wide passes take them: where its
    // source pixels start, the offset of each pixel's first tap from there,
    // the source byte each byte of its taps' pairs is, and its weights.
    std::vector<std::int32_t> groupStarts_;
    std::vector<std::int32_t> groupOffsets_;
    std::vector<std::uint8_t> groupPicks_;
    std::vector<std::uint8_t> groupWeights_;
    int groupSpan_ = 0; // the most source pixels a group's taps lie over
    // One source row with room past its end for a whole vector's reach.
    std::vector<std::uint8_t> source_;
    // Two source rows scaled across, and which rows they are (-1: none).
    std::vector<std::int16_t> kept_[2];
    int keptRow_[2] = {-1, -1};
};

} // namespace engine::sdl
