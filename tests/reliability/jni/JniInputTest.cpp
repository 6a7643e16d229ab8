// The natives a Java host calls, called from C++ with the values a faulty
// or hostile host could send: frames of zero, negative and the largest
// sizes, touches with any phase, any id and coordinates at the ends of the
// float range, ticks from zero to a long stay in the background, and
// life-cycle and callback calls out of order. None of these natives reads
// the Java environment except to convert strings, so a null environment
// stands in for the JVM, and the desktop host answers the calls that go out.
// Each test is its own process: the game starts once.
#include "support/TempDirectory.h"

#include "platform/jni/Natives.h"

#include "app/General.h"
#include "app/LevelEditor.h"

#include "engine/Files.h"
#include "engine/Headless.h"
#include "engine/Log.h"
#include "engine/Stage.h"
#include "engine/View.h"

#include <gtest/gtest.h>
#include <jni.h>

#include <cmath>
#include <limits>

namespace {

void setFrame(int width, int height) { Java_net_upstairs_host_HostActivity_nativeSetFrameSize(nullptr, nullptr, width, height); }
void tick(double dt) { Java_net_upstairs_host_HostActivity_nativeTick(nullptr, nullptr, dt); }
void touch(int phase, int id, float x, float y) { Java_net_upstairs_host_HostActivity_nativeTouch(nullptr, nullptr, phase, id, x, y); }
void touchInFrame(int phase, int id, float x, float y)
{
    Java_net_upstairs_host_HostActivity_nativeTouchInFrame(nullptr, nullptr, phase, id, x, y);
}
void play(double seconds)
{
    for (int i = 0; i < static_cast<int>(std::lround(seconds * 60)); ++i) tick(1.0 / 60);
}

// Every host report the game answers, once, in an order no host would use.
void hostReports()
{
    Java_net_upstairs_host_HostActivity_nativeResume(nullptr, nullptr);
    Java_net_upstairs_host_HostActivity_nativeInterstitialDissmissedByClose(nullptr, nullptr);
    Java_net_upstairs_host_HostActivity_nativeRewardSuccessfully(nullptr, nullptr);
    Java_net_upstairs_host_AppActivity_nativeGoogleLoginSuccsesful(nullptr, nullptr);
    Java_net_upstairs_host_HostActivity_nativeInterstitialDissmissed(nullptr, nullptr);
    Java_net_upstairs_host_HostActivity_nativePause(nullptr, nullptr);
    Java_net_upstairs_host_HostActivity_nativePause(nullptr, nullptr);
    Java_net_upstairs_host_HostActivity_nativeResume(nullptr, nullptr);
    Java_net_upstairs_host_HostSurfaceView_nativeInMainMenu(nullptr, nullptr);
}

constexpr float kFloatMax = std::numeric_limits<float>::max();
constexpr float kTiny = std::numeric_limits<float>::denorm_min();
constexpr float kInfinity = std::numeric_limits<float>::infinity();
constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr int kIntMin = std::numeric_limits<int>::min();

struct Finger {
    int id;
    float x, y;
};
constexpr Finger kFingers[] = {
    {0, 320, 568},          {kIntMax, -kFloatMax, kFloatMax}, {kIntMin, kFloatMax, -kFloatMax},
    {-1, -0.0f, kTiny},     {7, 1e30f, -1e30f},               {8, 641, 1137},
    {9, -1, -1},            {10, kInfinity, 0},               {11, 0, -kInfinity},
};

// Each finger through every phase, then unknown phases, then the same
// fingers ending or moving without having begun.
void touchBarrage()
{
    for (int phase : {0, 1, 1, 2, 0, 3}) {
        for (const Finger& f : kFingers) {
            touch(phase, f.id, f.x, f.y);
            touchInFrame(phase, f.id, f.x, f.y);
        }
        tick(1.0 / 60);
    }
    for (int phase : {kIntMin, -1, 4, kIntMax}) {
        touch(phase, 1, 100, 100);
        touchInFrame(phase, 1, 100, 100);
    }
    for (const Finger& f : kFingers) {
        touch(2, f.id, f.x, f.y);
        touch(1, f.id, f.x, f.y);
        touch(3, f.id, f.x, f.y);
        touchInFrame(2, f.id, f.x, f.y);
        touchInFrame(3, f.id, f.x, f.y);
    }
}

TEST(JniHostInput, EverythingBeforeStartIsRefusedOrIgnored)
{
    engine::logcapture::start();
    engine::logcapture::setMuted(true);
    for (auto [w, h] : {std::pair{0, 0}, {-1, 100}, {100, -1}, {kIntMin, kIntMin}, {0, kIntMax}})
        setFrame(w, h);
    EXPECT_EQ(engine::Stage::instance().getView(), nullptr) << "a frame with no area made a view";
    EXPECT_TRUE(engine::logcapture::contains("nativeSetFrameSize: refusing a frame of -2147483648 x -2147483648"));

    touchBarrage();
    EXPECT_TRUE(engine::logcapture::contains("nativeTouchInFrame: no frame size yet; touch 0 ignored"));
    for (double dt : {0.0, -1.0, 1e300, std::nan("")}) tick(dt);
    hostReports();
    EXPECT_FALSE(Java_net_upstairs_host_HostSurfaceView_nativeInMainMenu(nullptr, nullptr));
    EXPECT_EQ(LevelEditor::getInstance(), nullptr);
}

// Frame sizes at both ends still give a design resolution the game can lay
// out, and the game survives every kind of touch in its menu and on a floor.
TEST(JniHostInput, ARunningGameSurvivesExtremeFramesTouchesAndTicks)
{
    engine::logcapture::start();
    engine::logcapture::setMuted(true);
    engine::headless::install({640, 1136});
    Java_net_upstairs_host_HostActivity_nativeSetDataDirectory(nullptr, nullptr, nullptr);
    Java_net_upstairs_host_HostActivity_nativeAddResourcePath(nullptr, nullptr, nullptr);
    setFrame(kIntMax, kIntMax);
    Java_net_upstairs_host_HostActivity_nativeStart(nullptr, nullptr, nullptr);
    const engine::Size design = General::windowSize;
    EXPECT_TRUE(design.width >= 640 && design.width <= 768 && design.height >= 960 && design.height <= 1136)
        << design.width << " x " << design.height;
    play(1.5);
    LevelEditor* game = LevelEditor::getInstance();
    ASSERT_NE(game, nullptr);

    for (auto [w, h] : {std::pair{1, kIntMax}, {kIntMax, 1}, {1, 1}, {-5, 10}, {1080, 1920}}) {
        setFrame(w, h);
        touchBarrage();
        play(0.5);
    }
    hostReports();
    EXPECT_TRUE(game->inMainMenu);
    EXPECT_TRUE(Java_net_upstairs_host_HostSurfaceView_nativeInMainMenu(nullptr, nullptr));

    // A floor in play, then the same barrage.
    enginetest::TempDirectory levels;
    levels.write("Level_001.xml", R"(<hero x="1" y="1"/><walls><w x="3" y="3"/></walls>
<zombies><z x="8" y="8" type="2" direction="0"/></zombies>)");
    engine::Files::instance().addSearchPath(levels.path().string());
    game->inMainMenu = false;
    game->loadLevel(1);
    game->editorMode();
    game->startGameAfterTutorial();
    play(1);
    ASSERT_FALSE(game->playLocked) << "the floor is not in play";
    touchBarrage();
    hostReports();
    play(1);

    // The pause window, then the lost floor's screen.
    game->pausePressed();
    play(0.5);
    touchBarrage();
    hostReports();
    game->gameOver();
    play(0.5);
    touchBarrage();
    hostReports();
    play(1);
    EXPECT_EQ(game->wallSprites.size(), 320u);
    EXPECT_TRUE(game->heroCol >= 0 && game->heroCol < 16 && game->heroRow >= 0 && game->heroRow < 20);
}

// A host that sends the whole stay in the background (or a long stall) as
// one tick gets a game that comes back at once: the tick moves it a quarter
// of a second, not every frame of the stay (a year's tick used to hold the
// GL thread for minutes).
TEST(JniHostInput, ALongTickMovesTheGameAQuarterSecond)
{
    engine::logcapture::start();
    engine::logcapture::setMuted(true);
    engine::headless::install({640, 1136});
    setFrame(1080, 1920);
    Java_net_upstairs_host_HostActivity_nativeStart(nullptr, nullptr, nullptr);
    play(1.5);
    ASSERT_NE(LevelEditor::getInstance(), nullptr);

    for (double dt : {0.25, 60.0, 3600.0, 86400.0 * 365}) {
        SCOPED_TRACE(dt);
        const double before = engine::Stage::instance().getTime();
        tick(dt);
        EXPECT_DOUBLE_EQ(engine::Stage::instance().getTime() - before, 0.25);
    }
    EXPECT_TRUE(engine::logcapture::contains("nativeTick: a tick of 3600.000000 s counts as 0.25 s"));
    play(1);
    EXPECT_TRUE(LevelEditor::getInstance()->inMainMenu);
}

} // namespace
