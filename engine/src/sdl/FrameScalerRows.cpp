// The frame scaler's row passes in portable code: the sums the wide ones do,
// a pixel at a time.
#include "FrameScalerRows.h"

namespace engine::sdl::rows {

// Groups are filled whole, padding pixels included, so `out` must hold `groups` × 32 values.
void acrossPortable(const std::uint8_t* row, const Across& across, std::int16_t* out)
{
    for (int group = 0; group < across.groups; ++group)
        for (int at = 0; at < kGroup; ++at) {
            const FrameScaler::Tap& tap = across.taps[group * kGroup + at];
            const std::uint8_t* left = row + static_cast<std::ptrdiff_t>(tap.first) * 4;
            std::int16_t* sums = out + group * kGroupValues + placeInGroup(at) * 4;
            // The largest sum is 255 × 128 + 64 = 32704, which still fits a signed 16-bit value.
            for (int channel = 0; channel < 4; ++channel)
                sums[channel] = static_cast<std::int16_t>(left[channel] * (kColumnWhole - tap.weight) +
                                                          left[channel + 4] * tap.weight + kColumnHalf);
        }
}

void downPortable(const Down& down)
{
    for (int row = 0; row < down.count; ++row) {
        const int weight = down.taps[row].weight;
        std::uint8_t* out = down.out + row * down.pitch;
        for (int x = 0; x < down.width; ++x) {
            // Finds x in the group order: x = 10 is pixel 2 of group 1, at 32 + 4 × 4 = 48.
            const int at = (x / kGroup) * kGroupValues + placeInGroup(x % kGroup) * 4;
            for (int channel = 0; channel < 4; ++channel) {
                const int top = down.upper[at + channel];
                const int sum = top + mulRound(down.lower[at + channel] - top, weight);
                // Both sums already carry the added 64, so the blend does too and the shift
                // rounds: 100 and 200 at weight 16384 give 12864 + 6400 = 19264, which ends as
                // 150.
                out[x * 4 + channel] = static_cast<std::uint8_t>(sum >> kColumnShift);
            }
        }
    }
}

} // namespace engine::sdl::rows
