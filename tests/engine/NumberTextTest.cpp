// Number text both ways: the conversions the engine uses (the standard
// library's, or the fallback where the library lacks them) give the texts
// and values of a table, and the fallback gives exactly what the standard
// library gives wherever it has them, over a sweep of floats.
#include "engine/NumberText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <system_error>

namespace {

// The bits of a number (std::bit_cast is missing from the WebAssembly
// toolchain's libc++).
std::uint64_t bitsOf(double value)
{
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// Bits are compared where == on numbers would be too lenient: 0.0f == -0.0f holds, but their bits
// differ in the sign.
std::uint32_t bitsOf(float value)
{
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// The inverse of bitsOf for floats. Any 32-bit pattern is accepted, so a sweep over integers also
// reaches subnormals, infinities and NaNs; 0x3f800000, for instance, gives 1.0f.
float floatOf(std::uint32_t bits)
{
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

using Writer = std::to_chars_result (*)(char*, char*, float);
using Reader = std::from_chars_result (*)(const char*, const char*, double&);

// The writers put no terminator after the text, so the string is built from the range that ends at
// result.ptr. A failed write gives "(error)", which equals no text of the table.
std::string written(Writer write, float value)
{
    char buffer[64];
    const std::to_chars_result result = write(buffer, buffer + sizeof buffer, value);
    return result.ec == std::errc() ? std::string(buffer, result.ptr) : "(error)";
}

struct Written {
    float value;
    const char* text;
};

// The digits are the fewest that read back as the same float, and the shorter of plain and
// exponent form wins. 100000 takes six characters against five for 1e+05, so the exponent form is
// expected; 0.001 and 1e-03 both take five, and a tie goes to the plain form.
const Written writtenTexts[] = {
    {0.0f, "0"},
    {-0.0f, "-0"},
    {1.0f, "1"},
    {0.1f, "0.1"},
    {-2.75f, "-2.75"},
    {1e20f, "1e+20"},
    {100000.0f, "1e+05"},
    {123456.0f, "123456"},
    {0.0001f, "1e-04"},
    {0.001f, "0.001"},
    {3.4028235e38f, "3.4028235e+38"},
    {1.17549435e-38f, "1.1754944e-38"},
    {1e-45f, "1e-45"},
    {16777216.0f, "16777216"},
    {0.3f, "0.3"},
    {std::numeric_limits<float>::infinity(), "inf"},
    {-std::numeric_limits<float>::infinity(), "-inf"},
    {std::numeric_limits<float>::quiet_NaN(), "nan"},
};

TEST(NumberTextTest, WritesTheShortestTextThatReadsBack)
{
    for (const Writer write : {&engine::shortestText, &engine::fallback::shortestText})
        for (const Written& c : writtenTexts) {
            SCOPED_TRACE(c.text);
            EXPECT_EQ(written(write, c.value), c.text);
        }
}

TEST(NumberTextTest, ATooSmallBufferIsRefused)
{
    for (const Writer write : {&engine::shortestText, &engine::fallback::shortestText}) {
        // "0.125" needs five characters, so four is one too few.
        char buffer[4];
        const std::to_chars_result result = write(buffer, buffer + sizeof buffer, 0.125f);
        EXPECT_EQ(result.ec, std::errc::value_too_large);
        // On failure the pointer is the end of the buffer, as with std::to_chars; it says nothing
        // about how much was written.
        EXPECT_EQ(result.ptr, buffer + sizeof buffer);
    }
}

struct Read {
    const char* text;
    // A default std::errc means success.
    std::errc error;
    int used; // characters read
    // For a failing text this is untouched: the reader must leave its output alone.
    double value;
};

// Put into the output before each read of the table. No text of the table reads as this number, so
// finding it afterwards shows that nothing was stored.
constexpr double untouched = -12345;

// Reading stops at the first character that cannot continue the number. An exponent without digits
// is not part of it, so "1e+" reads as 1 with one character used, and "0x10" as the 0 before the
// x. A number out of range is still consumed whole, all five characters of "1e309", while "0e-400"
// is plain zero and no underflow. A leading plus or space is refused.
const Read readTexts[] = {
    {"1.5", std::errc(), 3, 1.5},
    {"-4", std::errc(), 2, -4},
    {"2e3", std::errc(), 3, 2000},
    {"12px", std::errc(), 2, 12},
    {".5", std::errc(), 2, 0.5},
    {"5.", std::errc(), 2, 5},
    {"1e", std::errc(), 1, 1},
    {"1e+", std::errc(), 1, 1},
    {"1E-2x", std::errc(), 4, 0.01},
    {"0x10", std::errc(), 1, 0},
    {"-0", std::errc(), 2, -0.0},
    {"0.1", std::errc(), 3, 0.1},
    {"4.9e-324", std::errc(), 8, 4.9e-324},
    {"1.7976931348623157e308", std::errc(), 22, 1.7976931348623157e308},
    {"000000000000000000000000000000000000000000001", std::errc(), 45, 1},
    {"infinity", std::errc(), 8, std::numeric_limits<double>::infinity()},
    {"-INFx", std::errc(), 4, -std::numeric_limits<double>::infinity()},
    {"1e309", std::errc::result_out_of_range, 5, untouched},
    {"1e-400", std::errc::result_out_of_range, 6, untouched},
    {"0e-400", std::errc(), 6, 0},
    {"", std::errc::invalid_argument, 0, untouched},
    {"-", std::errc::invalid_argument, 0, untouched},
    {"+1", std::errc::invalid_argument, 0, untouched},
    {" 1", std::errc::invalid_argument, 0, untouched},
    {".", std::errc::invalid_argument, 0, untouched},
    {"e5", std::errc::invalid_argument, 0, untouched},
    {"tap.mp3", std::errc::invalid_argument, 0, untouched},
};

TEST(NumberTextTest, ReadsADecimalNumberAtTheStart)
{
    for (const Reader read : {&engine::readNumber, &engine::fallback::readNumber})
        for (const Read& c : readTexts) {
            SCOPED_TRACE(c.text);
            double value = untouched;
            // The readers take an end pointer and do not look for a terminator; for "" both
            // pointers are equal and the range is empty.
            const char* last = c.text + std::strlen(c.text);
            const std::from_chars_result result = read(c.text, last, value);
            EXPECT_EQ(result.ec, c.error);
            EXPECT_EQ(result.ptr - c.text, c.used);
            // Compared as bits so that "-0" must give negative zero; a plain comparison would
            // accept either zero.
            EXPECT_EQ(bitsOf(value), bitsOf(c.value));
        }
}

// Kept out of the table because a NaN has many bit patterns and is unequal even to itself, so only
// isnan can judge the value.
TEST(NumberTextTest, ReadsNotANumber)
{
    for (const Reader read : {&engine::readNumber, &engine::fallback::readNumber})
        for (const char* text : {"nan", "NaN(abc_1)", "-nan(", "nan()"}) {
            SCOPED_TRACE(text);
            // Starts as an ordinary number, so a reader that stores nothing fails the isnan check.
            double value = 0;
            const char* last = text + std::strlen(text);
            const std::from_chars_result result = read(text, last, value);
            EXPECT_EQ(result.ec, std::errc());
            EXPECT_TRUE(std::isnan(value));
            // A closed parenthesis belongs to the number: "NaN(abc_1)" uses all ten characters.
            // One left open does not, so "-nan(" uses four, sign included, and bare "nan" three.
            const std::size_t used = std::strchr(text, ')') ? std::strlen(text) : (text[0] == '-' ? 4u : 3u);
            EXPECT_EQ(static_cast<std::size_t>(result.ptr - text), used);
        }
}

// Every float of the sweep writes as text that reads back as itself.
TEST(NumberTextTest, EveryTextReadsBackBitForBit)
{
    // The counter has 64 bits because a 32-bit one would wrap before reaching 2^32 and the loop
    // would not end. The step leaves about 41,000 patterns.
    for (std::uint64_t bits = 0; bits < (std::uint64_t{1} << 32); bits += 104729) {
        const float value = floatOf(static_cast<std::uint32_t>(bits));
        // Infinities and NaNs are skipped; the text of a NaN need not carry its exact bits.
        if (!std::isfinite(value)) continue;
        const std::string text = written(&engine::fallback::shortestText, value);
        double back = 0;
        engine::fallback::readNumber(text.data(), text.data() + text.size(), back);
        // The reader gives a double, so the value is narrowed before its bits are compared. ASSERT
        // ends the test at the first mismatch instead of reporting thousands.
        ASSERT_EQ(bitsOf(static_cast<float>(back)), bitsOf(value))
            << text;
    }
}

#if defined(__cpp_lib_to_chars)

// Floats of every exponent: a sweep of bit patterns, every power of two and
// its neighbours (where the shortest text is hardest to find).
TEST(NumberTextTest, TheFallbackWritesWhatTheStandardLibraryWrites)
{
    // ASSERT_EQ leaves only the lambda when it fails, so the sweeps go on and report each further
    // mismatch.
    auto same = [](float value) {
        char buffer[64];
        const std::to_chars_result standard = std::to_chars(buffer, buffer + sizeof buffer, value);
        const std::string expected(buffer, standard.ptr);
        ASSERT_EQ(written(&engine::fallback::shortestText, value), expected);
    };
    // No filter here: infinities and NaNs must be written alike too.
    for (std::uint64_t bits = 0; bits < (std::uint64_t{1} << 32); bits += 65521)
        same(floatOf(static_cast<std::uint32_t>(bits)));
    // Exponent 255 is left out, as it holds only infinity and the NaNs. Mantissa 0 is the power of
    // two itself (exponent 127 gives 1.0), 1 is the float just above it, and 0x7fffff the last one
    // before the next power. Exponent 0 covers zero and the subnormals at both ends.
    for (std::uint32_t exponent = 0; exponent < 255; ++exponent)
        for (const std::uint32_t mantissa : {0u, 1u, 0x7fffffu})
            for (const float sign : {1.0f, -1.0f})
                same(sign * floatOf((exponent << 23) | mantissa));
}

TEST(NumberTextTest, TheFallbackReadsWhatTheStandardLibraryReads)
{
    for (const Read& c : readTexts) {
        SCOPED_TRACE(c.text);
        const char* last = c.text + std::strlen(c.text);
        // Both outputs start from the same number, so the bit comparison also holds for texts that
        // fail and store nothing.
        double standard = untouched, ours = untouched;
        const std::from_chars_result expected = std::from_chars(c.text, last, standard);
        const std::from_chars_result result = engine::fallback::readNumber(c.text, last, ours);
        EXPECT_EQ(result.ec, expected.ec);
        EXPECT_EQ(result.ptr, expected.ptr);
        EXPECT_EQ(bitsOf(ours), bitsOf(standard));
    }
    for (std::uint64_t bits = 0; bits < (std::uint64_t{1} << 32); bits += 65521) {
        const float value = floatOf(static_cast<std::uint32_t>(bits));
        char text[64];
        // The factor moves most values off the floats, so that the digits call for a double's full
        // precision; 17 significant digits are enough to tell any two doubles apart.
        const int length = std::snprintf(text, sizeof text, "%.17g", static_cast<double>(value) * 1.000000001);
        double standard = 0, ours = 0;
        std::from_chars(text, text + length, standard);
        engine::fallback::readNumber(text, text + length, ours);
        ASSERT_EQ(bitsOf(ours), bitsOf(standard)) << text;
    }
}

#endif

} // namespace
