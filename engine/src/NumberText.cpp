// The standard library's conversions where it has them, else the fallback.
// The fallback leans on the C library: printf's "%.*e" gives the correctly
// rounded decimal of a given number of digits and strtof/strtod read a
// decimal correctly rounded, both in the "C" locale (the engine never
// changes it). The shortest text is then the first digit count whose
// nearest decimal (or, at a power of two, where the gap below is half the
// gap above, a neighbour of it) reads back as the same float.
#include "engine/NumberText.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

namespace engine {

namespace {

// A decimal as an integer of digits times a power of ten.
struct Decimal {
    std::uint64_t digits = 0;
    int exponent = 0;
};

float readFloat(Decimal d)
{
    char text[48];
    std::snprintf(text, sizeof text, "%llue%d", static_cast<unsigned long long>(d.digits), d.exponent);
    return std::strtof(text, nullptr);
}

long double distance(Decimal d, float value)
{
    char text[48];
    std::snprintf(text, sizeof text, "%llue%d", static_cast<unsigned long long>(d.digits), d.exponent);
    return std::fabs(std::strtold(text, nullptr) - static_cast<long double>(value));
}

// The nearest decimal of `count` significant digits to a positive, finite value.
Decimal nearest(float value, int count)
{
    char text[48];
    std::snprintf(text, sizeof text, "%.*e", count - 1, static_cast<double>(value));
    Decimal d;
    const char* c = text;
    for (; *c && *c != 'e'; ++c)
        if (*c >= '0' && *c <= '9') d.digits = d.digits * 10 + static_cast<std::uint64_t>(*c - '0');
    d.exponent = (*c == 'e' ? std::atoi(c + 1) : 0) - (count - 1);
    return d;
}

// The shortest decimal that reads back as a positive, finite value, closest
// to it among those as short. Nine digits always suffice for a float.
Decimal shortestDecimal(float value)
{
    Decimal best = nearest(value, 9);
    for (int count = 1; count <= 9; ++count) {
        const Decimal centre = nearest(value, count);
        if (readFloat(centre) == value) {
            best = centre;
            break;
        }
        bool found = false;
        for (const std::uint64_t step : {std::uint64_t{1}, ~std::uint64_t{0}}) {
            const Decimal side{centre.digits + step, centre.exponent};
            if (side.digits == 0 || readFloat(side) != value) continue;
            if (!found || distance(side, value) < distance(best, value)) best = side;
            found = true;
        }
        if (found) break;
    }
    while (best.digits % 10 == 0) {
        best.digits /= 10;
        ++best.exponent;
    }
    return best;
}

// Built by appending: GCC 12 warns falsely (-Wrestrict) on chains of +.
std::string scientific(const std::string& digits, int exponent)
{
    std::string text(1, digits[0]);
    if (digits.size() > 1) {
        text += '.';
        text.append(digits, 1);
    }
    const int magnitude = exponent < 0 ? -exponent : exponent;
    text += exponent < 0 ? "e-" : "e+";
    if (magnitude < 10) text += '0';
    text += std::to_string(magnitude);
    return text;
}

std::string fixed(const std::string& digits, int exponent)
{
    const int count = static_cast<int>(digits.size());
    std::string text;
    if (exponent >= count - 1) {
        text = digits;
        text.append(static_cast<std::size_t>(exponent - count + 1), '0');
    } else if (exponent >= 0) {
        text.assign(digits, 0, static_cast<std::size_t>(exponent + 1));
        text += '.';
        text.append(digits, static_cast<std::size_t>(exponent + 1));
    } else {
        text = "0.";
        text.append(static_cast<std::size_t>(-exponent - 1), '0');
        text += digits;
    }
    return text;
}

std::string textOf(float value)
{
    std::string text = std::signbit(value) ? "-" : "";
    if (std::isnan(value)) return text += "nan";
    if (std::isinf(value)) return text += "inf";
    if (value == 0) return text += "0";
    const Decimal d = shortestDecimal(std::fabs(value));
    const std::string digits = std::to_string(d.digits);
    // The exponent of the leading digit.
    const int exponent = d.exponent + static_cast<int>(digits.size()) - 1;
    const std::string asFixed = fixed(digits, exponent);
    const std::string asScientific = scientific(digits, exponent);
    if (asScientific.size() < asFixed.size()) return text += asScientific;
    // A whole number longer than its shortest digits is written out exactly
    // (8796092497920, not 8796092500000): the zeros would be digits it lacks.
    if (exponent >= static_cast<int>(digits.size())) {
        char whole[48];
        std::snprintf(whole, sizeof whole, "%.0f", static_cast<double>(std::fabs(value)));
        return text += whole;
    }
    return text += asFixed;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Whether [at, last) starts with `word`, in any case.
bool startsWith(const char* at, const char* last, const char* word)
{
    const std::size_t length = std::strlen(word);
    if (static_cast<std::size_t>(last - at) < length) return false;
    for (std::size_t i = 0; i < length; ++i) {
        const char c = at[i];
        const char lower = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        if (lower != word[i]) return false;
    }
    return true;
}

// "inf", "infinity", "nan" or "nan(chars)" at `at`; the end of the word, or null.
const char* specialWord(const char* at, const char* last, bool& isNan)
{
    isNan = false;
    if (startsWith(at, last, "infinity")) return at + 8;
    if (startsWith(at, last, "inf")) return at + 3;
    if (!startsWith(at, last, "nan")) return nullptr;
    isNan = true;
    const char* end = at + 3;
    if (end == last || *end != '(') return end;
    const char* c = end + 1;
    while (c != last && (isDigit(*c) || (*c >= 'a' && *c <= 'z') || (*c >= 'A' && *c <= 'Z') || *c == '_')) ++c;
    return c != last && *c == ')' ? c + 1 : end;
}

} // namespace

namespace fallback {

std::to_chars_result shortestText(char* first, char* last, float value)
{
    const std::string text = textOf(value);
    if (static_cast<std::size_t>(last - first) < text.size()) return {last, std::errc::value_too_large};
    std::memcpy(first, text.data(), text.size());
    return {first + text.size(), std::errc()};
}

std::from_chars_result readNumber(const char* first, const char* last, double& value)
{
    const char* at = first;
    const bool negative = at != last && *at == '-';
    if (negative) ++at;

    bool isNan = false;
    if (const char* end = specialWord(at, last, isNan)) {
        const double magnitude = isNan ? std::nan("") : HUGE_VAL;
        value = negative ? -magnitude : magnitude;
        return {end, std::errc()};
    }

    const char* end = at;
    bool nonZero = false;
    int digits = 0;
    for (; end != last && isDigit(*end); ++end, ++digits) nonZero = nonZero || *end != '0';
    if (end != last && *end == '.')
        for (++end; end != last && isDigit(*end); ++end, ++digits) nonZero = nonZero || *end != '0';
    if (digits == 0) return {first, std::errc::invalid_argument};
    if (end != last && (*end == 'e' || *end == 'E')) {
        const char* exponent = end + 1;
        if (exponent != last && (*exponent == '+' || *exponent == '-')) ++exponent;
        if (exponent != last && isDigit(*exponent)) {
            while (exponent != last && isDigit(*exponent)) ++exponent;
            end = exponent;
        }
    }

    // strtod wants a terminated string; only the matched text goes in, so it
    // can read no further than from_chars would.
    const std::string text(first, end);
    const double number = std::strtod(text.c_str(), nullptr);
    if (std::isinf(number) || (number == 0 && nonZero)) return {end, std::errc::result_out_of_range};
    value = number;
    return {end, std::errc()};
}

} // namespace fallback

// libstdc++ announces its floating-point conversions; the libc++ of the
// WebAssembly toolchain declares them deleted and announces nothing.
#if defined(__cpp_lib_to_chars)

std::to_chars_result shortestText(char* first, char* last, float value) { return std::to_chars(first, last, value); }

std::from_chars_result readNumber(const char* first, const char* last, double& value)
{
    return std::from_chars(first, last, value);
}

#else

std::to_chars_result shortestText(char* first, char* last, float value)
{
    return fallback::shortestText(first, last, value);
}

std::from_chars_result readNumber(const char* first, const char* last, double& value)
{
    return fallback::readNumber(first, last, value);
}

#endif

} // namespace engine
