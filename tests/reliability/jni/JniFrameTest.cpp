// The frames a Java host gets: each nativeTick ticks and then draws the
// running scene into the GL context current on the calling thread, in the
// viewport nativeSetFrameSize last set; without a context it draws nothing
// and says so once; a context replaced by a new one (an Android surface
// recreated) gets the pictures uploaded again. An offscreen EGL context
// stands in for the host's GLSurfaceView. Each test is its own process: the
// game starts once.
#include "platform/jni/Natives.h"

#include "engine/Files.h"
#include "engine/Headless.h"
#include "engine/Log.h"
#include "engine/Stage.h"
#include "engine/gles/OffscreenContext.h"

#include <gtest/gtest.h>
#include <jni.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

void tick() { Java_net_upstairs_host_HostActivity_nativeTick(nullptr, nullptr, 1.0 / 60); }

long logCount(const std::string& fragment)
{
    const auto& lines = engine::logcapture::lines();
    return std::count_if(lines.begin(), lines.end(),
                         [&](const std::string& line) { return line.find(fragment) != std::string::npos; });
}

// Pixels that are not black in the rectangle (top-down rows).
long litPixels(const engine::gles::OffscreenContext& context, int x0, int y0, int x1, int y1)
{
    const std::vector<std::uint8_t> pixels = context.readPixels();
    long lit = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * context.width() + x) * 4];
            if (p[0] > 8 || p[1] > 8 || p[2] > 8) ++lit;
        }
    return lit;
}

TEST(JniHostFrames, EachTickDrawsIntoTheCurrentContextsViewport)
{
    engine::logcapture::start();
    engine::logcapture::setMuted(true);
    engine::headless::install({640, 1136});
    // The resource folder a phone unpacks its assets to.
    engine::Files::instance().setSearchPaths({UPSTAIRS_GENERATED_RESOURCES});
    Java_net_upstairs_host_HostActivity_nativeSetFrameSize(nullptr, nullptr, 320, 568);
    Java_net_upstairs_host_HostActivity_nativeStart(nullptr, nullptr, nullptr);

    // No context yet: the game runs, nothing is drawn.
    for (int i = 0; i < 3; ++i) tick();
    EXPECT_EQ(logCount("no GL context is current"), 1);

    auto context = std::make_unique<engine::gles::OffscreenContext>(320, 568);
    ASSERT_TRUE(context->isValid());
    for (int i = 0; i < 120; ++i) tick();
    EXPECT_GT(litPixels(*context, 0, 0, 320, 568), 320 * 568 / 10) << "the frame is (nearly) blank";

    // A frame of half the size: GL's viewport is its lower left quarter.
    Java_net_upstairs_host_HostActivity_nativeSetFrameSize(nullptr, nullptr, 160, 284);
    tick();
    EXPECT_GT(litPixels(*context, 0, 284, 160, 568), 160 * 284 / 10) << "nothing in the viewport";
    EXPECT_EQ(litPixels(*context, 160, 0, 320, 568), 0) << "drawn right of the viewport";
    EXPECT_EQ(litPixels(*context, 0, 0, 160, 284), 0) << "drawn above the viewport";

    // The surface is recreated with a new context.
    Java_net_upstairs_host_HostActivity_nativeSetFrameSize(nullptr, nullptr, 320, 568);
    context.reset();
    context = std::make_unique<engine::gles::OffscreenContext>(320, 568);
    ASSERT_TRUE(context->isValid());
    tick();
    EXPECT_EQ(logCount("the GL context changed"), 1);
    EXPECT_GT(litPixels(*context, 0, 0, 320, 568), 320 * 568 / 10) << "the new context stays blank";
}

} // namespace
