// How the Java host runs the game: the frame size, the start-up hook, the
// frame loop (each tick draws a frame into the host's GL context), touches
// (in design units, or in the frame's pixels as the host's view reports
// them, mapped by the engine's show-all view), trips to the background and
// the close. All of these must arrive on the GL thread (GlThread.h): from
// any other they are refused with a log line; the frame size of a new
// surface is what moves the GL thread to a new thread. Start-up hands the
// audio engine's calls to the host; the game starts once, and a second
// nativeStart is logged and ignored.
//
// The frame size, the data directory (where the settings file lives) and
// the folders of the unpacked resources come first: the game fixes its design
// resolution and reads its settings at start-up. A start without them gets
// the engine's default view and settings kept in memory.
#include "FrameDrawing.h"
#include "GlThread.h"
#include "HostAudio.h"
#include "HostBridge.h"
#include "Natives.h"
#include "app/GameStart.h"
#include "engine/AppBase.h"
#include "engine/Files.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/Stage.h"
#include "engine/TouchDispatcher.h"
#include "engine/View.h"

#include <cmath>
#include <memory>

namespace {

enum TouchPhase { Began = 0, Moved = 1, Ended = 2, Cancelled = 3 };

// About one hero step: the most one frame moves the game.
constexpr double longestTick = 0.25;

bool finitePoint(const char* native, jint id, jfloat x, jfloat y)
{
    if (std::isfinite(x) && std::isfinite(y)) return true;
    engine::log("%s: refusing touch %d at (%f, %f)", native, static_cast<int>(id), static_cast<double>(x),
                static_cast<double>(y));
    return false;
}

// A touch in view coordinates (design units, y down) into the dispatch.
void dispatchTouch(const char* native, jint phase, jint id, engine::Vec2 point)
{
    engine::TouchDispatcher& touches = engine::Stage::instance().touches();
    switch (phase) {
    case Began: touches.touchBegan(id, point); break;
    case Moved: touches.touchMoved(id, point); break;
    case Ended: touches.touchEnded(id, point); break;
    case Cancelled: touches.touchCancelled(id, point); break;
    default: engine::log("%s: unknown phase %d; ignored", native, static_cast<int>(phase));
    }
}

engine::AppBase* application(const char* what)
{
    engine::AppBase* app = engine::AppBase::current();
    if (!app)
        engine::log("%s: the game has not started; ignored", what);
    return app;
}

} // namespace

