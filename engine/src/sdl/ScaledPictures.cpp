#include "ScaledPictures.h"

#include "engine/Log.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine::sdl {
namespace {

// Where a pixel of the result takes its two source pixels, and how much of
// the second: centres mapped onto centres, the edges held.
struct Tap {
    int first, second;
    float weight;
};

std::vector<Tap> tapsFor(int from, int to)
{
    std::vector<Tap> taps(static_cast<std::size_t>(to));
    for (int i = 0; i < to; ++i) {
        const double centre = std::clamp((i + 0.5) * from / to - 0.5, 0.0, static_cast<double>(from - 1));
        const int first = static_cast<int>(centre);
        taps[static_cast<std::size_t>(i)] = {first, std::min(first + 1, from - 1), static_cast<float>(centre - first)};
    }
    return taps;
}

} // namespace

Surface scalePicture(const SDL_Surface& from, SDL_Rect source, int width, int height)
{
    if (from.format->format != SDL_PIXELFORMAT_ARGB8888 || source.x < 0 || source.y < 0 || source.w <= 0 ||
        source.h <= 0 || source.x + source.w > from.w || source.y + source.h > from.h || width <= 0 || height <= 0)
        return nullptr;
    Surface to(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!to) return nullptr;
    const std::vector<Tap> columns = tapsFor(source.w, width);
    const std::vector<Tap> rows = tapsFor(source.h, height);
    const auto pixel = [&from, &source](int x, int y) {
        const auto* row = static_cast<const unsigned char*>(from.pixels) +
                          static_cast<std::ptrdiff_t>(source.y + y) * from.pitch;
        return reinterpret_cast<const std::uint32_t*>(row)[source.x + x];
    };
    for (int y = 0; y < height; ++y) {
        auto* out = reinterpret_cast<std::uint32_t*>(static_cast<unsigned char*>(to->pixels) +
                                                     static_cast<std::ptrdiff_t>(y) * to->pitch);
        const Tap& row = rows[static_cast<std::size_t>(y)];
        for (int x = 0; x < width; ++x) {
            const Tap& column = columns[static_cast<std::size_t>(x)];
            const std::uint32_t corners[4] = {pixel(column.first, row.first), pixel(column.second, row.first),
                                              pixel(column.first, row.second), pixel(column.second, row.second)};
            const float weights[4] = {(1 - column.weight) * (1 - row.weight), column.weight * (1 - row.weight),
                                      (1 - column.weight) * row.weight, column.weight * row.weight};
            // Alpha, then each colour times its alpha.
            float sums[4] = {0, 0, 0, 0};
            for (int i = 0; i < 4; ++i) {
                const float alpha = static_cast<float>(corners[i] >> 24) * weights[i];
                sums[0] += alpha;
                for (int channel = 1; channel < 4; ++channel)
                    sums[channel] += alpha * static_cast<float>((corners[i] >> (24 - 8 * channel)) & 0xff);
            }
            std::uint32_t value = static_cast<std::uint32_t>(std::lround(sums[0])) << 24;
            if (sums[0] > 0)
                for (int channel = 1; channel < 4; ++channel)
                    value |= static_cast<std::uint32_t>(std::clamp(std::lround(sums[channel] / sums[0]), 0L, 255L))
                             << (24 - 8 * channel);
            out[x] = value;
        }
    }
    return to;
}

ScaledPictures::~ScaledPictures() { forget(); }

void ScaledPictures::startFrame(float scale)
{
    if (scale == scale_) return;
    scale_ = scale;
    for (auto& [key, copy] : copies_)
        if (copy) SDL_DestroyTexture(copy);
    copies_.clear();
}

SDL_Texture* ScaledPictures::picture(const std::string& path, SDL_Texture* texture, SDL_Rect source, int width,
                                     int height, std::uint8_t veil)
{
    const Key key{texture, source.x, source.y, source.w, source.h, width, height};
    if (auto found = copies_.find(key); found != copies_.end()) return found->second;
    auto decoded = decoded_.find(path);
    if (decoded == decoded_.end()) decoded = decoded_.emplace(path, decodeImage(path)).first;
    SDL_Texture* copy = nullptr;
    if (decoded->second) {
        Surface scaled = scalePicture(*decoded->second, source, width, height);
        if (scaled && veil < 255) scaled.reset(SDL_ConvertSurfaceFormat(scaled.get(), SDL_PIXELFORMAT_RGB888, 0));
        if (scaled) copy = SDL_CreateTextureFromSurface(output_, scaled.get());
        if (copy) SDL_SetTextureScaleMode(copy, SDL_ScaleModeLinear);
        else log("renderer: no scaled copy of %s (%s); drawn scaled", path.c_str(), SDL_GetError());
    }
    copies_.emplace(key, copy);
    return copy;
}

void ScaledPictures::forget()
{
    startFrame(0);
    decoded_.clear();
}

} // namespace engine::sdl
