// Command-line parsing. Numbers must be whole and in range: a typo never
// silently becomes 0.
#include "Options.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace desktop {
namespace {

std::optional<double> number(const char* text)
{
    if (!text || !*text) return std::nullopt;
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(text, &end);
    if (errno != 0 || *end != '\0' || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<long long> whole(const char* text)
{
    if (!text || !*text) return std::nullopt;
    char* end = nullptr;
    errno = 0;
    const long long value = std::strtoll(text, &end, 10);
    if (errno != 0 || *end != '\0') return std::nullopt;
    return value;
}

// Frame sides in pixels.
bool side(const char* text, float& out)
{
    const auto value = whole(text);
    if (!value || *value < 1 || *value > 8192) return false;
    out = static_cast<float>(*value);
    return true;
}

} // namespace

const char* const kUsage =
    "usage: upstairs [--data-dir DIR] [--seed N] [--floor N] [--edit N] [--width W] [--height H] [--frame WxH]\n"
    "                [--seconds N | --screenshot FILE [--at SECONDS]] [--renderer sdl|gles]\n"
    "  without --seconds or --screenshot the game plays in a window\n"
    "  --seconds N          play N seconds headless on the virtual clock\n"
    "  --screenshot FILE    play headless to --at SECONDS (default 2), save the frame as PNG\n"
    "  --renderer sdl|gles  what draws the window: SDL's renderer (default) or GL ES 2.0\n"
    "  --edit N             open floor N (1 to 100) in the authors' editor\n";

std::string defaultDataDir()
{
    if (const char* dir = std::getenv("UPSTAIRS_DATA_DIR"); dir && *dir) return dir;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/upstairs";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/upstairs";
    return "upstairs-data";
}

std::optional<Options> parseOptions(int argc, const char* const* argv, std::string& error)
{
    Options options;
    options.dataDir = defaultDataDir();
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        auto bad = [&](const char* what) {
            error = arg + ": " + what;
            return std::nullopt;
        };
        if (arg != "--data-dir" && arg != "--seed" && arg != "--floor" && arg != "--edit" && arg != "--width" &&
            arg != "--height" && arg != "--frame" && arg != "--seconds" && arg != "--screenshot" && arg != "--at" &&
            arg != "--renderer") {
            error = "unknown option " + arg;
            return std::nullopt;
        }
        if (!value) return bad("needs a value");
        ++i;
        if (arg == "--data-dir") {
            if (!*value) return bad("needs a directory");
            options.dataDir = value;
        } else if (arg == "--seed") {
            const auto seed = whole(value);
            if (!seed || *seed < 0 || *seed > 0xffffffffLL) return bad("needs a number from 0 to 4294967295");
            options.seed = static_cast<unsigned>(*seed);
        } else if (arg == "--floor") {
            const auto floor = whole(value);
            if (!floor || *floor < 1 || *floor > 100) return bad("needs a floor from 1 to 100");
            options.floor = static_cast<int>(*floor);
        } else if (arg == "--edit") {
            const auto floor = whole(value);
            if (!floor || *floor < 1 || *floor > 100) return bad("needs a floor from 1 to 100");
            options.edit = static_cast<int>(*floor);
        } else if (arg == "--width") {
            if (!side(value, options.frame.width)) return bad("needs a width from 1 to 8192");
        } else if (arg == "--height") {
            if (!side(value, options.frame.height)) return bad("needs a height from 1 to 8192");
        } else if (arg == "--frame") {
            const char* x = std::strchr(value, 'x');
            if (!x) return bad("needs WxH");
            const std::string width(value, x);
            if (!side(width.c_str(), options.frame.width) || !side(x + 1, options.frame.height))
                return bad("needs WxH with sides from 1 to 8192");
        } else if (arg == "--seconds") {
            const auto seconds = number(value);
            if (!seconds || *seconds < 0) return bad("needs a number of seconds, 0 or more");
            options.seconds = *seconds;
        } else if (arg == "--renderer") {
            if (std::strcmp(value, "sdl") != 0 && std::strcmp(value, "gles") != 0) return bad("needs sdl or gles");
            options.renderer = std::strcmp(value, "gles") == 0 ? Options::Renderer::Gles : Options::Renderer::Sdl;
        } else if (arg == "--screenshot") {
            if (!*value) return bad("needs a file name");
            options.screenshot = value;
        } else {
            const auto at = number(value);
            if (!at || *at < 0) return bad("needs a number of seconds, 0 or more");
            options.at = *at;
        }
    }
    if (options.seconds && !options.screenshot.empty()) {
        error = "--seconds and --screenshot exclude each other";
        return std::nullopt;
    }
    return options;
}

} // namespace desktop
