// The art's sprite-frame names for doors, pickups and characters, indexed by
// the object kinds that level files and sprite tags share.
#pragma once

// Door kinds and pickup kinds, as in level files.
enum DoorKind { doorExit = 0, doorEntrance = 1, doorLattice = 2, doorSwitch = 3 };
enum PickupKind { pickupKey = 0, pickupPassCard = 1, pickupMine = 2, pickupRespawn = 3 };
enum ZombieKind { zombieGuard = 0, zombieTracker = 1, zombieHunter = 2 };
inline constexpr int doorKinds = 4;
inline constexpr int pickupKinds = 4;
inline constexpr int zombieKinds = 3;
inline constexpr int directions = 4;
// The hero's row of characterFrameNames.
inline constexpr int heroFrameRow = 3;

// [kind][direction]; the animated ones take the frame number as "%02d".
extern const char* const doorFrameNames[doorKinds][directions];
extern const char* const pickupFrameNames[pickupKinds];
// [zombie kind, or heroFrameRow][facing: 0 front, 1 side, 2 back, 3 side]
extern const char* const characterFrameNames[4][directions];
