// A level file read the way the game reads it (top-level elements, the first
// of each name, groups whose children are one object each), with every
// departure from the format noted as a fault instead of silently read as 0.
// The kinds are the game's (world/BuildingFacts.h), in types of their own.
#pragma once

#include "Route.h"

#include "world/BuildingFacts.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace replay {

enum class DoorKind { Exit = doorExit, Entrance = doorEntrance, Lattice = doorLattice, Switch = doorSwitch };
enum class PickupKind { Key = pickupKey, PassCard = pickupPassCard, Mine = pickupMine, Respawn = pickupRespawn };
enum class ZombieKind { Guard = zombieGuard, Tracker = zombieTracker, Hunter = zombieHunter };

struct Door {
    DoorKind kind = DoorKind::Exit;
    int direction = 0;
    Cell cell;
    bool inSwitcher = false; // written as the `switcher` element
};

struct Pickup {
    PickupKind kind = PickupKind::Key;
    Cell cell;
};

struct Zombie {
    ZombieKind kind = ZombieKind::Guard;
    int direction = 0;
    Cell cell;
    std::vector<Cell> path; // a guard's patrol markers, in order
};

struct LevelFile {
    std::optional<Cell> hero;
    std::vector<Zombie> zombies;
    std::vector<Cell> walls, holes, darkness;
    int seconds = 0;
    std::vector<Door> doors;
    std::optional<Cell> exit;
    std::optional<Cell> passcard;
    std::vector<Pickup> pickups;
};

struct LevelRead {
    LevelFile level;
    std::vector<std::string> faults; // format faults; empty for a clean file
};

LevelRead readLevelFile(std::string_view xml);

// The cell in front of a door or switch of this direction: where the hero
// stands to use it.
Cell frontOf(const Cell& door, int direction);

// "guard", "tracker" or "hunter"; "zombie" for a kind the game has not.
const char* zombieName(ZombieKind kind);

} // namespace replay
