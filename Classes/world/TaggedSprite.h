// The sprites of a floor: a plain sprite plus the small integers the game
// stores with doors, pickups, zombies and mines. Every per-cell table holds
// these, so any entry can be asked for its tags.
#pragma once

#include "engine/Sprite.h"

#include <cstdint>
#include <string>

class TaggedSprite : public engine::Sprite {
public:
    static TaggedSprite* createWithFrameName(const std::string& frameName);
    static TaggedSprite* createFromFile(const std::string& fileName);

    // Doors: 0 to 3, and the door kind (0 exit, 1 entrance, 2 lattice, 3 switch).
    int doorDirection = 0;
    int doorKind = 0;
    // Pickups: 0 key, 1 pass card, 2 z-mine, 3 respawn point.
    int pickupKind = 0;
    // Respawn markers: the cell new zombies appear on.
    int respawnCol = 0;
    int respawnRow = 0;
    // Zombies: 0 guard, 1 tracker, 2 hunter; the direction from the file;
    // the two counters of the zombie step.
    int zombieKind = 0;
    int zombieStartDirection = 0;
    int zombieSeenHero = 0;
    int zombieTrailIndex = 0;
    // Placed mines: set once the mine has started to explode.
    int mineExploding = 0;
};

// A dark tile's opacity is its room's state: full while the lights are off,
// see-through in the authors' edit view, none once the wall switch lit it.
inline constexpr std::uint8_t darkUnlitOpacity = 255;
inline constexpr std::uint8_t darkEditViewOpacity = 40;
inline constexpr std::uint8_t darkLitOpacity = 0;

inline bool isUnlit(const TaggedSprite* darkTile)
{
    return darkTile->getOpacity() == darkUnlitOpacity;
}
