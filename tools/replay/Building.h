// Where the building's files lie: the level file and the route of each floor,
// and the search paths a replay gives the game.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace replay {

struct BuildingPaths {
    std::string levels;    // holds Level_NNN.xml
    std::string routes;    // holds Level_NNN.route
    std::string resources; // the game's resources (art, sounds), searched last
    std::string generated; // the build's generated art and sounds, searched after the levels when set
};

// The source tree's folders, with the build's generated resources.
BuildingPaths defaultPaths();

std::string levelFile(const BuildingPaths& paths, int floor);
std::string routeFile(const BuildingPaths& paths, int floor);
std::vector<std::string> searchPaths(const BuildingPaths& paths);

// The whole file, or nothing when it cannot be read or is no regular file
// (the engine's one rule for opening files).
std::optional<std::string> readText(const std::string& path);

} // namespace replay
