// How far two pictures of one size are apart, for tests that hold two ways
// of drawing one frame together: the mean difference a channel, and the
// share of pixels far off outside the labels' boxes. A pixel is far off when
// it is more than `farLevels` in some channel from every pixel of the other
// picture within one pixel of it, so an edge a pixel over is not far off
// while a missing sprite, clip or blend is.
#pragma once

#include "LabelBoxes.h"

#include "engine/sdl/Canvas.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace sdltest {

struct PictureDifference {
    double meanLevels = 0; // a channel, 0 .. 255, over every pixel
    double farShare = 0;   // of the pixels
};

inline int channelDistance(engine::sdl::Rgba a, engine::sdl::Rgba b)
{
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

// Pictures are anything with width(), height() and pixel(x, y).
template <class Picture, class Other>
bool farFromNeighbours(const Picture& picture, const Other& other, int x, int y, int farLevels)
{
    const engine::sdl::Rgba colour = picture.pixel(x, y);
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const int ox = x + dx, oy = y + dy;
            if (ox < 0 || oy < 0 || ox >= other.width() || oy >= other.height()) continue;
            if (channelDistance(colour, other.pixel(ox, oy)) <= farLevels) return false;
        }
    return true;
}

template <class Picture, class Other>
PictureDifference differenceOf(const Picture& a, const Other& b, const std::vector<Box>& labels, int farLevels)
{
    long total = 0, far = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const engine::sdl::Rgba p = a.pixel(x, y), q = b.pixel(x, y);
            total += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
            if (channelDistance(p, q) > farLevels && !inAny(labels, x, y) &&
                (farFromNeighbours(a, b, x, y, farLevels) || farFromNeighbours(b, a, x, y, farLevels)))
                ++far;
        }
    const double pixels = static_cast<double>(a.width()) * a.height();
    return {static_cast<double>(total) / (pixels * 3), static_cast<double>(far) / pixels};
}

// A picture held as bytes, four a pixel (red, green, blue, alpha).
struct BytePicture {
    std::vector<std::uint8_t> bytes;
    int w = 0, h = 0;
    int width() const { return w; }
    int height() const { return h; }
    engine::sdl::Rgba pixel(int x, int y) const
    {
        const std::uint8_t* p = &bytes[(static_cast<std::size_t>(y) * w + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
};

template <class Picture>
BytePicture bytesOf(const Picture& picture)
{
    BytePicture out{{}, picture.width(), picture.height()};
    out.bytes.reserve(static_cast<std::size_t>(out.w) * out.h * 4);
    for (int y = 0; y < out.h; ++y)
        for (int x = 0; x < out.w; ++x) {
            const engine::sdl::Rgba pixel = picture.pixel(x, y);
            out.bytes.insert(out.bytes.end(), {pixel.r, pixel.g, pixel.b, pixel.a});
        }
    return out;
}

} // namespace sdltest
