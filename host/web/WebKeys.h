// The desktop program's keys on a desktop browser: the page's key presses
// become the keyboard's commands (window/Keyboard.h, shared with the
// desktop window), which act on the game as touches through the same
// touch dispatch as a finger, and clicks and touches hide its highlight
// and skip the main menu's arrival as a click does in the window. Keys held
// with Ctrl, Alt or Meta are the browser's (closing the tab, reloading) and
// never reach the game; nor can Escape close the page, which a window's
// second Escape would.
#pragma once

namespace web {

void listenToKeys();
// A finger or button went down; true when the press was used up (it
// skipped the arrival) and must not reach the game as a touch.
bool keysPointerDown();
// Once a frame, before drawing: places or hides the highlight.
void updateKeys();
// The keys' highlight frame shows round a button.
bool keysHighlightShown();

} // namespace web
