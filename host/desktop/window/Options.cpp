// Command-line parsing: one table row per option, with its value's name,
// its help line and the code that stores it. Numbers must be whole (or
// finite) and in range: a typo never silently becomes 0.
#include "Options.h"

#include "EditorKeys.h"

#include "Keyboard.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <iterator>

namespace desktop {
namespace {

// The whole text must be a finite number: "2.5" passes, while "5s", "inf" and "nan" give nothing.
// Empty text is refused first, because strtod would make it 0 with no error.
std::optional<double> number(const char* text)
{
    if (!text || !*text) return std::nullopt;
    char* end = nullptr;
    // strtod sets errno on a range error but does not clear it on success, so an old value would
    // make a good number look bad.
    errno = 0;
    const double value = std::strtod(text, &end);
    if (errno != 0 || *end != '\0' || !std::isfinite(value)) return std::nullopt;
    return value;
}

// Base 10 throughout: "010" is 10, and "0x10" and "1.5" are refused because reading stops at the x
// or the dot. A number too large for long long sets errno and is refused too.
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
    // Checked as a whole number before it becomes a float; integers up to 8192 are held exactly
    // there.
    if (!value || *value < 1 || *value > 8192) return false;
    out = static_cast<float>(*value);
    return true;
}

bool headlessSeconds(const char* text, double& out)
{
    const auto value = number(text);
    // Both ends are allowed. On a refusal `out` keeps its old value, so the default of --at is not
    // disturbed.
    if (!value || *value < 0 || *value > kMaxHeadlessSeconds) return false;
    out = *value;
    return true;
}

// Stores the value (null for a flag); false when it is not acceptable.
using Store = std::function<bool(Options&, const char* value)>;

// `value` does two jobs: it is printed in the help, and when it is not null the parser takes the
// next argument. A flag may leave `refusal` null because its store returns true.
struct OptionRow {
    const char* name;
    const char* value; // null: a flag without a value
    const char* help;
    const char* refusal; // what a bad value gets told
    Store store;
};

// The parser and the help both read this table, so a new row is at once accepted and listed. The
// ranges in the texts repeat those in the code and must be changed together with them.
const OptionRow kOptions[] = {
    {"--data-dir", "DIR", "where the settings live (default below)", "needs a directory",
     [](Options& o, const char* v) {
         if (!*v) return false;
         o.dataDir = v;
         return true;
     }},
    {"--seed", "N", "fixes the random seed (default: the clock)", "needs a number from 0 to 4294967295",
     [](Options& o, const char* v) {
         const auto seed = whole(v);
         // The range is tested while the number is still a long long; cast first, -1 would become
         // 4294967295 and pass.
         if (!seed || *seed < 0 || *seed > 0xffffffffLL) return false;
         o.seed = static_cast<unsigned>(*seed);
         return true;
     }},
    {"--floor", "N", "starts on floor N, 1 to 100 (stored as the floor to continue from)",
     "needs a floor from 1 to 100",
     [](Options& o, const char* v) {
         const auto floor = whole(v);
         if (!floor || *floor < 1 || *floor > 100) return false;
         o.floor = static_cast<int>(*floor);
         return true;
     }},
    {"--edit", "N", "opens floor N (1 to 100) in the authors' editor", "needs a floor from 1 to 100",
     [](Options& o, const char* v) {
         const auto floor = whole(v);
         if (!floor || *floor < 1 || *floor > 100) return false;
         o.edit = static_cast<int>(*floor);
         return true;
     }},
    {"--width", "W", "the screen width in pixels (default 640)", "needs a width from 1 to 8192",
     [](Options& o, const char* v) { return side(v, o.frame.width); }},
    {"--height", "H", "the screen height in pixels (default 1136)", "needs a height from 1 to 8192",
     [](Options& o, const char* v) { return side(v, o.frame.height); }},
    {"--frame", "WxH", "both at once", "needs WxH with sides from 1 to 8192",
     [](Options& o, const char* v) {
         // Splits at the first x: "640x1136" gives "640" and "1136". In "640x1136x2" the rest,
         // "1136x2", is not a whole number and is refused. The width may already be stored when
         // the height fails, but parseOptions then returns no options at all.
         const char* x = std::strchr(v, 'x');
         if (!x) return false;
         const std::string width(v, x);
         return side(width.c_str(), o.frame.width) && side(x + 1, o.frame.height);
     }},
    {"--seconds", "N", "no window: plays N seconds (at most 3600) headless and prints the state",
     "needs a number of seconds from 0 to 3600",
     [](Options& o, const char* v) {
         // Read into a local first, so o.seconds is assigned only after the number has passed.
         double seconds = 0;
         if (!headlessSeconds(v, seconds)) return false;
         o.seconds = seconds;
         return true;
     }},
    {"--screenshot", "FILE", "no window: plays headless to --at and saves the frame as a PNG", "needs a file name",
     [](Options& o, const char* v) {
         if (!*v) return false;
         o.screenshot = v;
         return true;
     }},
    {"--at", "SECONDS", "the moment of --screenshot, 0 to 3600 (default 2)", "needs a number of seconds from 0 to 3600",
     [](Options& o, const char* v) { return headlessSeconds(v, o.at); }},
    {"--renderer", "sdl|gles", "what draws the window: SDL's renderer (default) or GL ES 2.0", "needs sdl or gles",
     [](Options& o, const char* v) {
         // The match is exact, so "GLES" is refused. After this line the text is one of the two
         // names, and one comparison is enough to choose.
         if (std::strcmp(v, "sdl") != 0 && std::strcmp(v, "gles") != 0) return false;
         o.renderer = std::strcmp(v, "gles") == 0 ? Options::Renderer::Gles : Options::Renderer::Sdl;
         return true;
     }},
    {"--play", nullptr, "headless: press PLAY through the menu, the floor card and the tutorial window first; "
                        "--seconds and --at then count from the start of play",
     nullptr, [](Options& o, const char*) { return o.play = true; }},
    {"--status", nullptr, "in the window: print each change of screen and of the hero's heading", nullptr,
     [](Options& o, const char*) { return o.status = true; }},
    {"--help", nullptr, "prints this help and exits", nullptr, [](Options& o, const char*) { return o.help = true; }},
    {"--version", nullptr, "prints the version and exits", nullptr,
     [](Options& o, const char*) { return o.version = true; }},
};

// Names must match in full: there are no short forms, and "--seed=5" is unknown because the value
// has to be an argument of its own. The pointer leads into the constant table, so nobody frees it.
const OptionRow* find(const std::string& name)
{
    for (const OptionRow& row : kOptions)
        if (name == row.name) return &row;
    return nullptr;
}

} // namespace

