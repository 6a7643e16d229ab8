// File names of the building, formatted as the game formats them.
#include "Building.h"

#include "world/BuildingFacts.h"

#include "engine/Files.h"

#include <cstdio>

namespace replay {

BuildingPaths defaultPaths()
{
    return {UPSTAIRS_RESOURCES "/levels", UPSTAIRS_RESOURCES "/routes", UPSTAIRS_RESOURCES,
            UPSTAIRS_GENERATED_RESOURCES};
}

namespace {

std::string numbered(const std::string& folder, int floor, const char* pattern)
{
    char name[40];
    std::snprintf(name, sizeof name, pattern, floor);
    return folder + "/" + name;
}

} // namespace

std::string levelFile(const BuildingPaths& paths, int floor)
{
    return numbered(paths.levels, floor, levelFileNamePattern);
}

// A route is named as its floor's level file, with its own extension.
std::string routeFile(const BuildingPaths& paths, int floor)
{
    return numbered(paths.routes, floor, "Level_%03d.route");
}

std::vector<std::string> searchPaths(const BuildingPaths& paths)
{
    std::vector<std::string> out{paths.levels};
    if (!paths.generated.empty()) out.push_back(paths.generated);
    out.push_back(paths.resources);
    return out;
}

std::optional<std::string> readText(const std::string& path) { return engine::Files::instance().readAll(path); }

} // namespace replay
