// Conversions between the kinds a Value can hold. They never fail and never
// hit undefined behaviour: text is read as a leading decimal number (0 when
// there is none, or when it is not finite or out of range), and numbers out of
// the target's range are clamped to it.
#include "engine/Value.h"

#include "engine/NumberText.h"

#include <cctype>
#include <cmath>
#include <limits>
#include <system_error>

namespace engine {

namespace {

// Leading blanks and one '+' are allowed; whatever follows the number is
// ignored ("12px" reads as 12).
double parseNumber(const std::string& text)
{
    const char* first = text.data();
    const char* last = text.data() + text.size();
    while (first != last && std::isspace(static_cast<unsigned char>(*first)))
        ++first;
    if (first != last && *first == '+')
        ++first;
    double number = 0;
    if (readNumber(first, last, number).ec != std::errc() || !std::isfinite(number))
        return 0;
    return number;
}

int clampToInt(double number)
{
    if (std::isnan(number))
        return 0;
    constexpr double lowest = std::numeric_limits<int>::min();
    constexpr double highest = std::numeric_limits<int>::max();
    if (number <= lowest)
        return std::numeric_limits<int>::min();
    if (number >= highest)
        return std::numeric_limits<int>::max();
    return static_cast<int>(number);
}

float clampToFloat(double number)
{
    constexpr double highest = std::numeric_limits<float>::max();
    if (number > highest)
        return std::numeric_limits<float>::max();
    if (number < -highest)
        return -std::numeric_limits<float>::max();
    return static_cast<float>(number);
}

} // namespace

int Value::asInt() const
{
    if (const int* v = std::get_if<int>(&data_))
        return *v;
    if (const float* v = std::get_if<float>(&data_))
        return clampToInt(*v);
    if (const std::string* v = std::get_if<std::string>(&data_))
        return clampToInt(parseNumber(*v));
    return 0;
}

float Value::asFloat() const
{
    if (const int* v = std::get_if<int>(&data_))
        return static_cast<float>(*v);
    if (const float* v = std::get_if<float>(&data_))
        return *v;
    if (const std::string* v = std::get_if<std::string>(&data_))
        return clampToFloat(parseNumber(*v));
    return 0;
}

std::string Value::asString() const
{
    if (const int* v = std::get_if<int>(&data_))
        return std::to_string(*v);
    if (const float* v = std::get_if<float>(&data_)) {
        // The shortest text that reads back as the same float: 1 is "1",
        // 0.1f is "0.1".
        char buffer[32];
        const auto [end, error] = shortestText(buffer, buffer + sizeof buffer, *v);
        return error == std::errc() ? std::string(buffer, end) : std::string();
    }
    if (const std::string* v = std::get_if<std::string>(&data_))
        return *v;
    return {};
}

} // namespace engine
