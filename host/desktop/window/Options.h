// The desktop program's command line. Without --seconds or --screenshot the
// game plays in a window.
#pragma once

#include "engine/Geometry.h"

#include <optional>
#include <string>

namespace desktop {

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
    // What draws the window: SDL's renderer, or the phone's GL ES renderer.
    enum class Renderer { Sdl, Gles } renderer = Renderer::Sdl;
};

extern const char* const kUsage;

// Nothing, with the reason in `error`, for an unknown option, a missing or
// malformed value, or a value out of range.
std::optional<Options> parseOptions(int argc, const char* const* argv, std::string& error);

// $UPSTAIRS_DATA_DIR, else ${XDG_DATA_HOME:-~/.local/share}/upstairs.
std::string defaultDataDir();

} // namespace desktop
