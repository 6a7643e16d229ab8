// The natives a Java host calls with strings, a second start, the close, and
// calls from a second thread. A Java environment that knows only strings
// stands in for the JVM: a jstring is the address of the bytes that
// GetStringUTFChars hands over, so a test can send what no well-behaved JVM
// would (bytes that are not UTF-8) as well as null and huge strings. Each
// test is its own process: the game starts once.
#include "support/TempDirectory.h"

#include "platform/jni/Natives.h"

#include "app/GameFace.h"

#include "engine/Files.h"
#include "engine/Headless.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/Stage.h"
#include "engine/View.h"

#include <gtest/gtest.h>
#include <jni.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace logcapture = engine::logcapture;

// Only what the natives ask of strings: their bytes, and no exception. It
// knows no class, so the game's calls to the host (sound, services) are
// logged as not found and go no further.
class StringOnlyEnv {
public:
    StringOnlyEnv()
    {
        table_.FindClass = [](JNIEnv*, const char*) -> jclass { return nullptr; };
        table_.NewStringUTF = [](JNIEnv*, const char*) -> jstring { return nullptr; };
        table_.GetStringUTFChars = [](JNIEnv*, jstring string, jboolean* copy) -> const char* {
            if (copy) *copy = JNI_FALSE;
            return reinterpret_cast<const char*>(string);
        };
        table_.ReleaseStringUTFChars = [](JNIEnv*, jstring, const char*) {};
        table_.ExceptionCheck = [](JNIEnv*) -> jboolean { return JNI_FALSE; };
        table_.ExceptionClear = [](JNIEnv*) {};
        env_.functions = &table_;
    }
    JNIEnv* get() { return &env_; }

private:
    JNINativeInterface_ table_{};
    JNIEnv env_{};
};

StringOnlyEnv fakeJvm;
JNIEnv* env() { return fakeJvm.get(); }
jstring java(const std::string& text) { return reinterpret_cast<jstring>(const_cast<char*>(text.c_str())); }

void tick(double dt) { Java_net_upstairs_host_HostActivity_nativeTick(env(), nullptr, dt); }
void play(double seconds)
{
    for (int i = 0; i < static_cast<int>(std::lround(seconds * 60)); ++i) tick(1.0 / 60);
}

void startGame()
{
    engine::headless::install({640, 1136});
    Java_net_upstairs_host_HostActivity_nativeSetFrameSize(env(), nullptr, 1080, 1920);
    Java_net_upstairs_host_HostActivity_nativeStart(env(), nullptr, nullptr);
    play(1.6);
}

std::size_t longestLine()
{
    std::size_t longest = 0;
    for (const std::string& line : logcapture::lines()) longest = std::max(longest, line.size());
    return longest;
}

class JniHostStrings : public testing::Test {
protected:
    void SetUp() override
    {
        logcapture::start();
        logcapture::setMuted(true);
    }
};

