// Running the game. The random seed comes from the command line or, on the
// desktop only, from the clock; the game itself never seeds. Every way of
// running takes the settings folder's instance lock before it opens the
// store, and refuses outputs that would overwrite the store.
#include "Run.h"

#include "EditorKeys.h"
#include "InstanceLock.h"
#include "Keyboard.h"
#include "Presence.h"
#include "app/GameFace.h"
#include "SdlKeys.h"
#include "SearchPaths.h"
#include "SettingsFolderWatch.h"

#include "host/Notice.h"
#include "StatusLines.h"

#include "app/GameStart.h"
#include "app/HeadlessGame.h"
#include "platform/PlatformCalls.h"
#include "widgets/TouchableSprite.h"

#include "engine/AudioEngine.h"
#include "engine/Files.h"
#include "engine/Headless.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Stage.h"
#include "engine/View.h"
#include "engine/gles/TrueTypeFonts.h"
#include "engine/sdl/Canvas.h"
#include "engine/sdl/Fonts.h"
#include "engine/sdl/Libraries.h"
#include "engine/sdl/MixerAudio.h"
#include "engine/sdl/PointerInput.h"
#include "engine/sdl/Window.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace desktop {
namespace {

// The play start of --play waits at most this long on the virtual clock.
constexpr double kMaxStartSeconds = 60;

unsigned seedOf(const Options& options)
{
    return options.seed ? *options.seed
                        : static_cast<unsigned>(std::chrono::system_clock::now().time_since_epoch().count());
}

// The settings file in the data directory; none (the settings live in
// memory) when the folder could not be opened and so is not locked.
std::string settingsFile(const Options& options, const InstanceLock& lock)
{
    return lock.holdsFolder() ? options.dataDir + "/settings.db" : std::string();
}

const char* const kUnsavedNotice = "The settings folder cannot be written:\nprogress is kept for this run only";

// The folder is made when missing. One that cannot be made or written does
// not keep the game from starting: it plays with its settings in memory.
std::optional<InstanceLock> lockDataDir(const Options& options)
{
    std::error_code error;
    std::filesystem::create_directories(options.dataDir, error);
    std::string why;
    std::optional<InstanceLock> lock = InstanceLock::take(options.dataDir, why);
    if (!lock)
        std::fprintf(stderr, "upstairs: %s\n", why.c_str());
    else if (lock->unsaved())
        std::fprintf(stderr,
                     "upstairs: notice: the settings folder %s %s; the game plays on and keeps this run's "
                     "progress in memory only\n",
                     options.dataDir.c_str(), lock->unsaved()->c_str());
    return lock;
}

// The floor to start on, once the settings are open.
void chooseFloor(const Options& options)
{
    if (options.floor) PlatformCalls::setCurLevel(*options.floor);
    installEditorReports();
    engine::platformLog(engine::LogPriority::Debug, "main", "desktop start-up");
}

// Everything before the game starts in a window that does not depend on the
// backend: seed, resources, settings and the floor to start on.
void prepare(const Options& options, const InstanceLock& lock)
{
    engine::seedRandom(seedOf(options));
    engine::Files::instance().setSearchPaths(resourceSearchPaths());
    if (const std::string file = settingsFile(options, lock); !file.empty()) engine::KeyValueStore::instance().open(file);
    chooseFloor(options);
}

// The headless modes' game, on the same seed, resources and settings.
HeadlessSetup headlessSetup(const Options& options, const InstanceLock& lock)
{
    HeadlessSetup setup;
    setup.frame = options.frame;
    setup.seed = seedOf(options);
    setup.searchPaths = resourceSearchPaths();
    setup.settingsFile = settingsFile(options, lock);
    setup.title = "Upstairs";
    return setup;
}

// As a player would: the menu's PLAY, the floor card's PLAY and the
// tutorial window's PLAY, each pressed through the touch dispatch as soon as
// it takes a tap. False when play did not begin in time.
bool pressThroughToPlay()
{
    engine::Stage& stage = engine::Stage::instance();
    const double step = 1.0 / 60;
    for (double t = 0; t < kMaxStartSeconds && !stage.isEnding(); t += step) {
        LevelEditor* game = runningGame();
        const Screen screen = topScreen(game);
        if (screen == Screen::Playing && playUnderway(*game)) return true;
        if (screen == Screen::MainMenu || screen == Screen::FloorCard || screen == Screen::Tutorial) {
            const ScreenButtons buttons = buttonsOf(screen, *game);
            const bool ready = !inputLocked(*game) && buttons.main &&
                               std::find(buttons.buttons.begin(), buttons.buttons.end(), buttons.main) !=
                                   buttons.buttons.end();
            if (ready) pressNode(buttons.main);
        }
        stage.tick(step);
    }
    return false;
}

void printState()
{
    const LevelEditor* game = runningGame();
    std::printf("after %.2f s: %s, floor %d, %d z-mines, settings in %s\n", engine::Stage::instance().getTime(),
                game ? screenName(topScreen(game)) : "launch scene", game ? FloorState(*game).floor() : 0,
                game ? FloorState(*game).minesOwned() : 0,
                engine::KeyValueStore::instance().getPath().empty() ? "memory"
                                                                    : engine::KeyValueStore::instance().getPath().c_str());
}

// The window's scene leaves while sound and fonts still work; the mixer goes
// before SDL is shut. (A headless game does the same when it ends.)
void finish()
{
    engine::Stage::instance().end();
    engine::AudioEngine::instance().setOutput(std::make_unique<engine::headless::RecordingAudio>());
    engine::KeyValueStore::instance().close();
}

// The store and its companions (journal, write-ahead log) must never be
// overwritten by a picture.
bool isSettingsFile(const std::string& path, const Options& options)
{
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path wanted = fs::weakly_canonical(fs::absolute(path, error), error);
    for (const char* suffix : {"", "-journal", "-wal", "-shm"}) {
        const std::string store = options.dataDir + "/settings.db" + suffix;
        if (fs::exists(path, error) && fs::exists(store, error) && fs::equivalent(path, store, error)) return true;
        if (!wanted.empty() && wanted == fs::weakly_canonical(fs::absolute(store, error), error)) return true;
    }
    return false;
}

// The one line a player gets when there is no screen to open a window on.
const char* const kNoDisplay =
    "upstairs: no display to open the window on; set DISPLAY (or run under xvfb-run), "
    "or play headless with --seconds N or --screenshot FILE\n";

bool displayNamed()
{
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"})
        if (const char* value = std::getenv(name); value && *value) return true;
    return false;
}

// SDL falls back to drivers that show nothing; a player asked for a window.
bool invisibleDriver()
{
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if (!driver) return true;
    const bool invisible = std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0;
    return invisible && !(asked && std::strcmp(asked, driver) == 0);
}

} // namespace

