// Text through stb_truetype, as the GL ES renderer draws it: a text wraps
// between words at the wrap width into the lines measure() would give for
// the same text broken by hand, a word wider than the wrap keeps a line of
// its own, lines align among themselves, and a font that cannot be read
// gives nothing, logged once.
#include "support/CapturedLog.h"

#include "engine/FontFiles.h"
#include "engine/gles/TrueTypeFonts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>

namespace {

using engine::gles::TextBitmap;
using engine::gles::TrueTypeFonts;

class TrueTypeFontsTest : public testing::Test {
protected:
    void SetUp() override
    {
        font = engine::resolveFontFile("Helvetica");
        ASSERT_FALSE(font.empty()) << "no fallback font installed";
    }
    void TearDown() override { TrueTypeFonts::instance().closeAll(); }

    TextBitmap draw(const std::string& text, int wrap, int alignment = 0)
    {
        return TrueTypeFonts::instance().rasterise(text, font, kSize, alignment, wrap);
    }
    engine::Size measure(const std::string& text)
    {
        return TrueTypeFonts::instance().measure(text, "Helvetica", kSize, true);
    }
    // The first and last columns with any coverage in the rows [y0, y1).
    static std::pair<int, int> inkColumns(const TextBitmap& b, int y0, int y1)
    {
        int first = b.width, last = -1;
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < b.width; ++x)
                if (b.coverage[static_cast<std::size_t>(y * b.width + x)] > 128) {
                    first = std::min(first, x);
                    last = std::max(last, x);
                }
        return {first, last};
    }

    static long logCount(const std::string& fragment)
    {
        const auto& lines = engine::logcapture::lines();
        return std::count_if(lines.begin(), lines.end(),
                             [&](const std::string& line) { return line.find(fragment) != std::string::npos; });
    }

    static constexpr float kSize = 20;
    enginetest::CapturedLog log;
    std::string font;
};

TEST_F(TrueTypeFontsTest, WrapsBetweenWordsIntoTheLinesOfTheTextBrokenByHand)
{
    struct Case {
        const char* text;
        const char* brokenByHand;
        const char* wrapAt; // the wrap width is this text's width
    };
    const Case cases[] = {
        {"ONE TWO THREE", "ONE TWO THREE", nullptr},
        {"ONE TWO THREE", "ONE TWO\nTHREE", "ONE TWO"},
        {"ONE TWO THREE", "ONE\nTWO\nTHREE", "ONE"},
        {"ONE\nTWO THREE", "ONE\nTWO THREE", "TWO THREE"},
        {"A LONGERWORD B", "A\nLONGERWORD\nB", "A B"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + std::string(" at the width of ") + (c.wrapAt ? c.wrapAt : "nothing"));
        const int wrap = c.wrapAt ? static_cast<int>(std::ceil(measure(c.wrapAt).width)) : 0;
        const TextBitmap bitmap = draw(c.text, wrap);
        const engine::Size expected = measure(c.brokenByHand);
        EXPECT_EQ(bitmap.width, static_cast<int>(expected.width));
        EXPECT_EQ(bitmap.height, static_cast<int>(expected.height));
        EXPECT_EQ(bitmap.coverage.size(), static_cast<std::size_t>(bitmap.width * bitmap.height));
    }
}

TEST_F(TrueTypeFontsTest, LinesAlignAmongThemselves)
{
    const TextBitmap left = draw("WWWWWW\nI", 0, 0), centre = draw("WWWWWW\nI", 0, 1), right = draw("WWWWWW\nI", 0, 2);
    const int half = left.height / 2;
    const auto leftInk = inkColumns(left, half, left.height);
    const auto centreInk = inkColumns(centre, half, centre.height);
    const auto rightInk = inkColumns(right, half, right.height);
    EXPECT_LT(leftInk.second, left.width / 4) << "left: the short line stays at the left";
    EXPECT_NEAR((centreInk.first + centreInk.second) / 2.0, centre.width / 2.0, 3) << "centred";
    EXPECT_GT(rightInk.first, right.width * 3 / 4) << "right: the short line stays at the right";
}

TEST_F(TrueTypeFontsTest, AFontThatCannotBeReadGivesNothingAndIsLoggedOnce)
{
    const std::string path = testing::TempDir() + "not_a_font.ttf";
    std::ofstream(path) << "not a font";
    for (int i = 0; i < 3; ++i) {
        const TextBitmap bitmap = TrueTypeFonts::instance().rasterise("HELLO", path, kSize, 0, 0);
        EXPECT_TRUE(bitmap.coverage.empty());
    }
    EXPECT_EQ(logCount("font could not be opened: " + path), 1);
}

} // namespace
