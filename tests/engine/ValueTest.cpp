// Value conversions: every kind reads as every other, never failing.
#include "engine/Value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

using engine::Value;

// Feeds empty, int, float and text values through asInt(), asFloat() and asString() by way of one
// table, then checks non-finite floats and equality on their own. A row holds the input and all
// three readings, so a new case is a new row. A reading that cannot be exact falls back instead of
// failing: numbers out of range clamp to the limit, and text that does not start with a finite
// number gives 0.
struct Conversion {
    const char* what;
    Value value;
    int asInt;
    float asFloat;
    std::string asString;
};

// Text is read from its start, past blanks, for as long as it forms a number: "12px" gives 12. Its
// own asString() returns it unchanged, blanks and sign included.
const Conversion conversions[] = {
    {"empty", Value(), 0, 0.0f, ""},
    {"int", Value(42), 42, 42.0f, "42"},
    {"negative int", Value(-7), -7, -7.0f, "-7"},
    {"float truncates toward zero", Value(2.75f), 2, 2.75f, "2.75"},
    {"negative float", Value(-2.75f), -2, -2.75f, "-2.75"},
    {"whole float has no fraction", Value(1.0f), 1, 1.0f, "1"},
    {"shortest round-trip text", Value(0.1f), 0, 0.1f, "0.1"},
    {"double is kept as float", Value(0.5), 0, 0.5f, "0.5"},
    {"float beyond int range clamps", Value(1e20f), std::numeric_limits<int>::max(), 1e20f, "1e+20"},
    {"integer text", Value("17"), 17, 17.0f, "17"},
    {"decimal text", Value(std::string("1.5")), 1, 1.5f, "1.5"},
    {"blanks and plus sign", Value("  +3.25"), 3, 3.25f, "  +3.25"},
    {"negative text", Value("-4"), -4, -4.0f, "-4"},
    {"exponent text", Value("2e3"), 2000, 2000.0f, "2e3"},
    {"number with trailing text", Value("12px"), 12, 12.0f, "12px"},
    {"text that is not a number", Value("tap.mp3"), 0, 0.0f, "tap.mp3"},
    {"empty text", Value(""), 0, 0.0f, ""},
    {"null text", Value(static_cast<const char*>(nullptr)), 0, 0.0f, ""},
    {"non-finite text", Value("inf"), 0, 0.0f, "inf"},
    {"text beyond int range clamps", Value("-1e12"), std::numeric_limits<int>::min(), -1e12f, "-1e12"},
    {"text beyond float range clamps", Value("1e300"), std::numeric_limits<int>::max(),
     std::numeric_limits<float>::max(), "1e300"},
};

TEST(ValueTest, ConvertsEveryKind)
{
    for (const Conversion& c : conversions) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.value.asInt(), c.asInt);
        EXPECT_FLOAT_EQ(c.value.asFloat(), c.asFloat);
        EXPECT_EQ(c.value.asString(), c.asString);
    }
}

TEST(ValueTest, NonFiniteFloatsReadAsSafeInts)
{
    // A plain cast of NaN or infinity to int is undefined in C++, so asInt() has to settle both
    // before it converts.
    EXPECT_EQ(Value(std::numeric_limits<float>::quiet_NaN()).asInt(), 0);
    EXPECT_EQ(Value(-std::numeric_limits<float>::infinity()).asInt(), std::numeric_limits<int>::min());
}

TEST(ValueTest, EqualityComparesKindAndContent)
{
    EXPECT_EQ(Value(1), Value(1));
    // Both read as int 1 and as text "1"; only the kind differs.
    EXPECT_NE(Value(1), Value(1.0f));
    EXPECT_NE(Value(1), Value("1"));
    EXPECT_EQ(Value("a"), Value(std::string("a")));
}

} // namespace
