// The art's sprite-frame names for doors, pickups and characters, indexed by
// the object kinds that level files and sprite tags share.
#pragma once

#include "world/BuildingFacts.h"

#include <string>

// The hero's row of characterFrameNames.
inline constexpr int heroFrameRow = 3;

// [kind][direction]; the animated ones take the frame number as "%02d".
extern const char* const doorFrameNames[doorKinds][directions];
extern const char* const pickupFrameNames[pickupKinds];
// [zombie kind, or heroFrameRow][facing: 0 front, 1 side, 2 back, 3 side]
extern const char* const characterFrameNames[4][directions];

// A door's picture for an animation frame number: the animated names take
// the number, the others ignore it. Empty for a kind or direction out of range.
std::string doorFrameName(int kind, int direction, int frame);