int playHeadless(const Options& options)
{
    const std::optional<InstanceLock> lock = lockDataDir(options);
    if (!lock) return 1;
    HeadlessGame game(headlessSetup(options, *lock));
    chooseFloor(options);
    std::printf("Upstairs: playing %.1f s headless on the virtual clock.\n", *options.seconds);
    game.start();
    if (options.edit && !openEditorAtStart(*options.edit)) return 1;
    if (options.play && !pressThroughToPlay()) {
        std::fprintf(stderr, "upstairs: play did not begin\n");
        return 1;
    }
    advanceStage(*options.seconds);
    printState();
    return 0;
}

int saveScreenshot(const Options& options)
{
    if (isSettingsFile(options.screenshot, options)) {
        std::fprintf(stderr, "upstairs: --screenshot %s: that is the settings file; choose another name\n",
                     options.screenshot.c_str());
        return 2;
    }
    const std::optional<InstanceLock> lock = lockDataDir(options);
    if (!lock) return 1;
    bool saved = false;
    {
        HeadlessGame game(headlessSetup(options, *lock));
        engine::sdl::installFontMetrics();
        chooseFloor(options);
        game.start();
        const bool ready = options.edit ? openEditorAtStart(*options.edit) : !options.play || pressThroughToPlay();
        if (!ready && options.play) std::fprintf(stderr, "upstairs: play did not begin\n");
        if (ready) {
            advanceStage(options.at);
            saved = engine::sdl::renderToPng(options.screenshot, options.frame);
            if (saved)
                std::printf("saved %s at %.2f s\n", options.screenshot.c_str(), engine::Stage::instance().getTime());
            else
                std::fprintf(stderr, "upstairs: could not save %s\n", options.screenshot.c_str());
        }
    }
    engine::sdl::shutdown();
    return saved ? 0 : 1;
}

