// The desktop's keys for the authors' editor, and its start from the
// command line. Keys reach the editor before the play keys do; while the
// editor shows it takes every key, so no key of play turns into a touch on
// the field under the author's hands.
//
//   E                 edit the floor that is loaded (or the stored one)
//   in the editor:
//   Tab, Shift+Tab    next, previous tool (or click the palette)
//   1 .. 9, 0         wall, hole, dark tile, entrance, exit, lattice,
//                     wall switch, key, pass card, z-mine
//   R                 turn: the direction of new doors and zombies
//   + / -             countdown one second longer / shorter
//   ] / [             ten seconds longer / shorter
//   T                 next tile set (a view: not saved)
//   Ctrl+S, F5        save
//   Ctrl+Z, Z         undo; Ctrl+Y, Y, Ctrl+Shift+Z redo
//   V, F7             solve: can the floor be won, and how
//   P, F6             test play, and back to the editor
//   Escape            leave the editor (twice when edits are unsaved)
#pragma once

#include <SDL_keyboard.h>

namespace desktop {

// True when the key went to the editor (or opened it).
bool editorKey(const SDL_Keysym& key);

// Plays the start-up on the virtual clock until the main menu is ready,
// then opens floor n in the editor. False, with a message on stderr, when
// it did not open.
bool openEditorAtStart(int floor);

// The building's checks and the solver, from the floor tools, for the editor.
void installEditorReports();

} // namespace desktop
