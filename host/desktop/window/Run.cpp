// Running the game. The random seed comes from the command line or, on the
// desktop only, from the clock; the game itself never seeds.
#include "Run.h"

#include "EditorKeys.h"
#include "Keyboard.h"
#include "SearchPaths.h"

#include "app/GameStart.h"
#include "app/HeadlessGame.h"
#include "app/LevelEditor.h"
#include "platform/PlatformCalls.h"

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
#include "engine/sdl/Window.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace desktop {
namespace {

unsigned seedOf(const Options& options)
{
    return options.seed ? *options.seed
                        : static_cast<unsigned>(std::chrono::system_clock::now().time_since_epoch().count());
}

// The settings file in the data directory, which is made when missing.
std::string settingsFile(const Options& options)
{
    std::error_code error;
    std::filesystem::create_directories(options.dataDir, error);
    return options.dataDir + "/settings.db";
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
void prepare(const Options& options)
{
    engine::seedRandom(seedOf(options));
    engine::Files::instance().setSearchPaths(resourceSearchPaths());
    engine::KeyValueStore::instance().open(settingsFile(options));
    chooseFloor(options);
}

// The headless modes' game, on the same seed, resources and settings.
HeadlessSetup headlessSetup(const Options& options)
{
    HeadlessSetup setup;
    setup.frame = options.frame;
    setup.seed = seedOf(options);
    setup.searchPaths = resourceSearchPaths();
    setup.settingsFile = settingsFile(options);
    setup.title = "Upstairs";
    return setup;
}

void printState()
{
    const LevelEditor* game = LevelEditor::getInstance();
    std::printf("after %.2f s: %s, floor %d, %d z-mines, settings in %s\n", engine::Stage::instance().getTime(),
                game ? (game->inMainMenu ? "main menu" : "playing") : "launch scene", game ? game->floor : 0,
                game ? game->minesOwned : 0, engine::KeyValueStore::instance().getPath().c_str());
}

// The window's scene leaves while sound and fonts still work; the mixer goes
// before SDL is shut. (A headless game does the same when it ends.)
void finish()
{
    engine::Stage::instance().end();
    engine::AudioEngine::instance().setOutput(std::make_unique<engine::headless::RecordingAudio>());
    engine::KeyValueStore::instance().close();
}

} // namespace

int playHeadless(const Options& options)
{
    HeadlessGame game(headlessSetup(options));
    chooseFloor(options);
    std::printf("Upstairs: playing %.1f s headless on the virtual clock.\n", *options.seconds);
    game.start();
    if (options.edit && !openEditorAtStart(*options.edit)) return 1;
    advanceStage(*options.seconds);
    printState();
    return 0;
}

int saveScreenshot(const Options& options)
{
    bool saved = false;
    {
        HeadlessGame game(headlessSetup(options));
        engine::sdl::installFontMetrics();
        chooseFloor(options);
        game.start();
        if (!options.edit || openEditorAtStart(*options.edit)) {
            advanceStage(options.at);
            saved = engine::sdl::renderToPng(options.screenshot, options.frame);
            if (saved)
                std::printf("saved %s at %.2f s\n", options.screenshot.c_str(), engine::Stage::instance().getTime());
        }
    }
    engine::sdl::shutdown();
    return saved ? 0 : 1;
}

int playInWindow(const Options& options)
{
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
    prepare(options);
    startGame();
    engine::Stage::instance().getView()->setFrameSize(window->pixelSize());
    if (options.edit) openEditorAtStart(*options.edit);

    engine::sdl::runLoop(*window, [](const SDL_Event& event) {
        if (event.type != SDL_KEYDOWN || event.key.repeat) return false;
        return !editorKey(event.key.keysym) && carryOut(commandForKey(event.key.keysym.sym));
    });
    printState();
    finish();
    window.reset();
    engine::sdl::shutdown();
    return 0;
}

} // namespace desktop
