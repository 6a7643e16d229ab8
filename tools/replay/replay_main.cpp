// upstairs_replay: plays one floor's route through the real game, headless,
// and says whether it was won, in how long, or where and why it was lost.
//
//   upstairs_replay FLOOR [--seed N] [--route FILE] [--levels DIR] [--size WxH]
//
// The exit status is 0 for a won floor (for floor 100: an ending that returns
// to the main menu with the stored floor unchanged), 1 otherwise, 2 for bad
// arguments.
#include "Building.h"
#include "Replayer.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

int usage()
{
    std::fprintf(stderr, "usage: upstairs_replay FLOOR [--seed N] [--route FILE] [--levels DIR] [--size WxH]\n");
    return 2;
}

bool number(const char* text, long low, long high, long& value)
{
    char* end = nullptr;
    value = std::strtol(text, &end, 10);
    return *text && *end == '\0' && value >= low && value <= high;
}

} // namespace

int main(int argc, char** argv)
{
    replay::BuildingPaths paths = replay::defaultPaths();
    replay::ReplayOptions options;
    std::string routePath;
    long value = 0;
    bool floorGiven = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--seed" && hasValue && number(argv[i + 1], 0, 0xffffffffL, value)) {
            options.seed = static_cast<std::uint32_t>(value);
            ++i;
        } else if (arg == "--route" && hasValue) {
            routePath = argv[++i];
        } else if (arg == "--levels" && hasValue) {
            paths.levels = argv[++i];
        } else if (arg == "--size" && hasValue &&
                   std::sscanf(argv[i + 1], "%dx%d", &options.width, &options.height) == 2 && options.width > 0 &&
                   options.height > 0) {
            ++i;
        } else if (!floorGiven && number(argv[i], 1, lastFloor, value)) {
            options.floor = static_cast<int>(value);
            floorGiven = true;
        } else {
            return usage();
        }
    }
    if (!floorGiven) return usage();
    if (routePath.empty()) routePath = replay::routeFile(paths, options.floor);

    const std::optional<std::string> text = replay::readText(routePath);
    if (!text) {
        std::fprintf(stderr, "upstairs_replay: cannot read %s\n", routePath.c_str());
        return 1;
    }
    const replay::RouteParse parsed = replay::parseRoute(*text);
    if (!parsed.route) {
        std::fprintf(stderr, "%s: %s\n", routePath.c_str(), parsed.error.c_str());
        return 1;
    }
    options.searchPaths = replay::searchPaths(paths);
    const replay::ReplayResult result = replay::replayFloor(*parsed.route, options);
    std::printf("floor %d, seed %u: %s\n", options.floor, options.seed, replay::summary(result).c_str());
    const bool good = options.floor == lastFloor
                          ? result.outcome == replay::ReplayResult::Outcome::Ending && result.storedFloor == lastFloor
                          : result.outcome == replay::ReplayResult::Outcome::Won;
    return good ? 0 : 1;
}
