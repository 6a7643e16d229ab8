// A window of another size than the design shows, on the SDL renderer, what
// the design's frame shows scaled to it: each moment of the real game is
// drawn offscreen at the design's size and scaled by the frame scaler, and
// drawn straight at the window's size, and the two must differ only as
// much as placing each picture at whole pixels of the window does: little
// on average, and in few pixels by much (a picture's edge lies up to half a
// pixel away).
#include "GameMoments.h"
#include "SdlFixture.h"

#include "platform/PlatformCalls.h"

#include "engine/sdl/Canvas.h"
#include "engine/sdl/FrameScaler.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace sdltest {
namespace {

// The canvas's pixels, four bytes each (red, green, blue, alpha).
std::vector<std::uint8_t> bytesOf(const engine::sdl::Canvas& canvas)
{
    std::vector<std::uint8_t> bytes;
    bytes.reserve(static_cast<std::size_t>(canvas.width()) * canvas.height() * 4);
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x) {
            const Rgba pixel = canvas.pixel(x, y);
            bytes.insert(bytes.end(), {pixel.r, pixel.g, pixel.b, pixel.a});
        }
    return bytes;
}

struct Difference {
    double mean = 0;      // per channel, 0 .. 255
    double farShare = 0;  // pixels with a channel off by more than `far`
};

constexpr int far = 48;

Difference differenceOf(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b)
{
    Difference difference;
    long total = 0, farPixels = 0;
    for (std::size_t at = 0; at < a.size(); at += 4) {
        int worst = 0;
        for (std::size_t channel = 0; channel < 3; ++channel) {
            const int off = std::abs(a[at + channel] - b[at + channel]);
            total += off;
            worst = std::max(worst, off);
        }
        if (worst > far) ++farPixels;
    }
    const double pixels = static_cast<double>(a.size() / 4);
    difference.mean = static_cast<double>(total) / (pixels * 3);
    difference.farShare = static_cast<double>(farPixels) / pixels;
    return difference;
}

class ScaledWindowTest : public MomentTest {};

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
    // design frame covers it with no border.
    struct Window {
        int width, height;
    };
    for (const Window window : {Window{621, 1102}, Window{544, 966}, Window{320, 568}, Window{960, 1704}}) {
        SCOPED_TRACE(std::to_string(window.width) + " x " + std::to_string(window.height));
        engine::sdl::Canvas drawn(window.width, window.height);
        ASSERT_TRUE(drawn.isValid());
        drawn.renderStage();
        std::vector<std::uint8_t> expected(static_cast<std::size_t>(window.width) * window.height * 4);
        engine::sdl::FrameScaler().scale({designBytes.data(), 640, 1136, 640 * 4},
                                         {expected.data(), window.width, window.height, window.width * 4});
        const Difference difference = differenceOf(bytesOf(drawn), expected);
        EXPECT_LT(difference.mean, 2.5);
        EXPECT_LT(difference.farShare, 0.025);
    }
}

INSTANTIATE_TEST_SUITE_P(Game, ScaledWindowTest, testing::ValuesIn(moments),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace sdltest
