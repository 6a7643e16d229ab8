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
#include "SdlFixture.h"

#include "platform/PlatformCalls.h"

#include "engine/Files.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "engine/gles/TrueTypeFonts.h"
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
// Around a label's box, in pixels: glyphs may reach past it.
constexpr int kLabelMargin = 4;

struct Box {
    int x0, y0, x1, y1;
    bool holds(int x, int y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }
};

// The boxes of the shown labels under `node`, in pixels of a frame of the
// stage's design size (y down).
void collectLabelBoxes(const engine::Node& node, std::vector<Box>& boxes)
{
    if (!node.isShown()) return;
    if (dynamic_cast<const engine::Label*>(&node)) {
        const engine::Size size = node.getContentSize();
        const engine::Transform2 toWorld = node.getNodeToWorldTransform();
        const float height = engine::Stage::instance().getWinSize().height;
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (engine::Vec2 corner : {engine::Vec2(0, 0), engine::Vec2(size.width, 0), engine::Vec2(0, size.height),
                                    engine::Vec2(size.width, size.height)}) {
            const engine::Vec2 p = toWorld.apply(corner);
            x0 = std::min(x0, p.x);
            x1 = std::max(x1, p.x);
            y0 = std::min(y0, height - p.y);
            y1 = std::max(y1, height - p.y);
        }
        boxes.push_back({static_cast<int>(x0) - kLabelMargin, static_cast<int>(y0) - kLabelMargin,
                         static_cast<int>(x1) + kLabelMargin, static_cast<int>(y1) + kLabelMargin});
    }
    for (const engine::Node* child : node.getChildren()) collectLabelBoxes(*child, boxes);
}

struct Difference {
    double meanLevels = 0; // a channel, over every pixel
    double farShare = 0;   // of the pixels
};

int channelDistance(Rgba a, Rgba b) { return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}); }

template <class Picture, class Other>
bool farFromNeighbours(const Picture& picture, const Other& other, int x, int y)
{
    const Rgba colour = picture.pixel(x, y);
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (channelDistance(colour, other.pixel(x + dx, y + dy)) <= kFarLevels) return false;
    return true;
}

Difference differenceOf(const engine::sdl::Canvas& canvas, const GlesPicture& picture, const std::vector<Box>& labels)
{
    double sum = 0;
    long far = 0;
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x) {
            const Rgba a = canvas.pixel(x, y), b = picture.pixel(x, y);
            sum += (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b)) / 3.0;
            if (channelDistance(a, b) > kFarLevels &&
                std::none_of(labels.begin(), labels.end(), [&](const Box& box) { return box.holds(x, y); }) &&
                (farFromNeighbours(canvas, picture, x, y) || farFromNeighbours(picture, canvas, x, y)))
                ++far;
        }
    const double pixels = static_cast<double>(canvas.width()) * canvas.height();
    return {sum / pixels, static_cast<double>(far) / pixels};
}

class GlesScreenshotTest : public MomentTest {
protected:
    void TearDown() override
    {
        engine::gles::TrueTypeFonts::instance().closeAll();
        MomentTest::TearDown();
    }
};

TEST_P(GlesScreenshotTest, MatchesTheSoftwareCanvas)
{
    const Moment& moment = GetParam();
    PlatformCalls::setCurLevel(moment.storedFloor);
    LevelEditor* game = launch();
    ASSERT_NE(game, nullptr);
    moment.reach(*game, scratch);

    engine::sdl::Canvas canvas(640, 1136);
    ASSERT_TRUE(canvas.isValid());
    canvas.renderStage();
    GlesPicture picture(640, 1136);
    ASSERT_TRUE(picture.isValid()) << "no offscreen GL ES context";
    picture.renderStage();
    picture.savePng((artefactDirectory() / (std::string("gles_") + moment.name + ".png")).string());

    std::vector<Box> labels;
    collectLabelBoxes(*engine::Stage::instance().getRunningScene(), labels);
    const Difference difference = differenceOf(canvas, picture, labels);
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
