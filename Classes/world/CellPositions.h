// Where a cell is drawn, in the game layer's coordinates: the 640-unit-wide
// maze is centred horizontally; floor tiles stand 20 units lower than the
// characters and pickups that stand on them.
#pragma once

#include "app/General.h"

#include "engine/Geometry.h"

inline float cellX(int col)
{
    return 20.0f + (General::windowSize.width - 640.0f) / 2.0f + 40.0f * static_cast<float>(col);
}

// Walls, holes, darkness, doors, respawn points.
inline engine::Vec2 tilePosition(int col, int row)
{
    return {cellX(col), 296.0f + 40.0f * static_cast<float>(row)};
}

// The hero, zombies, keys, pass cards and z-mines.
inline engine::Vec2 characterPosition(int col, int row)
{
    return {cellX(col), 316.0f + 40.0f * static_cast<float>(row)};
}

// The shadow child of the hero and of every zombie.
inline constexpr int shadowTag = 781;
