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
#include "SdlFixture.h"

#include "platform/PlatformCalls.h"

#include "engine/gles/TrueTypeFonts.h"
#include "engine/sdl/Canvas.h"
#include "engine/sdl/FrameScaler.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace sdltest {
namespace {

constexpr int kFarLevels = 48;

// The picture's pixels, four bytes each (red, green, blue, alpha).
template <class Picture>
std::vector<std::uint8_t> bytesOf(const Picture& picture)
{
    std::vector<std::uint8_t> bytes;
    bytes.reserve(static_cast<std::size_t>(picture.width()) * picture.height() * 4);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const Rgba pixel = picture.pixel(x, y);
            bytes.insert(bytes.end(), {pixel.r, pixel.g, pixel.b, pixel.a});
        }
    return bytes;
}

struct Difference {
    double mean = 0;     // per channel, 0 .. 255, over every pixel
    double farShare = 0; // of the pixels
};

// A picture in bytes, four a pixel.
struct Bytes {
    const std::vector<std::uint8_t>& bytes;
    int width, height;
    int distance(int x, int y, const Bytes& other, int ox, int oy) const
    {
        if (ox < 0 || oy < 0 || ox >= other.width || oy >= other.height) return 255;
        const std::uint8_t* a = &bytes[(static_cast<std::size_t>(y) * width + x) * 4];
        const std::uint8_t* b = &other.bytes[(static_cast<std::size_t>(oy) * other.width + ox) * 4];
        return std::max({std::abs(a[0] - b[0]), std::abs(a[1] - b[1]), std::abs(a[2] - b[2])});
    }
    // Whether the pixel is more than `far` levels off every pixel of the
    // other picture within one pixel of it.
    bool farFrom(const Bytes& other, int x, int y, int far) const
    {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (distance(x, y, other, x + dx, y + dy) <= far) return false;
        return true;
    }
};

Difference differenceOf(const Bytes& a, const Bytes& b, const std::vector<Box>& labels)
{
    long total = 0, farPixels = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            const std::uint8_t* p = &a.bytes[(static_cast<std::size_t>(y) * a.width + x) * 4];
            const std::uint8_t* q = &b.bytes[(static_cast<std::size_t>(y) * a.width + x) * 4];
            total += std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]);
            if (a.distance(x, y, b, x, y) > kFarLevels && !inAny(labels, x, y) &&
                (a.farFrom(b, x, y, kFarLevels) || b.farFrom(a, x, y, kFarLevels)))
                ++farPixels;
        }
    const double pixels = static_cast<double>(a.width) * a.height;
    return {static_cast<double>(total) / (pixels * 3), static_cast<double>(farPixels) / pixels};
}

// How far the window's frame is from the design's frame scaled to it.
Difference scaledDifference(const std::vector<std::uint8_t>& designBytes, const std::vector<std::uint8_t>& drawnBytes,
                            int width, int height)
{
    std::vector<std::uint8_t> expected(static_cast<std::size_t>(width) * height * 4);
    std::vector<std::uint8_t> design = designBytes;
    engine::sdl::FrameScaler().scale({design.data(), 640, 1136, 640 * 4}, {expected.data(), width, height, width * 4});
    std::vector<Box> labels;
    collectLabelBoxes(*engine::Stage::instance().getRunningScene(), labels, static_cast<float>(width) / 640);
    return differenceOf({drawnBytes, width, height}, {expected, width, height}, labels);
}

class ScaledWindowTest : public MomentTest {
protected:
    void TearDown() override
    {
        engine::gles::TrueTypeFonts::instance().closeAll();
        MomentTest::TearDown();
    }
};

TEST_P(ScaledWindowTest, ShowsTheDesignsFrameScaled)
{
    const Moment& moment = GetParam();
    PlatformCalls::setCurLevel(moment.storedFloor);
    LevelEditor* game = launch();
    ASSERT_NE(game, nullptr);
    moment.reach(*game, scratch);
    engine::sdl::Canvas design(640, 1136);
    ASSERT_TRUE(design.isValid());
    design.renderStage();
    std::vector<std::uint8_t> designBytes = bytesOf(design);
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
        const Difference difference =
            scaledDifference(designBytes, bytesOf(drawn), window.width, window.height);
        EXPECT_LE(difference.mean, window.meanLevels);
        EXPECT_LE(difference.farShare, window.farShare);
    }
}

TEST_P(ScaledWindowTest, ShowsTheDesignsFrameScaledOnGles)
{
    const Moment& moment = GetParam();
    PlatformCalls::setCurLevel(moment.storedFloor);
    LevelEditor* game = launch();
    ASSERT_NE(game, nullptr);
    moment.reach(*game, scratch);
    GlesPicture design(640, 1136);
    ASSERT_TRUE(design.isValid()) << "no offscreen GL ES context";
    design.renderStage();
    GlesPicture drawn(960, 1704);
    ASSERT_TRUE(drawn.isValid());
    drawn.renderStage();
    const Difference difference = scaledDifference(bytesOf(design), bytesOf(drawn), 960, 1704);
    RecordProperty("meanLevels", std::to_string(difference.mean));
    RecordProperty("farShare", std::to_string(difference.farShare));
    EXPECT_LE(difference.mean, 0.5);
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
