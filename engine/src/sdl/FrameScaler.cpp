#include "engine/sdl/FrameScaler.h"

#include "FrameScalerRows.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

namespace engine::sdl {

namespace {

// Pixel centres of the result mapped onto the source, as SDL's own linear
// stretch does: the edges repeat the outermost source pixel. A tap wholly on
// its second pixel is put on that pixel alone, so that a weight never needs
// the whole of its fixed point.
void axisTaps(int from, int to, int whole, auto&& put)
{
    for (int i = 0; i < to; ++i) {
        const double centre = std::clamp((i + 0.5) * from / to - 0.5, 0.0, static_cast<double>(from - 1));
        int first = std::min(static_cast<int>(centre), std::max(0, from - 2));
        int weight = std::clamp(static_cast<int>(std::lround((centre - first) * whole)), 0, whole);
        if (weight == whole && first + 1 < from) {
            ++first;
            weight = 0;
        }
        put(first, weight);
    }
}

constexpr std::size_t kRowAlignment = 64;

} // namespace

FrameScaler::FrameScaler(Vectors vectors)
    : vectorBits_(vectors == Vectors::Portable ? 0 : vectors == Vectors::Bits256 ? std::min(256, rows::widestBits())
                                                                                 : rows::widestBits())
{
}

void FrameScaler::prepare(const Pixels& from, const Pixels& to)
{
    if (from.width == fromWidth_ && from.height == fromHeight_ && to.width == toWidth_ && to.height == toHeight_)
        return;
    fromWidth_ = from.width;
    fromHeight_ = from.height;
    toWidth_ = to.width;
    toHeight_ = to.height;
    rows_.clear();
    columns_.clear();
    axisTaps(from.height, to.height, rows::kRowWhole,
             [this](int first, int weight) { rows_.push_back({first, weight}); });
    axisTaps(from.width, to.width, rows::kColumnWhole,
             [this](int first, int weight) { columns_.push_back({first, weight}); });
    const int groups = (to.width + rows::kGroup - 1) / rows::kGroup;
    // The pixels past the last of a group the width ends in repeat it.
    columns_.resize(static_cast<std::size_t>(groups) * rows::kGroup, columns_.back());
    groupStarts_.assign(groups, 0);
    groupOffsets_.assign(columns_.size(), 0);
    groupPicks_.assign(columns_.size() * 8, 0);
    groupWeights_.assign(columns_.size() * 8, 0);
    groupSpan_ = 0;
    for (int group = 0; group < groups; ++group) {
        const Tap* taps = columns_.data() + group * rows::kGroup;
        groupStarts_[group] = taps[0].first;
        groupSpan_ = std::max(groupSpan_, taps[rows::kGroup - 1].first + 2 - taps[0].first);
    }
    // Offsets from a group's start where one vector of eight source pixels
    // holds every first tap.
    const bool near = groupSpan_ - 1 <= rows::kGroup;
    for (int group = 0; group < groups; ++group)
        for (int at = 0; at < rows::kGroup; ++at) {
            const Tap& tap = columns_[group * rows::kGroup + at];
            const int offset = tap.first - groupStarts_[group];
            groupOffsets_[group * rows::kGroup + at] = near ? offset : tap.first;
            const std::size_t place = static_cast<std::size_t>(group * rows::kGroup + rows::placeInGroup(at)) * 8;
            for (int channel = 0; channel < 4; ++channel) {
                groupPicks_[place + channel * 2] = static_cast<std::uint8_t>(offset * 4 + channel);
                groupPicks_[place + channel * 2 + 1] = static_cast<std::uint8_t>(offset * 4 + 4 + channel);
                groupWeights_[place + channel * 2] = static_cast<std::uint8_t>(rows::kColumnWhole - tap.weight);
                groupWeights_[place + channel * 2 + 1] = static_cast<std::uint8_t>(tap.weight);
            }
        }
    // A vector's reach past the last tap, read from the start of the last group.
    source_.assign(static_cast<std::size_t>(std::max(from.width, groupStarts_.back() + 1) + rows::kReach) * 4, 0);
    for (auto& kept : kept_) kept.assign(columns_.size() * 4 + kRowAlignment / sizeof(std::int16_t), 0);
}

const std::int16_t* FrameScaler::across(const Pixels& from, int row, int keep)
{
    const int slot = keptRow_[0] == keep ? 1 : 0;
    const std::uint8_t* pixels = from.data + static_cast<std::ptrdiff_t>(row) * from.pitch;
    // A vector's reach past the row's end lies in the next row, and the
    // pixels read there are not used; past the last row it is copied.
    if (row + 1 >= from.height || from.width <= rows::kReach) {
        const std::size_t bytes = static_cast<std::size_t>(from.width) * 4;
        std::memcpy(source_.data(), pixels, bytes);
        // The last pixel repeated, so that a second tap past it reads the edge.
        for (std::size_t at = bytes; at < source_.size(); at += 4)
            std::memcpy(source_.data() + at, source_.data() + bytes - 4, 4);
        pixels = source_.data();
    }
    const rows::Across taps{columns_.data(),      static_cast<int>(groupStarts_.size()), groupStarts_.data(),
                            groupOffsets_.data(), groupPicks_.data(), groupWeights_.data(), groupSpan_};
    std::int16_t* out = keptRow(slot);
    // The 512-bit pass where the 256-bit one would gather each tap: where
    // the taps lie near, the 256-bit one measured faster.
    if (vectorBits_ >= 512 && groupSpan_ - 1 > rows::kGroup && groupSpan_ <= rows::kReach)
        rows::acrossWidest(pixels, taps, out);
    else if (vectorBits_ >= 256)
        rows::acrossWide(pixels, taps, out);
    else
        rows::acrossPortable(pixels, taps, out);
    keptRow_[slot] = row;
    return out;
}

std::int16_t* FrameScaler::keptRow(int slot)
{
    // On whole cache lines, as the wide passes read and write them.
    void* at = kept_[slot].data();
    std::size_t room = kept_[slot].size() * sizeof(std::int16_t);
    return static_cast<std::int16_t*>(std::align(kRowAlignment, room - kRowAlignment, at, room));
}

void FrameScaler::scale(const Pixels& from, const Pixels& to)
{
    prepare(from, to);
    keptRow_[0] = keptRow_[1] = -1;
    // From the last row up: a result row lies over source rows that no
    // result row above it needs when the frame is scaled up in place, and a
    // source row is scaled across before any result row is written over it.
    for (int y = to.height - 1; y >= 0;) {
        const int upperRow = rows_[y].first;
        const int lowerRow = std::min(upperRow + 1, from.height - 1);
        int count = 1;
        while (y - count >= 0 && rows_[y - count].first == upperRow) ++count;
        const auto kept = [this](int row) -> const std::int16_t* {
            return keptRow_[0] == row ? keptRow(0) : keptRow_[1] == row ? keptRow(1) : nullptr;
        };
        const std::int16_t* lower = kept(lowerRow);
        if (!lower) lower = across(from, lowerRow, upperRow);
        const std::int16_t* upper = kept(upperRow);
        if (!upper) upper = across(from, upperRow, lowerRow);
        y -= count;
        std::uint8_t* out = to.data + static_cast<std::ptrdiff_t>(y + 1) * to.pitch;
        const rows::Down down{upper, lower, rows_.data() + y + 1, count, out, to.pitch, to.width};
        if (vectorBits_ >= 256)
            rows::downWide(down);
        else
            rows::downPortable(down);
    }
    if (vectorBits_ >= 256) rows::wideStoresDone();
}

} // namespace engine::sdl