// Ids that are no 64-bit decimal number read as 0, and every line about a
// host string stays short however long the string.
TEST_F(JniHostStrings, CallbacksTakeNullHugeAndMalformedStrings)
{
    const std::string huge(8'000'000, '9');
    const std::string hugeName(8'000'000, 'N');
    // Bytes no UTF-8 decoder takes, a sequence cut short, Java's two-byte
    // NUL, and a name of two-byte letters long enough to be cut.
    const std::string notUtf8 = "\xff\xfe\x31\x32";
    const std::string cutShort = "12\xd0";
    const std::string javaNul = "1\xc0\x80" "2";
    std::string letters;
    for (int i = 0; i < 300; ++i) letters += "\xd0\xb6";

    struct IdCase {
        const std::string* id; // null: a null Java string
        const char* logged;
    };
    const IdCase ids[] = {{nullptr, "no id (null)"},
                          {&huge, "is not a 64-bit decimal number"},
                          {&notUtf8, "is not a decimal number"},
                          {&cutShort, "is not a 64-bit decimal number"},
                          {&javaNul, "is not a 64-bit decimal number"}};
    for (const IdCase& c : ids) {
        SCOPED_TRACE(c.logged);
        logcapture::start();
        const jstring id = c.id ? java(*c.id) : nullptr;
        Java_net_upstairs_host_HostActivity_nativeReceiveMyFBID(env(), nullptr, id);
        Java_net_upstairs_host_HostActivity_nativeReceiveUserScore(env(), nullptr, id, 1, 2);
        Java_net_upstairs_host_HostActivity_nativeReceiveFriendPhoto(env(), nullptr, id, nullptr, nullptr, 3, 4,
                                                                     nullptr);
        EXPECT_EQ(std::count_if(logcapture::lines().begin(), logcapture::lines().end(),
                                [&](const std::string& line) { return line.find(c.logged) != std::string::npos; }),
                  3);
        EXPECT_TRUE(logcapture::contains("USER NATIVE ID = 0"));
        EXPECT_TRUE(logcapture::contains("USER NATIVE RECEIVE PHOTO = (null) = 0 = 3 = 4"));
        EXPECT_LT(longestLine(), 200u);
    }

    struct NameCase {
        const std::string* name;
        std::string logged;
    };
    const NameCase names[] = {{&hugeName, std::string(200, 'N') + "..."},
                              {&letters, letters.substr(0, 200) + "..."},
                              {&notUtf8, notUtf8}};
    for (const NameCase& c : names) {
        logcapture::start();
        Java_net_upstairs_host_HostActivity_nativeReceiveFriendPhoto(env(), nullptr, java("42"), nullptr,
                                                                     java(*c.name), 1, 2, nullptr);
        EXPECT_EQ(logcapture::lines(),
                  std::vector<std::string>{"USER NATIVE RECEIVE PHOTO = " + c.logged + " = 42 = 1 = 2"});
    }
}

// A real folder takes the settings and the resources; a path that is no
// folder (a file, a missing one, one far too long, bytes that are not
// UTF-8) gets a log line: the settings stay in memory, the search paths as
// they were.
TEST_F(JniHostStrings, DataAndResourceFoldersTakeRealAndBadPaths)
{
    enginetest::TempDirectory dir;
    const std::string file = dir.write("a-file", "x");
    const std::string tooLong(8'000'000, 'd');
    engine::Files& files = engine::Files::instance();
    engine::KeyValueStore& store = engine::KeyValueStore::instance();

    for (const std::string& path : {file, dir / "missing\xff\xfe", tooLong, std::string()}) {
        SCOPED_TRACE(path.substr(0, 80));
        logcapture::start();
        const std::vector<std::string> searchPaths = files.getSearchPaths();
        Java_net_upstairs_host_HostActivity_nativeAddResourcePath(env(), nullptr, java(path));
        EXPECT_EQ(files.getSearchPaths(), searchPaths);
        EXPECT_TRUE(logcapture::contains("nativeAddResourcePath: ")) << testing::PrintToString(logcapture::lines());
        EXPECT_LT(longestLine(), 300u);
    }
    for (const std::string& path : {file, file + "/below", tooLong, std::string()}) {
        SCOPED_TRACE(path.substr(0, 80));
        logcapture::start();
        Java_net_upstairs_host_HostActivity_nativeSetDataDirectory(env(), nullptr, java(path));
        EXPECT_FALSE(store.isPersistent());
        // A path of megabytes leaves the end of its line out.
        EXPECT_TRUE(logcapture::contains("in memory") || logcapture::contains("KeyValueStore: cannot open"));
        store.setInt("curLevel", 9);
        EXPECT_EQ(store.getInt("curLevel", 1), 9) << "the settings work in memory";
        EXPECT_LT(longestLine(), 17000u);
    }

    // What the unusable folders kept in memory is reported lost as they close.
    store.close();
    logcapture::start();
    const std::string resources = dir.write("resources/Level_001.xml", "<hero x=\"1\" y=\"1\"/>");
    Java_net_upstairs_host_HostActivity_nativeAddResourcePath(env(), nullptr, java(dir / "resources"));
    EXPECT_EQ(files.fullPathForName("Level_001.xml"), resources);
    Java_net_upstairs_host_HostActivity_nativeSetDataDirectory(env(), nullptr, java(dir / "data"));
    EXPECT_TRUE(store.isPersistent());
    EXPECT_EQ(store.getPath(), dir / "data/settings.db");
    EXPECT_TRUE(logcapture::lines().empty()) << testing::PrintToString(logcapture::lines());
    store.close();
}

