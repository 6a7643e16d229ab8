// What must hold of the game scene between any two ticks, whatever came in
// (a finger, a level file, the settings, the host): the parallel lists of a
// floor keep one length, the six cell tables keep one entry per cell, the
// hero stands in the grid (or nowhere, at (-1, -1)), and respawns stay
// within their bound. Shared by the soak and the level-file fuzzer; each
// broken rule comes back as one readable line.
#pragma once

#include "app/LevelEditor.h"

#include "engine/Node.h"

#include <cstddef>
#include <string>
#include <vector>

namespace reliability {

inline constexpr std::size_t kGridCells = 320;
// Respawns stop at ten live zombies; the file's own come on top.
inline constexpr std::size_t kRespawnAllowance = 10;

inline std::vector<std::string> brokenInvariants(const LevelEditor& game, std::size_t fileZombies)
{
    std::vector<std::string> broken;
    auto sameLength = [&broken](const char* what, std::size_t expected, std::size_t actual) {
        if (actual != expected)
            broken.push_back(std::string(what) + " has " + std::to_string(actual) + " entries, expected " +
                             std::to_string(expected));
    };

    const std::size_t zombies = game.zombieGroups.size();
    sameLength("zombieCols", zombies, game.zombieCols.size());
    sameLength("zombieRows", zombies, game.zombieRows.size());
    sameLength("zombieTargetCols", zombies, game.zombieTargetCols.size());
    sameLength("zombieTargetRows", zombies, game.zombieTargetRows.size());
    sameLength("zombieHomeCols", zombies, game.zombieHomeCols.size());
    sameLength("zombieHomeRows", zombies, game.zombieHomeRows.size());
    sameLength("zombieLastDx", zombies, game.zombieLastDx.size());
    sameLength("zombieLastDy", zombies, game.zombieLastDy.size());
    sameLength("zombieSpeeds", zombies, game.zombieSpeeds.size());
    if (zombies > fileZombies + kRespawnAllowance)
        broken.push_back(std::to_string(zombies) + " zombies alive, the file holds " + std::to_string(fileZombies));

    const std::size_t mines = game.placedMineSprites.size();
    sameLength("placedMineCols", mines, game.placedMineCols.size());
    sameLength("placedMineRows", mines, game.placedMineRows.size());
    sameLength("footstepRows", game.footstepCols.size(), game.footstepRows.size());

    sameLength("wallSprites", kGridCells, game.wallSprites.size());
    sameLength("holeSprites", kGridCells, game.holeSprites.size());
    sameLength("doorSprites", kGridCells, game.doorSprites.size());
    sameLength("zombieCellSprites", kGridCells, game.zombieCellSprites.size());
    sameLength("pickupSprites", kGridCells, game.pickupSprites.size());
    sameLength("darkSprites", kGridCells, game.darkSprites.size());

    const bool inGrid = game.heroCol >= 0 && game.heroCol < 16 && game.heroRow >= 0 && game.heroRow < 20;
    const bool nowhere = game.heroCol == -1 && game.heroRow == -1;
    if (!inGrid && !nowhere)
        broken.push_back("the hero stands at (" + std::to_string(game.heroCol) + ", " +
                         std::to_string(game.heroRow) + "), outside the grid");
    return broken;
}

// The node and everything below it.
inline std::size_t countNodes(const engine::Node& node)
{
    std::size_t count = 1;
    for (const engine::Node* child : node.getChildren()) count += countNodes(*child);
    return count;
}

} // namespace reliability
