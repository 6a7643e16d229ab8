// The game's moments drawn by the GL ES renderer (offscreen, on Mesa's
// software driver) against the SDL software canvas's pictures of the same
// frame. Labels are laid out by the same font metrics; the two rasterise
// text and filter pictures each their own way, so the pictures may differ
// a little at glyphs and edges but not in what they show. The tolerance: a
// mean difference of at most 2 levels a channel over the whole frame, and,
// outside the labels' boxes, at most 0.05% of the pixels (363, a quarter of
// one floor cell) far off: more than 64 levels in some channel from every
// pixel of the other picture within one pixel of it. A picture's edge a
// pixel over is not far off; a missing sprite, clip or blend is. Inside the
// labels' boxes glyph shapes and spacing differ by a few pixels.
#include "GameMoments.h"
#include "GlesPicture.h"
#include "LabelBoxes.h"
#include "PictureDifference.h"
#include "SdlFixture.h"

#include "engine/Files.h"
#include "engine/Scene.h"
#include "engine/sdl/Canvas.h"
#include "engine/sdl/Fonts.h"

#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

namespace sdltest {
namespace {

constexpr double kMeanLevels = 2.0;
constexpr double kFarShare = 0.0005;
constexpr int kFarLevels = 64;
class GlesScreenshotTest : public MomentTest {};

TEST_P(GlesScreenshotTest, MatchesTheSoftwareCanvas)
{
    LevelEditor* game = reachMoment();
    ASSERT_NE(game, nullptr);

    engine::sdl::Canvas canvas(640, 1136);
    ASSERT_TRUE(canvas.isValid());
    canvas.renderStage();
    GlesPicture picture(640, 1136);
    ASSERT_TRUE(picture.isValid()) << "no offscreen GL ES context";
    picture.renderStage();
    picture.savePng((artefactDirectory() / (std::string("gles_") + GetParam().name + ".png")).string());

    std::vector<Box> labels;
    collectLabelBoxes(*engine::Stage::instance().getRunningScene(), labels);
    const PictureDifference difference = differenceOf(canvas, picture, labels, kFarLevels);
    RecordProperty("meanLevels", std::to_string(difference.meanLevels));
    RecordProperty("farShare", std::to_string(difference.farShare));
    EXPECT_LE(difference.meanLevels, kMeanLevels);
    EXPECT_LE(difference.farShare, kFarShare);
    EXPECT_GT(picture.renderer().lastFrame().quads, 0u);
}

INSTANTIATE_TEST_SUITE_P(Game, GlesScreenshotTest, testing::ValuesIn(moments),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace sdltest
