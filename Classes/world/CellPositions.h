// Where a cell is drawn, in the game layer's coordinates: the maze is
// centred horizontally on the screen of this run (see BuildingFacts.h).
#pragma once

#include "app/General.h"
#include "world/BuildingFacts.h"

#include "engine/Geometry.h"

inline float cellX(int col)
{
    return static_cast<float>(firstCellX) + (General::windowSize.width - static_cast<float>(mazeWidth)) / 2.0f +
           static_cast<float>(cellSize) * static_cast<float>(col);
}

// Walls, holes, darkness, doors, respawn points.
inline engine::Vec2 tilePosition(int col, int row)
{
    return {cellX(col), static_cast<float>(tileBaseY) + static_cast<float>(cellSize) * static_cast<float>(row)};
}

// The hero, zombies, keys, pass cards and z-mines.
inline engine::Vec2 characterPosition(int col, int row)
{
    return {cellX(col), static_cast<float>(characterBaseY) + static_cast<float>(cellSize) * static_cast<float>(row)};
}

