#pragma once
// Bilinear scaling of a finished frame of 32-bit pixels into the output.
// SDL's software stretch works out both taps of every pixel as it goes; a
// frame is scaled between the same two sizes frame after frame, so the taps
// of each axis are worked out once, and a pixel costs a blend of two source
// rows (a whole row at a time) and then of two neighbours in that row.
// Every byte is scaled on its own, so the channel order does not matter as
// long as both sides share it.

#include <cstdint>
#include <vector>

namespace engine::sdl {

class FrameScaler {
public:
    struct Pixels {
        std::uint8_t* data;
        int width, height, pitch; // pitch in bytes
    };
    // Both sizes at least 1 × 1. The source may lie at the start of the
    // result's own pixels (the same pitch) when the result is at least as
    // large both ways: a frame drawn at its design's size in the corner of
    // the output is scaled up where it lies.
    void scale(const Pixels& from, const Pixels& to);

private:
    // A pixel of the result takes source pixel `first` and the next one,
    // the next weighing `weight` in fixed point.
    struct Tap {
        int first;
        int weight;
    };
    // The weights of two neighbouring columns, one a channel.
    struct alignas(16) ColumnWeights {
        std::int16_t lanes[8];
    };
    void prepare(const Pixels& from, const Pixels& to);
    void blendRows(const std::uint8_t* upper, const std::uint8_t* lower, int weight, int bytes);
    void blendColumns(std::uint8_t* out, int width) const;
    // The columns from the first, eight at a time, where the processor has
    // 256-bit integer vectors (the same sums); returns how many it did.
    int blendColumnsWide(std::uint8_t* out, int width) const;

    int fromWidth_ = 0, fromHeight_ = 0, toWidth_ = 0, toHeight_ = 0;
    std::vector<Tap> rows_;
    std::vector<Tap> columns_;
    std::vector<ColumnWeights> columnWeights_;
    // One source row blended between its two rows, with the last pixel
    // repeated once more so that every column's second tap is there.
    std::vector<std::uint8_t> blended_;
};

} // namespace engine::sdl
