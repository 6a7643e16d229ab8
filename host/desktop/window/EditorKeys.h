// The desktop's keys for the authors' editor, and its start from the
// command line. Keys reach the editor before the play keys do; while the
// editor shows it takes every key, so no key of play turns into a touch on
// the field under the author's hands. The keys' table is in EditorKeys.cpp,
// and --help prints it.
#pragma once

#include "engine/Geometry.h"

#include <SDL_keyboard.h>

#include <optional>

#include <string>

namespace desktop {

// One line per key, for --help.
std::string editorKeysText();

// The mouse stands at this view point (design units, y down), or left the
// window: an open editor tells the cell under it.
void editorPointer(std::optional<engine::Vec2> viewPoint);

// True when the key went to the editor (or opened it).
bool editorKey(const SDL_Keysym& key);

// Plays the start-up on the virtual clock until the main menu is ready,
// then opens floor n in the editor. False, with a message on stderr, when
// it did not open.
bool openEditorAtStart(int floor);

// The building's checks and the solver, from the floor tools, for the editor.
void installEditorReports();

} // namespace desktop
