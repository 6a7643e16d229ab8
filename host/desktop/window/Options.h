// The desktop program's command line. Without --seconds or --screenshot the
// game plays in a window. Every option is one row of the table in
// Options.cpp, which also writes the --help text from it.
#pragma once

#include "engine/Geometry.h"

#include <optional>
#include <string>

namespace desktop {

// Headless runs stop at this many seconds of virtual time: a larger --seconds
// or --at is refused rather than left to run for days.
inline constexpr double kMaxHeadlessSeconds = 3600;

struct Options {
    std::string dataDir;
    std::optional<unsigned> seed;
    // Stored as the floor to continue from before the game starts.
    std::optional<int> floor;
    // Opens this floor in the authors' editor once the main menu is ready.
    std::optional<int> edit;
    // The frame the design resolution is chosen from (and the window's
    // shape, and the screenshot's size).
    engine::Size frame{640, 1136};
    // Headless on the virtual clock for this long.
    std::optional<double> seconds;
    // Headless to `at` seconds, then this PNG of the moment.
    std::string screenshot;
    double at = 2;
    // Headless: press through the main menu, the floor card and the tutorial
    // window first; --seconds and --at then count from the start of play.
    bool play = false;
    // In the window: a line on stdout at every change of screen and of the
    // hero's heading, for scripts that drive the program.
    bool status = false;
    bool help = false;
    bool version = false;
    // What draws the window: SDL's renderer, or the phone's GL ES renderer.
    enum class Renderer { Sdl, Gles } renderer = Renderer::Sdl;
};

// The usage line and the options, one a line.
std::string usageText();
// usageText, the keys, and where the settings live by default.
std::string helpText();
const char* versionText();

// Nothing, with the reason in `error`, for an unknown option, a missing or
// malformed value, or a value out of range.
std::optional<Options> parseOptions(int argc, const char* const* argv, std::string& error);

// $UPSTAIRS_DATA_DIR, else ${XDG_DATA_HOME:-$HOME/.local/share}/upstairs,
// else (no home folder) "upstairs-data" in the current directory.
std::string defaultDataDir();

} // namespace desktop
