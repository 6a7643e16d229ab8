// The desktop program: the game in a window, or headless on the virtual
// clock (for a number of seconds, or to a moment saved as a PNG). Options
// are listed in window/Options.cpp's usage text.
#include "window/Options.h"
#include "window/Run.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    std::string error;
    const std::optional<desktop::Options> options = desktop::parseOptions(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "upstairs: %s\n%s", error.c_str(), desktop::kUsage);
        return 2;
    }
    if (options->seconds) return desktop::playHeadless(*options);
    if (!options->screenshot.empty()) return desktop::saveScreenshot(*options);
    return desktop::playInWindow(*options);
}
