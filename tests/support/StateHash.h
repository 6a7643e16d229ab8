// FNV-1a over the values that say where everything stands: the golden
// replay hash and the kept scene's frame-by-frame comparison fold the
// game's state into one number the same way.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>

namespace enginetest {

struct StateHash {
    std::uint64_t value = 1469598103934665603ull;
    // Any integer, flag or count, as the eight bytes of a long long.
    template <class Integer, std::enable_if_t<std::is_integral_v<Integer>, int> = 0>
    void add(Integer integer)
    {
        const auto v = static_cast<long long>(integer);
        for (int i = 0; i < 8; ++i) {
            value ^= static_cast<std::uint64_t>(v >> (8 * i)) & 0xffu;
            value *= 1099511628211ull;
        }
    }
    // Bit for bit, so two runs agree only when they computed the same double.
    void add(double v)
    {
        long long bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        add(bits);
    }
    void add(const std::string& text)
    {
        for (char c : text) add(static_cast<long long>(c));
    }
};

} // namespace enginetest