const char* versionText()
{
    // The two texts are joined at compile time, so UPSTAIRS_VERSION has to be defined as a string
    // literal.
    return "upstairs " UPSTAIRS_VERSION;
}

std::string usageText()
{
    std::string text = "usage: upstairs [OPTION]...\n"
                       "  without --seconds or --screenshot the game plays in a window\n";
    for (const OptionRow& row : kOptions) {
        std::string left = std::string("  ") + row.name + (row.value ? std::string(" ") + row.value : "");
        // The help starts at column 24, or one space after a longer left side: "  --seed N" has 10
        // characters and gets 14 spaces.
        left.resize(std::max<std::size_t>(left.size() + 1, 24), ' ');
        text += left + row.help + "\n";
    }
    return text;
}

std::string helpText()
{
    // The folder shown is the one the environment gives; a --data-dir on the same command line
    // does not change it.
    return usageText() + "\nkeys in the window:\n" + keysText() + "\nkeys of the authors' editor:\n" + editorKeysText() +
           "\nsettings folder: " + defaultDataDir() +
           "\n  (--data-dir, else $UPSTAIRS_DATA_DIR, else ${XDG_DATA_HOME:-$HOME/.local/share}/upstairs,\n"
           "   else upstairs-data in the current directory when there is no home folder)\n";
}

// The first variable that is set and not empty wins. UPSTAIRS_DATA_DIR is taken as it stands, the
// others get the game's folder added: XDG_DATA_HOME=/data gives /data/upstairs. This only builds
// the name; no folder is made here.
std::string defaultDataDir()
{
    if (const char* dir = std::getenv("UPSTAIRS_DATA_DIR"); dir && *dir) return dir;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/upstairs";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/upstairs";
    return "upstairs-data";
}

// Stops at the first fault, with the reason in `error` and no options. An option given twice keeps
// its last value. --help and --version only set a flag, so a fault after them still makes the
// parse fail.
std::optional<Options> parseOptions(int argc, const char* const* argv, std::string& error)
{
    Options options;
    // The default goes in before the loop, so that --data-dir can replace it.
    options.dataDir = defaultDataDir();
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const OptionRow* row = find(arg);
        if (!row) {
            error = "unknown option " + arg;
            return std::nullopt;
        }
        const char* value = nullptr;
        if (row->value) {
            if (i + 1 >= argc) {
                error = arg + ": needs a value";
                return std::nullopt;
            }
            // The next argument is taken whatever it looks like. So "--seed -1" reaches the range
            // check and is told the allowed numbers, and is not reported as an unknown option.
            value = argv[++i];
        }
        if (!row->store(options, value)) {
            error = arg + ": " + row->refusal;
            return std::nullopt;
        }
    }
    // Tested after the loop, so the order of the two options does not matter.
    if (options.seconds && !options.screenshot.empty()) {
        error = "--seconds and --screenshot exclude each other";
        return std::nullopt;
    }
    return options;
}

} // namespace desktop
