// Labels: the deterministic size estimate, fixed boxes, installed font
// metrics, and the text call a label makes when drawn.
#include "RecordingRenderer.h"

#include "engine/Label.h"
#include "engine/Stage.h"

#include <gtest/gtest.h>

namespace {

using engine::FontMetrics;
using engine::Label;
using engine::Size;
using engine::TextAlignment;
using engine::Vec2;
using engine::VerticalAlignment;
using enginetest::RecordingRenderer;

// Checks each side on its own, so a failure names the width or the height. The comparison allows
// for rounding because the estimates are products with 0.55, which a binary float can't hold
// exactly.
void expectNear(Size actual, Size expected)
{
    EXPECT_FLOAT_EQ(actual.width, expected.width);
    EXPECT_FLOAT_EQ(actual.height, expected.height);
}

class LabelTest : public testing::Test {
protected:
    // The installed metrics are process-wide: left in place, they would replace the estimate in
    // the next test.
    void TearDown() override
    {
        FontMetrics::install(nullptr);
        engine::Stage::instance().reset();
    }
};

struct EstimateCase {
    // Becomes the end of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* label;
    const char* text;
    float fontSize;
    Size expected;
};

class LabelEstimateTest : public LabelTest, public testing::WithParamInterface<EstimateCase> {};

// The expected sizes are 0.55 of the font size per code point of the longest line and 1.2 of it
// per line: "Hello" at 20 gives 5 × 11 = 55 by 24.
TEST_P(LabelEstimateTest, MeasuresCodePointsOfTheLongestLineAndTheLineCount)
{
    Label* label = Label::createWithTTF(GetParam().text, "acknowtt.ttf", GetParam().fontSize);

    expectNear(label->getContentSize(), GetParam().expected);
}

// An empty text has no size at all, while the newline in "a\n" opens a second, empty line: 2 × 12
// = 24 high. Two code points of four bytes each give 2 × 5.5 = 11, not the 44 that counting bytes
// would give.
INSTANTIATE_TEST_SUITE_P(
    Texts, LabelEstimateTest,
    testing::Values(EstimateCase{"one_line", "Hello", 20, {55, 24}},
                    EstimateCase{"empty", "", 20, {0, 0}},
                    EstimateCase{"longest_line_wins", "ab\nabcd\nabc", 10, {22, 36}},
                    EstimateCase{"trailing_newline", "a\n", 10, {5.5f, 24}},
                    EstimateCase{"two_byte_code_points", "h\xc3\xa9llo", 10, {27.5f, 12}},
                    EstimateCase{"four_byte_code_points", "\xf0\x9f\x99\x82\xf0\x9f\x99\x82", 10, {11, 12}}),
    [](const testing::TestParamInfo<EstimateCase>& info) { return std::string(info.param.label); });

TEST_F(LabelTest, IsCentredAndRemeasuredOnEveryChange)
{
    Label* label = Label::createWithSystemFont("Floor", "HelveticaNeue", 20);
    EXPECT_EQ(label->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_TRUE(label->isSystemFont());

    // Nine characters at 11 each make 99; at size 10 each takes 5.5, which makes 49.5.
    label->setString("Floor 100");
    EXPECT_FLOAT_EQ(label->getContentSize().width, 99);
    label->setFontSize(10);
    EXPECT_FLOAT_EQ(label->getContentSize().width, 49.5f);

    // A zero side of the box still follows the text.
    label->setDimensions(Size(300, 0));
    expectNear(label->getContentSize(), Size(300, 12));
    label->setDimensions(Size(300, 80));
    EXPECT_EQ(label->getContentSize(), Size(300, 80));
    label->setDimensions(Size());
    EXPECT_FLOAT_EQ(label->getContentSize().width, 49.5f);
}

class FixedMetrics : public FontMetrics {
public:
    // Answers with a size the estimate doesn't give for "Go", so a label that has it must have
    // asked here.
    Size measure(const std::string& text, const std::string& font, float size, bool systemFont) override
    {
        // The cast keeps decimals out of the record: 40 is written as "40".
        asked = text + "|" + font + "|" + std::to_string(static_cast<int>(size)) + (systemFont ? "|system" : "|ttf");
        return {123, 45};
    }
    std::string asked;
};

TEST_F(LabelTest, UsesInstalledFontMetricsInsteadOfTheEstimate)
{
    // Installed by plain pointer to this local, so it has to be uninstalled before the test
    // returns.
    FixedMetrics metrics;
    FontMetrics::install(&metrics);
    EXPECT_EQ(FontMetrics::installed(), &metrics);

    Label* label = Label::createWithTTF("Go", "acknowtt.ttf", 40);
    EXPECT_EQ(label->getContentSize(), Size(123, 45));
    EXPECT_EQ(metrics.asked, "Go|acknowtt.ttf|40|ttf");

    FontMetrics::install(nullptr);
    // Setting the same text again still measures it: 2 × 22 = 44 by 48.
    label->setString("Go");
    expectNear(label->getContentSize(), Size(44, 48));
}

struct AlignmentCase {
    TextAlignment alignment;
    int styleAlignment;
};

TEST_F(LabelTest, DrawsItsTextWithFontAlignmentColourAndOpacity)
{
    for (const AlignmentCase& c : {AlignmentCase{TextAlignment::Left, 0}, AlignmentCase{TextAlignment::Center, 1},
                                   AlignmentCase{TextAlignment::Right, 2}}) {
        Label* label = Label::createWithSystemFont("Level_012", "Arial", 35);
        label->setAlignment(c.alignment);
        label->setTextColor({0, 255, 0});
        label->setOpacity(77);

        // A fresh recorder per pass makes calls[0] this label's own call.
        RecordingRenderer renderer;
        label->visit(renderer, engine::Transform2{}, 255);

        ASSERT_EQ(renderer.sequence(), std::vector<std::string>{"text Level_012"});
        const enginetest::DrawCall& call = renderer.calls[0];
        EXPECT_EQ(call.style.font, "Arial");
        EXPECT_FLOAT_EQ(call.style.size, 35);
        EXPECT_TRUE(call.style.systemFont);
        EXPECT_EQ(call.style.horizontalAlignment, c.styleAlignment);
        EXPECT_EQ(call.color, engine::colors::green);
        EXPECT_EQ(call.opacity, 77);
        EXPECT_EQ(call.size, label->getContentSize());
    }
}

TEST_F(LabelTest, AnEmptyLabelDrawsNothing)
{
    RecordingRenderer renderer;
    Label::createWithTTF("", "acknowtt.ttf", 20)->visit(renderer, engine::Transform2{}, 255);
    EXPECT_TRUE(renderer.calls.empty());
}

// "Hi" at size 10 is 12 high; in a 100 × 100 box anchored in its centre the
// box's lower edge is at y = −50.
struct VerticalCase {
    VerticalAlignment alignment;
    float textBottom;
};

// The box spans y −50 to 50, so the 12 high text starts at 50 − 12 = 38 for Top, −12 / 2 = −6 for
// Center and −50 for Bottom.
TEST_F(LabelTest, PlacesTextInATallerBoxByItsVerticalAlignment)
{
    for (const VerticalCase& c : {VerticalCase{VerticalAlignment::Top, 38}, VerticalCase{VerticalAlignment::Center, -6},
                                  VerticalCase{VerticalAlignment::Bottom, -50}}) {
        Label* label = Label::createWithTTF("Hi", "acknowtt.ttf", 10);
        label->setDimensions(Size(100, 100));
        label->setVerticalAlignment(c.alignment);

        RecordingRenderer renderer;
        label->visit(renderer, engine::Transform2{}, 255);

        ASSERT_EQ(renderer.calls.size(), 1u);
        // The call keeps the box's full width but only the text's height, so the corner's x is −50
        // for each alignment.
        expectNear(renderer.calls[0].size, Size(100, 12));
        const Vec2 corner = renderer.calls[0].toWorld.apply(Vec2());
        EXPECT_FLOAT_EQ(corner.x, -50);
        EXPECT_NEAR(corner.y, c.textBottom, 1e-4);
    }
}

} // namespace
