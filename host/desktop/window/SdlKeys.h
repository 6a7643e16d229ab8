// The window's keys as the keyboard's commands (Keyboard.h): SDL's key
// codes, the only part of the keys that knows SDL.
#pragma once

#include "Keyboard.h"

#include <SDL_keycode.h>

namespace desktop {

KeyCommand commandForKey(SDL_Keycode key, bool shift = false);

} // namespace desktop