extern "C" {

JNIEXPORT void JNICALL Java_net_upstairs_host_HostActivity_nativeSetFrameSize(JNIEnv* env, jclass, jint width, jint height)
{
    if (!hostbridge::onGlThread("nativeSetFrameSize", env, hostbridge::GlClaim::Surface)) return;
    if (width <= 0 || height <= 0) {
        engine::log("nativeSetFrameSize: refusing a frame of %d x %d", static_cast<int>(width),
                    static_cast<int>(height));
        return;
    }
    engine::Stage& stage = engine::Stage::instance();
    const engine::Size frame(static_cast<float>(width), static_cast<float>(height));
    if (engine::View* view = stage.getView())
        view->setFrameSize(frame);
    else
        stage.setView(std::make_unique<engine::View>("My Game", frame));
    hostframe::setFrameSize(width, height);
}

JNIEXPORT void JNICALL Java_net_upstairs_host_HostActivity_nativeSetDataDirectory(JNIEnv* env, jclass, jstring dir)
{
    if (!hostbridge::onGlThread("nativeSetDataDirectory", env)) return;
    const hostbridge::JavaText path = hostbridge::textOf(env, dir);
    if (!path.present || path.text.empty()) {
        engine::log("nativeSetDataDirectory: no directory given; the settings stay in memory");
        return;
    }
    engine::KeyValueStore::instance().open(path.text + "/settings.db");
}

JNIEXPORT void JNICALL Java_net_upstairs_host_HostActivity_nativeAddResourcePath(JNIEnv* env, jclass, jstring dir)
{
    if (!hostbridge::onGlThread("nativeAddResourcePath", env)) return;
    const hostbridge::JavaText path = hostbridge::textOf(env, dir);
    if (!path.present || path.text.empty()) {
        engine::log("nativeAddResourcePath: no directory given; ignored");
        return;
    }
    if (!engine::Files::instance().isDirectory(path.text)) {
        engine::log("nativeAddResourcePath: %s is not a folder; ignored", hostbridge::forLog(path).c_str());
        return;
    }
    engine::Files::instance().addSearchPath(path.text);
}

JNIEXPORT void JNICALL Java_net_upstairs_host_HostActivity_nativeStart(JNIEnv* env, jclass, jobject)
{
    if (!hostbridge::onGlThread("nativeStart", env)) return;
    if (engine::AppBase::current()) {
        engine::log("nativeStart: the game has started already; ignored");
        return;
    }
    engine::platformLog(engine::LogPriority::Debug, "main", "native start-up: launching the game");
    hostframe::useFrameFonts();
    hostbridge::installHostAudio();
    startGame();
}

JNIEXPORT void JNICALL Java_net_upstairs_host_HostActivity_nativeTick(JNIEnv* env, jclass, jdouble dt)
{
    if (!hostbridge::onGlThread("nativeTick", env)) return;
    if (!(dt >= 0 && std::isfinite(dt))) {
        engine::log("nativeTick: refusing a tick of %f s", static_cast<double>(dt));
        return;
    }
    // A host that measures its frames by the wall clock sends the whole
    // stall (or stay in the background) as one tick; played out, every
    // second of it runs the game's timers, which froze the GL thread for
    // minutes. Like the desktop's frame loop, the game drops that backlog.
    if (dt > longestTick) {
        engine::log("nativeTick: a tick of %f s counts as %.2f s", static_cast<double>(dt), longestTick);
        dt = longestTick;
    }
    engine::Stage::instance().tick(dt);
    hostframe::drawFrame();
}

JNIEXPORT void JNICALL Java_net_upstairs_host_HostActivity_nativeTouch(JNIEnv* env, jclass, jint phase, jint id, jfloat x,
                                                                      jfloat y)
{
    if (!hostbridge::onGlThread("nativeTouch", env)) return;
    if (!finitePoint("nativeTouch", id, x, y)) return;
    dispatchTouch("nativeTouch", phase, id, engine::Vec2(x, y));
}

JNIEXPORT void JNICALL Java_net_upstairs_host_HostActivity_nativeTouchInFrame(JNIEnv* env, jclass, jint phase, jint id,
                                                                             jfloat x, jfloat y)
{
    if (!hostbridge::onGlThread("nativeTouchInFrame", env)) return;
    if (!finitePoint("nativeTouchInFrame", id, x, y)) return;
    const engine::View* view = engine::Stage::instance().getView();
    if (!view) {
        engine::log("nativeTouchInFrame: no frame size yet; touch %d ignored", static_cast<int>(id));
        return;
    }
    // A point far outside the frame may leave float's range once scaled.
    const engine::Vec2 point = view->frameToView(engine::Vec2(x, y));
    if (!finitePoint("nativeTouchInFrame", id, point.x, point.y)) return;
    dispatchTouch("nativeTouchInFrame", phase, id, point);
}

JNIEXPORT void JNICALL Java_net_upstairs_host_HostActivity_nativePause(JNIEnv* env, jclass)
{
    if (!hostbridge::onGlThread("nativePause", env)) return;
    if (engine::AppBase* app = application("nativePause"))
        app->applicationDidEnterBackground();
}

JNIEXPORT void JNICALL Java_net_upstairs_host_HostActivity_nativeResume(JNIEnv* env, jclass)
{
    if (!hostbridge::onGlThread("nativeResume", env)) return;
    if (engine::AppBase* app = application("nativeResume"))
        app->applicationWillEnterForeground();
}

// Ends the main loop for good. Before the start there is no loop to end,
// and ending the stage then would leave the later start a game that never
// ticks.
JNIEXPORT void JNICALL Java_net_upstairs_host_HostActivity_nativeCloseApp(JNIEnv* env, jclass)
{
    if (!hostbridge::onGlThread("nativeCloseApp", env)) return;
    if (application("nativeCloseApp")) engine::Stage::instance().end();
}

} // extern "C"