TEST_F(JniHostStrings, ASecondStartIsIgnored)
{
    startGame();
    LevelEditor* game = runningGame();
    ASSERT_NE(game, nullptr);
    Java_net_upstairs_host_HostActivity_nativeStart(env(), nullptr, nullptr);
    EXPECT_TRUE(logcapture::contains("nativeStart: the game has started already; ignored"));
    play(2);
    EXPECT_EQ(runningGame(), game) << "the game scene was replaced";
    EXPECT_TRUE(onMainMenu(*game));
}

// After the close nothing the host sends moves the game again.
TEST_F(JniHostStrings, CloseEndsTheGameForGood)
{
    startGame();
    ASSERT_NE(runningGame(), nullptr);
    Java_net_upstairs_host_HostActivity_nativeCloseApp(env(), nullptr);
    engine::Stage& stage = engine::Stage::instance();
    EXPECT_TRUE(stage.isEnding());
    const double closedAt = stage.getTime();
    Java_net_upstairs_host_HostActivity_nativePause(env(), nullptr);
    Java_net_upstairs_host_HostActivity_nativeResume(env(), nullptr);
    Java_net_upstairs_host_HostActivity_nativeTouch(env(), nullptr, 0, 1, 320, 500);
    Java_net_upstairs_host_HostActivity_nativeTouch(env(), nullptr, 2, 1, 320, 500);
    Java_net_upstairs_host_HostActivity_nativeRewardSuccessfully(env(), nullptr);
    Java_net_upstairs_host_HostSurfaceView_nativeInMainMenu(env(), nullptr);
    Java_net_upstairs_host_HostActivity_nativeCloseApp(env(), nullptr);
    play(1);
    EXPECT_TRUE(stage.isEnding());
    EXPECT_EQ(stage.getTime(), closedAt);
}

// Everything that touches the game is refused off the GL thread, with a
// line naming the native; what only logs may come from anywhere.
TEST_F(JniHostStrings, CallsFromASecondThreadAreRefused)
{
    startGame();
    LevelEditor* game = runningGame();
    ASSERT_NE(game, nullptr);
    engine::Stage& stage = engine::Stage::instance();
    const double before = stage.getTime();
    const int mines = FloorState(*game).minesOwned();
    const engine::Size frame = stage.getView()->getFrameSize();
    const std::vector<std::string> searchPaths = engine::Files::instance().getSearchPaths();
    bool inMainMenu = true;

    logcapture::start();
    std::thread other([&inMainMenu] {
        Java_net_upstairs_host_HostActivity_nativeSetFrameSize(env(), nullptr, 100, 100);
        Java_net_upstairs_host_HostActivity_nativeSetDataDirectory(env(), nullptr, java("/tmp"));
        Java_net_upstairs_host_HostActivity_nativeAddResourcePath(env(), nullptr, java("/tmp"));
        Java_net_upstairs_host_HostActivity_nativeStart(env(), nullptr, nullptr);
        tick(0.25);
        Java_net_upstairs_host_HostActivity_nativeTouch(env(), nullptr, 0, 1, 320, 500);
        Java_net_upstairs_host_HostActivity_nativeTouchInFrame(env(), nullptr, 0, 1, 320, 500);
        Java_net_upstairs_host_HostActivity_nativePause(env(), nullptr);
        Java_net_upstairs_host_HostActivity_nativeResume(env(), nullptr);
        Java_net_upstairs_host_HostActivity_nativeRewardSuccessfully(env(), nullptr);
        Java_net_upstairs_host_HostActivity_nativeInterstitialDissmissed(env(), nullptr);
        Java_net_upstairs_host_HostActivity_nativeInterstitialDissmissedByClose(env(), nullptr);
        Java_net_upstairs_host_AppActivity_nativeGoogleLoginSuccsesful(env(), nullptr);
        inMainMenu = Java_net_upstairs_host_HostSurfaceView_nativeInMainMenu(env(), nullptr);
        Java_net_upstairs_host_HostActivity_nativeCloseApp(env(), nullptr);
        Java_net_upstairs_host_HostActivity_nativeReceiveMyFBID(env(), nullptr, java("5"));
    });
    other.join();

    for (const char* native :
         {"nativeSetFrameSize", "nativeSetDataDirectory", "nativeAddResourcePath", "nativeStart", "nativeTick",
          "nativeTouch", "nativeTouchInFrame", "nativePause", "nativeResume", "nativeRewardSuccessfully", "nativeInterstitialDissmissed",
          "nativeInterstitialDissmissedByClose", "nativeGoogleLoginSuccsesful", "nativeInMainMenu",
          "nativeCloseApp"})
        EXPECT_TRUE(logcapture::contains(std::string(native) + ": called off the GL thread; refused")) << native;
    EXPECT_TRUE(logcapture::contains("USER NATIVE ID = 5"));
    EXPECT_FALSE(inMainMenu) << "a refused question answers false";
    EXPECT_EQ(stage.getTime(), before);
    EXPECT_FALSE(stage.isEnding());
    EXPECT_TRUE(stage.isAnimating());
    EXPECT_EQ(FloorState(*game).minesOwned(), mines);
    EXPECT_EQ(stage.getView()->getFrameSize(), frame);
    EXPECT_EQ(engine::Files::instance().getSearchPaths(), searchPaths);

    // The GL thread goes on as before.
    play(0.5);
    EXPECT_GT(stage.getTime(), before);
    EXPECT_TRUE(Java_net_upstairs_host_HostSurfaceView_nativeInMainMenu(env(), nullptr));
}

} // namespace