int playInWindow(const Options& options)
{
    if (!displayNamed()) {
        std::fputs(kNoDisplay, stderr);
        return 1;
    }
    const std::optional<InstanceLock> lock = lockDataDir(options);
    if (!lock) return 1;
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fputs(kNoDisplay, stderr);
        engine::sdl::shutdown();
        return 1;
    }
    if (invisibleDriver()) {
        std::fputs(kNoDisplay, stderr);
        engine::sdl::shutdown();
        return 1;
    }
    const bool gles = options.renderer == Options::Renderer::Gles;
    std::unique_ptr<engine::sdl::Window> window = engine::sdl::Window::open(
        {"Upstairs", options.frame, gles ? engine::sdl::WindowRenderer::Gles : engine::sdl::WindowRenderer::Sdl});
    if (!window) {
        std::fprintf(stderr, "upstairs: no window could be opened; --seconds N plays headless\n");
        engine::sdl::shutdown();
        return 1;
    }
    // The design resolution is chosen from the asked frame; from then on the
    // view's frame is the window's, letterboxed.
    engine::Stage::instance().setView(std::make_unique<engine::View>("Upstairs", options.frame));
    engine::AudioEngine::instance().setOutput(engine::sdl::openAudioOutput());
    // Labels measure with the fonts the renderer draws with.
    if (gles)
        engine::gles::installTrueTypeMetrics();
    else
        engine::sdl::installFontMetrics();
    prepare(options, *lock);
    startGame();
    engine::Stage::instance().getView()->setFrameSize(window->pixelSize());
    if (options.edit) openEditorAtStart(*options.edit);

    {
    Keyboard keys;
    StatusLines status;
    Presence presence;
    engine::sdl::LoopHooks hooks;
    hooks.event = [&](const SDL_Event& event) {
        using engine::sdl::EventAnswer;
        switch (event.type) {
        case SDL_KEYDOWN: {
            if (event.key.repeat) return EventAnswer::Used;
            // The authors' editor takes its keys first, and every key while it shows.
            if (editorKey(event.key.keysym)) return EventAnswer::Used;
            const KeyCommand command = commandForKey(event.key.keysym.sym, (event.key.keysym.mod & KMOD_SHIFT) != 0);
            if (command == KeyCommand::None) {
                // Any key at all skips the story, not only the mapped ones.
                if (!isArrival(topScreen(runningGame()))) return EventAnswer::Pass;
                skipArrival();
                return EventAnswer::Used;
            }
            return keys.carryOut(command) ? EventAnswer::Quit : EventAnswer::Used;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_FINGERDOWN: return keys.pointerDown() ? EventAnswer::Used : EventAnswer::Pass;
        case SDL_MOUSEMOTION:
            // The editor tells the cell under the pointer; the motion goes on
            // to be a touch's move while a button is down.
            if (const engine::View* view = engine::Stage::instance().getView();
                view && event.motion.which != SDL_TOUCH_MOUSEID)
                editorPointer(engine::sdl::windowToView(static_cast<float>(event.motion.x),
                                                        static_cast<float>(event.motion.y), *view, window->windowSize()));
            return EventAnswer::Pass;
        case SDL_MOUSEWHEEL: {
            const int notches = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
            keys.wheel(notches);
            return EventAnswer::Used;
        }
        case SDL_WINDOWEVENT: {
            const Uint8 what = event.window.event;
            if (what == SDL_WINDOWEVENT_LEAVE) editorPointer(std::nullopt);
            if (what == SDL_WINDOWEVENT_FOCUS_LOST || what == SDL_WINDOWEVENT_MINIMIZED) {
                if (!presence.isAway() && options.status) status.say("focus: lost");
                presence.away();
            } else if (what == SDL_WINDOWEVENT_FOCUS_GAINED) {
                if (presence.isAway() && options.status) status.say("focus: back");
                presence.back();
            }
            return EventAnswer::Pass;
        }
        default: return EventAnswer::Pass;
        }
    };
    // Settings that cannot be saved are said once on screen as well, as
    // soon as the game scene runs (the launch scene takes its nodes along;
    // the game scene is in by the end of the tick that made it).
    bool unsavedToSay = lock->unsaved().has_value();
    SettingsFolderWatch settingsFolder(options.dataDir, settingsFile(options, *lock));
    hooks.beforeFrame = [&] {
        settingsFolder.check(engine::Stage::instance().getTime());
        keys.update();
        if (options.status) status.update(keys);
        if (unsavedToSay && runningGame()) {
            desktophost::showNotice(kUnsavedNotice);
            unsavedToSay = false;
        }
    };
    engine::sdl::runLoop(*window, hooks);
    }
    printState();
    finish();
    window.reset();
    engine::sdl::shutdown();
    return 0;
}

} // namespace desktop
