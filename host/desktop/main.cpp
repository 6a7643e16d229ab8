// The desktop program: the game in a window, or headless on the virtual
// clock (for a number of seconds, or to a moment saved as a PNG). Options
// are listed in window/Options.cpp's table; --help prints them. Exit
// status: 0 done, 1 the run failed, 2 a bad command line.
#include "window/Options.h"
#include "window/Run.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    std::string error;
    const std::optional<desktop::Options> options = desktop::parseOptions(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "upstairs: %s\n%s", error.c_str(), desktop::usageText().c_str());
        return 2;
    }
    if (options->help) {
        std::fputs(desktop::helpText().c_str(), stdout);
        return 0;
    }
    if (options->version) {
        std::printf("%s\n", desktop::versionText());
        return 0;
    }
    if (options->seconds) return desktop::playHeadless(*options);
    if (!options->screenshot.empty()) return desktop::saveScreenshot(*options);
    return desktop::playInWindow(*options);
}
