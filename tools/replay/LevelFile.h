// A level file read the way the game reads it (top-level elements, the first
// of each name, groups whose children are one object each), with every
// departure from the format noted as a fault instead of silently read as 0.
#pragma once

#include "Route.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace replay {

enum class DoorKind { Exit = 0, Entrance = 1, Lattice = 2, Switch = 3 };
enum class PickupKind { Key = 0, PassCard = 1, Mine = 2, Respawn = 3 };
enum class ZombieKind { Guard = 0, Tracker = 1, Hunter = 2 };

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

} // namespace replay
