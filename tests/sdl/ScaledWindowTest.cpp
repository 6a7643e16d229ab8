// A window of another size than the design shows, on the SDL renderer, what
// the design's frame shows scaled to it: each moment of the real game is
// drawn offscreen at the design's size and scaled by the frame scaler, and
// drawn at the window's size, and the two must differ only as much as
// placing each picture at whole pixels of the window, and rasterising text
// at the window's scale, do: little on average, and outside the labels in
// few pixels by much, a pixel being far off when it is more than 48 levels
// from every pixel of the other picture within one pixel of it. The GL ES
// renderer draws a window larger than the design at the design's size and
// scales it once on the device: within the same bounds of its own design
// frame scaled by the frame scaler.
#include "GameMoments.h"
#include "GlesPicture.h"
#include "LabelBoxes.h"
#include "PictureDifference.h"
#include "SdlFixture.h"

#include "engine/sdl/Canvas.h"
#include "engine/sdl/FrameScaler.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace sdltest {
namespace {

constexpr int kFarLevels = 48;

// How far the window's frame is from the design's frame scaled to it.
PictureDifference scaledDifference(BytePicture design, const BytePicture& drawn)
{
    BytePicture expected{std::vector<std::uint8_t>(static_cast<std::size_t>(drawn.w) * drawn.h * 4), drawn.w, drawn.h};
    engine::sdl::FrameScaler().scale({design.bytes.data(), design.w, design.h, design.w * 4},
                                     {expected.bytes.data(), drawn.w, drawn.h, drawn.w * 4});
    std::vector<Box> labels;
    collectLabelBoxes(*engine::Stage::instance().getRunningScene(), labels, static_cast<float>(drawn.w) / design.w);
    return differenceOf(drawn, expected, labels, kFarLevels);
}

class ScaledWindowTest : public MomentTest {};

TEST_P(ScaledWindowTest, ShowsTheDesignsFrameScaled)
{
    LevelEditor* game = reachMoment();
    ASSERT_NE(game, nullptr);
    engine::sdl::Canvas design(640, 1136);
    ASSERT_TRUE(design.isValid());
    design.renderStage();
    const BytePicture designBytes = bytesOf(design);
    // Heights whose width fills the window exactly, so that the scaled
    // design frame covers it with no border. The smaller the window, the
    // more of it lies at a picture's edge or in a thin line that whole
    // pixels place differently; a larger one is scaled as the design's
    // frame is.
    struct Window {
        int width, height;
        double meanLevels, farShare;
    };
    for (const Window window : {Window{621, 1102, 2.0, 0.0025}, Window{544, 966, 3.0, 0.004},
                                Window{320, 568, 3.5, 0.0075}, Window{960, 1704, 0.5, 0.0001}}) {
        SCOPED_TRACE(std::to_string(window.width) + " x " + std::to_string(window.height));
        engine::sdl::Canvas drawn(window.width, window.height);
        ASSERT_TRUE(drawn.isValid());
        drawn.renderStage();
        const PictureDifference difference = scaledDifference(designBytes, bytesOf(drawn));
        EXPECT_LE(difference.meanLevels, window.meanLevels);
        EXPECT_LE(difference.farShare, window.farShare);
    }
}

TEST_P(ScaledWindowTest, ShowsTheDesignsFrameScaledOnGles)
{
    LevelEditor* game = reachMoment();
    ASSERT_NE(game, nullptr);
    GlesPicture design(640, 1136);
    ASSERT_TRUE(design.isValid()) << "no offscreen GL ES context";
    design.renderStage();
    GlesPicture drawn(960, 1704);
    ASSERT_TRUE(drawn.isValid());
    drawn.renderStage();
    const PictureDifference difference = scaledDifference(bytesOf(design), bytesOf(drawn));
    RecordProperty("meanLevels", std::to_string(difference.meanLevels));
    RecordProperty("farShare", std::to_string(difference.farShare));
    EXPECT_LE(difference.meanLevels, 0.5);
    EXPECT_LE(difference.farShare, 0.0001);

    // Wider still: the same picture between black borders.
    GlesPicture bordered(1000, 1704);
    ASSERT_TRUE(bordered.isValid());
    bordered.renderStage();
    for (const int y : {0, 851, 1703}) {
        SCOPED_TRACE("row " + std::to_string(y));
        for (const int x : {0, 19, 980, 999}) {
            const Rgba border = bordered.pixel(x, y);
            EXPECT_EQ(border.r + border.g + border.b, 0);
            EXPECT_EQ(border.a, 255);
        }
        long off = 0;
        for (int x = 0; x < 960; ++x) {
            const Rgba a = bordered.pixel(20 + x, y), b = drawn.pixel(x, y);
            off += a.r != b.r || a.g != b.g || a.b != b.b;
        }
        EXPECT_EQ(off, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Game, ScaledWindowTest, testing::ValuesIn(moments),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace sdltest
