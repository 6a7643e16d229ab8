// Tiles are named this way for every cell of every floor the game builds,
// and a solver builds floors thousands of times a second: the names are put
// together directly rather than through printf.
#include "world/NumberedName.h"

#include <array>
#include <charconv>
#include <cstddef>
#include <cstring>

namespace {

std::string compose(const char* pattern, std::array<int, 2> numbers, std::size_t count)
{
    std::string name;
    name.reserve(std::strlen(pattern) + 16);
    std::size_t used = 0;
    const char* at = pattern;
    while (*at) {
        const char* percent = std::strchr(at, '%');
        if (!percent) {
            name.append(at);
            break;
        }
        name.append(at, percent);
        at = percent + 1;
        if (*at == '%') {
            name += '%';
            ++at;
            continue;
        }
        const bool padded = at[0] == '0' && at[1] >= '1' && at[1] <= '9' && at[2] == 'd';
        if ((*at != 'd' && !padded) || used == count) {
            name += '%';
            continue;
        }
        std::array<char, 16> digits{};
        const char* end = std::to_chars(digits.data(), digits.data() + digits.size(), numbers[used++]).ptr;
        const auto length = static_cast<std::size_t>(end - digits.data());
        const std::size_t width = padded ? static_cast<std::size_t>(at[1] - '0') : 0;
        const bool negative = digits[0] == '-';
        if (negative) name += '-';
        if (length < width) name.append(width - length, '0');
        const char* begin = digits.data() + (negative ? 1 : 0);
        name.append(begin, end);
        at += padded ? 3 : 1;
    }
    return name;
}

} // namespace

std::string numberedName(const char* pattern, int number) { return compose(pattern, {number, 0}, 1); }

std::string numberedName(const char* pattern, int first, int second)
{
    return compose(pattern, {first, second}, 2);
}