namespace {

TEST_F(JniHostStrings, ACloseBeforeTheStartIsLoggedAndTheStartStillWorks)
{
    Java_net_upstairs_host_HostActivity_nativeCloseApp(env(), nullptr);
    EXPECT_TRUE(logcapture::contains("nativeCloseApp: the game has not started; ignored"));
    engine::Stage& stage = engine::Stage::instance();
    EXPECT_FALSE(stage.isEnding());
    startGame();
    ASSERT_NE(runningGame(), nullptr);
    const double before = stage.getTime();
    play(0.5);
    EXPECT_GT(stage.getTime(), before);
}

// An activity made again draws on a new thread. Once the old GL thread has
// ended, the new one's surface takes the game over; until then its other
// calls are refused, and while it lives a third thread is refused as the
// second was.
TEST_F(JniHostStrings, TheThreadOfANewSurfaceTakesOverOnceTheOldOneEnded)
{
    std::thread first([] { startGame(); });
    first.join();
    LevelEditor* game = runningGame();
    ASSERT_NE(game, nullptr);
    engine::Stage& stage = engine::Stage::instance();

    logcapture::start();
    std::thread second([&] {
        const double before = stage.getTime();
        tick(0.25);
        EXPECT_TRUE(logcapture::contains(
            "nativeTick: no GL thread since the last one ended; refused until nativeSetFrameSize"));
        EXPECT_EQ(stage.getTime(), before);

        Java_net_upstairs_host_HostActivity_nativeSetFrameSize(env(), nullptr, 720, 1280);
        EXPECT_TRUE(logcapture::contains("nativeSetFrameSize: a new GL thread takes over"));
        EXPECT_EQ(stage.getView()->getFrameSize(), engine::Size(720, 1280));
        play(0.5);
        EXPECT_GT(stage.getTime(), before);

        logcapture::start();
        std::thread third([] {
            Java_net_upstairs_host_HostActivity_nativeSetFrameSize(env(), nullptr, 100, 100);
            tick(0.25);
        });
        third.join();
        EXPECT_TRUE(logcapture::contains("nativeSetFrameSize: called off the GL thread; refused"));
        EXPECT_TRUE(logcapture::contains("nativeTick: called off the GL thread; refused"));
        EXPECT_EQ(stage.getView()->getFrameSize(), engine::Size(720, 1280));
        EXPECT_TRUE(Java_net_upstairs_host_HostSurfaceView_nativeInMainMenu(env(), nullptr));
    });
    second.join();
    EXPECT_EQ(runningGame(), game) << "the game goes on, not a new one";
}

} // namespace
