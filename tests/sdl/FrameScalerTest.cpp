// The bilinear scaler a scaled SDL frame goes through: against a plain
// bilinear sampling worked out in doubles, over sizes that take each of its
// paths (whole vector steps and the pixels left over, taps near together and
// far apart, one-pixel and one-row sources, up and down, padded rows), in
// each of its forms (the widest vectors, 256-bit ones, portable code), which
// give the same bytes; and a frame of one colour stays that colour exactly.
#include "engine/sdl/FrameScaler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace sdltest {
namespace {

struct Picture {
    int width, height, pitch;
    std::vector<std::uint8_t> bytes;
    Picture(int w, int h, int padding) : width(w), height(h), pitch(w * 4 + padding), bytes(pitch * h, 0xAB) {}
    std::uint8_t* at(int x, int y) { return bytes.data() + y * pitch + x * 4; }
    engine::sdl::FrameScaler::Pixels pixels() { return {bytes.data(), width, height, pitch}; }
};

// Each channel a pattern of its own, so that channels mixed up show.
std::uint8_t patternAt(int x, int y, int channel)
{
    switch (channel) {
    case 0: return static_cast<std::uint8_t>(x * 255 / 20 % 256);
    case 1: return static_cast<std::uint8_t>(255 - y * 9 % 256);
    case 2: return static_cast<std::uint8_t>(((x / 3 + y / 2) % 2) * 255);
    default: return static_cast<std::uint8_t>((x * 37 + y * 91) % 256);
    }
}

Picture patterned(int width, int height, int padding)
{
    Picture picture(width, height, padding);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int channel = 0; channel < 4; ++channel) picture.at(x, y)[channel] = patternAt(x, y, channel);
    return picture;
}

double sampled(const Picture& from, double x, double y, int channel)
{
    const auto axis = [](double centre, int size, int& first, int& second) {
        centre = std::clamp(centre, 0.0, static_cast<double>(size - 1));
        first = static_cast<int>(centre);
        second = std::min(first + 1, size - 1);
        return centre - first;
    };
    int x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    const double fx = axis(x, from.width, x0, x1);
    const double fy = axis(y, from.height, y0, y1);
    const auto value = [&](int px, int py) { return from.bytes[py * from.pitch + px * 4 + channel]; };
    const double upper = value(x0, y0) * (1 - fx) + value(x1, y0) * fx;
    const double lower = value(x0, y1) * (1 - fx) + value(x1, y1) * fx;
    return upper * (1 - fy) + lower * fy;
}

struct Sizes {
    int fromWidth, fromHeight, toWidth, toHeight;
};

const Sizes sizes[] = {
    {64, 48, 62, 46},  // the default window's 0.97
    {40, 30, 60, 45},  // larger than the design
    {13, 9, 7, 5},     // columns left over after the vector steps
    {17, 5, 17, 5},    // the same size
    {1, 1, 5, 3},      // one pixel
    {7, 1, 3, 2},      // one row
    {1, 6, 4, 9},      // one column
    {9, 9, 1, 1},
    {640, 20, 960, 30}, // the design's width to 1.5 of it
    {50, 7, 51, 9},     // hardly larger
    {90, 8, 62, 5},     // smaller: a group's taps lie over more than 8 source pixels
    {90, 8, 30, 5},     // a third: over more than 16
    {3, 2, 13, 11},     // more than four result rows between two source rows
};

std::string named(const Sizes& s)
{
    return std::to_string(s.fromWidth) + "x" + std::to_string(s.fromHeight) + " to " + std::to_string(s.toWidth) +
           "x" + std::to_string(s.toHeight);
}

using Vectors = engine::sdl::FrameScaler::Vectors;

