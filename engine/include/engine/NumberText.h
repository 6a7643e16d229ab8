// Floating-point numbers to text and back, with the results of
// std::to_chars and std::from_chars, on every standard library the engine
// is built with. Some (the WebAssembly toolchain's libc++) declare those
// overloads deleted; there the fallback below stands in, built on the C
// library's correctly rounded printf and strtod, so text written on one
// target reads back bit for bit on the other.
#pragma once

#include <charconv>

namespace engine {

// The shortest text that reads back as `value`, as std::to_chars(first,
// last, value) writes it: fixed or scientific, whichever is shorter (fixed
// on a tie); "inf", "-inf", "nan", "-nan" for the values without digits.
// errc::value_too_large when it does not fit.
std::to_chars_result shortestText(char* first, char* last, float value);

// A decimal number at the start of [first, last), as
// std::from_chars(first, last, value) reads one: an optional '-' (no '+',
// no blanks, no hexadecimal), digits with an optional point and exponent,
// or "inf", "infinity", "nan", "nan(...)" in any case. errc::invalid_argument
// when there is none; errc::result_out_of_range (value untouched) when it is
// too large or too small for a double.
std::from_chars_result readNumber(const char* first, const char* last, double& value);

// The stand-ins themselves, on every target, so tests can hold them to the
// standard library's answers wherever it has them.
namespace fallback {
std::to_chars_result shortestText(char* first, char* last, float value);
std::from_chars_result readNumber(const char* first, const char* last, double& value);
} // namespace fallback

} // namespace engine
