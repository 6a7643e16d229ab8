// The desktop program. Until the window backend exists it plays the game
// headless: the start-up, the launch scene and the main menu run on the
// virtual clock for a given number of seconds, ticked at 1/60 s.
//
// Options: --data-dir DIR (else $UPSTAIRS_DATA_DIR, else
// ${XDG_DATA_HOME:-~/.local/share}/upstairs), --seconds N, --seed N,
// --frame WxH.
#include "app/GameStart.h"
#include "app/LevelEditor.h"

#include "engine/Files.h"
#include "engine/Headless.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Stage.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>

namespace {

struct Options {
    std::string dataDir;
    double seconds = 5;
    std::optional<unsigned> seed;
    engine::Size frame{640, 1136};
};

std::string defaultDataDir()
{
    if (const char* dir = std::getenv("UPSTAIRS_DATA_DIR"); dir && *dir) return dir;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/upstairs";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/upstairs";
    return "upstairs-data";
}

bool parse(int argc, char** argv, Options& options)
{
    options.dataDir = defaultDataDir();
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--data-dir" && hasValue) {
            options.dataDir = argv[++i];
        } else if (arg == "--seconds" && hasValue) {
            options.seconds = std::strtod(argv[++i], nullptr);
        } else if (arg == "--seed" && hasValue) {
            options.seed = static_cast<unsigned>(std::strtoul(argv[++i], nullptr, 10));
        } else if (arg == "--frame" && hasValue) {
            float w = 0, h = 0;
            if (std::sscanf(argv[++i], "%fx%f", &w, &h) != 2 || w <= 0 || h <= 0) return false;
            options.frame = {w, h};
        } else {
            return false;
        }
    }
    return options.seconds >= 0;
}

} // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!parse(argc, argv, options)) {
        std::fprintf(stderr, "usage: %s [--data-dir DIR] [--seconds N] [--seed N] [--frame WxH]\n", argv[0]);
        return 2;
    }

    engine::seedRandom(options.seed ? *options.seed
                                    : static_cast<unsigned>(
                                          std::chrono::system_clock::now().time_since_epoch().count()));
    engine::headless::install(options.frame, "My Game");
    engine::Files::instance().setSearchPaths({UPSTAIRS_GENERATED_RESOURCES, UPSTAIRS_RESOURCES,
                                              std::string(UPSTAIRS_RESOURCES) + "/levels"});
    std::error_code error;
    std::filesystem::create_directories(options.dataDir, error);
    engine::KeyValueStore::instance().open(options.dataDir + "/settings.db");

    std::printf("Upstairs: the window comes with the SDL backend; playing %.1f s headless on the virtual clock.\n",
                options.seconds);
    engine::platformLog(engine::LogPriority::Debug, "main", "desktop start-up");
    startGame();

    engine::Stage& stage = engine::Stage::instance();
    const double step = 1.0 / 60;
    for (double t = 0; t < options.seconds && !stage.isEnding(); t += step) stage.tick(step);

    const LevelEditor* game = LevelEditor::getInstance();
    std::printf("after %.2f s: %s, floor %d, %d z-mines, settings in %s\n", stage.getTime(),
                game ? (game->inMainMenu ? "main menu" : "playing") : "launch scene", game ? game->floor : 0,
                game ? game->minesOwned : 0, engine::KeyValueStore::instance().getPath().c_str());
    stage.end();
    return 0;
}
