// The table of Keyboard.cpp's kKeys, in SDL's key codes.
#include "SdlKeys.h"

namespace desktop {

// The letters are key codes, not key positions, so w, a, s and d follow the keyboard's layout.
// Shift counts for Tab alone, where it turns Next into Previous: Shift with w is still Up. A key
// outside the table gives None.
KeyCommand commandForKey(SDL_Keycode key, bool shift)
{
    switch (key) {
    case SDLK_UP:
    case SDLK_w: return KeyCommand::Up;
    case SDLK_DOWN:
    case SDLK_s: return KeyCommand::Down;
    case SDLK_LEFT:
    case SDLK_a: return KeyCommand::Left;
    case SDLK_RIGHT:
    case SDLK_d: return KeyCommand::Right;
    case SDLK_SPACE: return KeyCommand::Tap;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return KeyCommand::Confirm;
    case SDLK_TAB: return shift ? KeyCommand::Previous : KeyCommand::Next;
    case SDLK_PAGEUP: return KeyCommand::PageUp;
    case SDLK_PAGEDOWN: return KeyCommand::PageDown;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return KeyCommand::Back;
    case SDLK_F2:
    case SDLK_l: return KeyCommand::LevelBrowser;
    default: return KeyCommand::None;
    }
}

} // namespace desktop