TEST(FrameScalerTest, SamplesAsBilinearScalingDoes)
{
    for (const Vectors vectors : {Vectors::Widest, Vectors::Bits256, Vectors::Portable}) {
        for (const Sizes& s : sizes) {
            SCOPED_TRACE(named(s) + ", vectors " + std::to_string(static_cast<int>(vectors)));
            engine::sdl::FrameScaler scaler(vectors);
            Picture from = patterned(s.fromWidth, s.fromHeight, 12);
            Picture to(s.toWidth, s.toHeight, 8);
            scaler.scale(from.pixels(), to.pixels());
            int worst = 0;
            for (int y = 0; y < to.height; ++y) {
                const double sy = (y + 0.5) * from.height / to.height - 0.5;
                for (int x = 0; x < to.width; ++x) {
                    const double sx = (x + 0.5) * from.width / to.width - 0.5;
                    for (int channel = 0; channel < 4; ++channel) {
                        const double off = std::abs(to.at(x, y)[channel] - sampled(from, sx, sy, channel));
                        worst = std::max(worst, static_cast<int>(std::lround(off)));
                    }
                }
                for (int pad = to.width * 4; pad < to.pitch; ++pad)
                    ASSERT_EQ(to.bytes[y * to.pitch + pad], 0xAB) << "the row's padding was written, row " << y;
            }
            EXPECT_LE(worst, 2);
            if (s.fromWidth == s.toWidth && s.fromHeight == s.toHeight) {
                EXPECT_EQ(worst, 0);
            }
        }
    }
}

TEST(FrameScalerTest, EveryFormGivesTheSameBytes)
{
    for (const Sizes& s : sizes) {
        SCOPED_TRACE(named(s));
        Picture from = patterned(s.fromWidth, s.fromHeight, 4);
        Picture portable(s.toWidth, s.toHeight, 4);
        engine::sdl::FrameScaler(Vectors::Portable).scale(from.pixels(), portable.pixels());
        for (const Vectors vectors : {Vectors::Widest, Vectors::Bits256}) {
            Picture wide(s.toWidth, s.toHeight, 4);
            engine::sdl::FrameScaler(vectors).scale(from.pixels(), wide.pixels());
            EXPECT_EQ(wide.bytes, portable.bytes) << "vectors " << static_cast<int>(vectors);
        }
    }
}

// A frame drawn in the corner of a larger output and scaled up where it
// lies comes out as when it is scaled from a copy of its own.
TEST(FrameScalerTest, ScalesUpInPlaceAsFromACopy)
{
    for (const Sizes& s : {Sizes{40, 30, 60, 45}, Sizes{17, 5, 17, 5}, Sizes{2, 2, 9, 3}, Sizes{13, 9, 29, 9}}) {
        SCOPED_TRACE(named(s));
        Picture from = patterned(s.fromWidth, s.fromHeight, 4);
        Picture copied(s.toWidth, s.toHeight, 4);
        engine::sdl::FrameScaler().scale(from.pixels(), copied.pixels());
        Picture inPlace(s.toWidth, s.toHeight, 4);
        for (int y = 0; y < from.height; ++y) std::copy(from.at(0, y), from.at(0, y) + from.width * 4, inPlace.at(0, y));
        engine::sdl::FrameScaler().scale({inPlace.bytes.data(), s.fromWidth, s.fromHeight, inPlace.pitch},
                                          inPlace.pixels());
        EXPECT_EQ(inPlace.bytes, copied.bytes);
    }
}

TEST(FrameScalerTest, OneColourStaysThatColour)
{
    engine::sdl::FrameScaler scaler;
    for (const Sizes& s : sizes) {
        SCOPED_TRACE(named(s));
        Picture from(s.fromWidth, s.fromHeight, 0);
        for (int y = 0; y < from.height; ++y)
            for (int x = 0; x < from.width; ++x) {
                const std::uint8_t colour[4] = {255, 0, 200, 17};
                std::copy(colour, colour + 4, from.at(x, y));
            }
        Picture to(s.toWidth, s.toHeight, 0);
        scaler.scale(from.pixels(), to.pixels());
        for (int y = 0; y < to.height; ++y)
            for (int x = 0; x < to.width; ++x) {
                const std::uint8_t* p = to.at(x, y);
                ASSERT_EQ(p[0], 255);
                ASSERT_EQ(p[1], 0);
                ASSERT_EQ(p[2], 200);
                ASSERT_EQ(p[3], 17);
            }
    }
}

} // namespace
} // namespace sdltest
