// The desktop's keys. Steering and taps are made into touches and sent
// through the engine's touch dispatch, so they reach the game exactly as a
// finger's would; Escape is the phone's back key.
//
//   arrows, W A S D   swipe up, left, down, right
//   space             tap (drops a z-mine)
//   Escape            back: quits from the main menu, pauses during play
//   F2, L             opens or closes the level-file browser
#pragma once

#include "engine/Geometry.h"

#include <SDL_keycode.h>

namespace engine {
class TouchDispatcher;
}

namespace desktop {

enum class KeyCommand { None, Up, Down, Left, Right, Tap, Back, LevelBrowser };

KeyCommand commandForKey(SDL_Keycode key);

// Carries the command out on the running game. Returns true when the
// program should quit.
bool carryOut(KeyCommand command);

// The touch id the keys use; the mouse and fingers have others.
inline constexpr int kKeyTouch = 100;
// How far a key's swipe goes, in design units.
inline constexpr float kSwipeLength = 60;

// In view coordinates (design units, y down): a point of the play field,
// below the HUD band at the top.
engine::Vec2 playFieldPoint();
// Begin at `from`, one move `kSwipeLength` units along `direction` (view
// coordinates: y grows downwards), end there.
void sendSwipe(engine::TouchDispatcher& touches, engine::Vec2 from, engine::Vec2 direction);
// Begin and end at the same point.
void sendTap(engine::TouchDispatcher& touches, engine::Vec2 at);

} // namespace desktop
