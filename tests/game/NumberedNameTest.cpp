// Names put together from a pattern and numbers, as printf would have made
// them for the patterns the game uses.
#include "world/NumberedName.h"

#include <gtest/gtest.h>

// A width is a minimum that counts the sign: %03d makes 007 of 7, leaves 1234 whole and makes -03
// of -3. A number no conversion asks for is dropped, and %s, %x and a lone final % stay as text.
TEST(NumberedName, ConversionsTakeTheNumbersInTurn)
{
    struct Case {
        const char* pattern;
        int first;
        int second;
        const char* name;
    };
    const Case cases[] = {
        {"Level_%03d.xml", 7, 0, "Level_007.xml"},
        {"Level_%03d.xml", 1234, 0, "Level_1234.xml"},
        {"%02d", -3, 0, "-3"},
        {"%03d", -3, 0, "-03"},
        {"tileset%d_up_7_%d.png", 2, 3, "tileset2_up_7_3.png"},
        {"tileset%d_down_1.png", 12, 9, "tileset12_down_1.png"},
        {"100%% of %d", 5, 0, "100% of 5"},
        {"no number", 1, 2, "no number"},
        {"%s and %x stay", 1, 2, "%s and %x stay"},
        {"trailing %", 1, 2, "trailing %"},
    };
    for (const Case& c : cases) EXPECT_EQ(numberedName(c.pattern, c.first, c.second), c.name) << c.pattern;
}

TEST(NumberedName, AConversionBeyondTheNumbersGivenStays)
{
    // One number for two conversions: the first takes the 4, the second finds none left and keeps
    // its own text.
    EXPECT_EQ(numberedName("%d_%d", 4), "4_%d");
    EXPECT_EQ(numberedName("frame_%02d.png", 9), "frame_09.png");
}
