// Key names are KeyboardEvent.key's: "ArrowUp", "Enter", " ", "w", "W", ...
// A letter counts in either case, as SDL's key codes ignore Shift.
#include "WebKeys.h"

#include "window/Keyboard.h"

#include "app/GameFace.h"

#include <emscripten/html5.h>

#include <cctype>
#include <cstring>

namespace web {
namespace {

// Built on the first call and kept for the rest of the page, so key presses, pointer presses, the
// frame update and the highlight query all share one state.
desktop::Keyboard& keyboard()
{
    static desktop::Keyboard keys(false);
    return keys;
}

desktop::KeyCommand commandForKey(const char* key, bool shift)
{
    using desktop::KeyCommand;
    struct Name {
        const char* key;
        KeyCommand command;
    };
    static const Name names[] = {
        {"ArrowUp", KeyCommand::Up},       {"w", KeyCommand::Up},
        {"ArrowDown", KeyCommand::Down},   {"s", KeyCommand::Down},
        {"ArrowLeft", KeyCommand::Left},   {"a", KeyCommand::Left},
        {"ArrowRight", KeyCommand::Right}, {"d", KeyCommand::Right},
        {" ", KeyCommand::Tap},            {"Enter", KeyCommand::Confirm},
        {"PageUp", KeyCommand::PageUp},    {"PageDown", KeyCommand::PageDown},
        {"Escape", KeyCommand::Back},      {"F2", KeyCommand::LevelBrowser},
        {"l", KeyCommand::LevelBrowser},
    };
    // Tab is settled before the table because it is the one key whose command depends on Shift.
    if (std::strcmp(key, "Tab") == 0) return shift ? KeyCommand::Previous : KeyCommand::Next;
    char lowered[2] = {key[0], '\0'};
    // Only a one-byte key is lowered: "W" becomes "w" and finds Up, while "Enter" is compared as
    // it stands. The cast to unsigned char keeps tolower defined for bytes above 127.
    if (key[0] && !key[1]) lowered[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(key[0])));
    const char* name = key[0] && !key[1] ? lowered : key;
    for (const Name& entry : names)
        if (std::strcmp(entry.key, name) == 0) return entry.command;
    return KeyCommand::None;
}

EM_BOOL onKeyDown(int, const EmscriptenKeyboardEvent* event, void*)
{
    // Tested before the look-up, or Ctrl+W would count as "w" and move the hero. EM_FALSE leaves
    // the event to the browser.
    if (event->ctrlKey || event->altKey || event->metaKey) return EM_FALSE;
    // A held key repeats nothing, as in the window.
    const desktop::KeyCommand command = commandForKey(event->key, event->shiftKey);
    // A repeat carries out no command, but for a mapped key it is still reported as handled, so
    // holding ArrowDown does not scroll the page. This also comes before the arrival check, so a
    // held unmapped key skips nothing by repeating.
    if (event->repeat) return command != desktop::KeyCommand::None;
    if (command == desktop::KeyCommand::None) {
        // Any key at all skips the story, not only the mapped ones.
        if (!isArrival(topScreen(runningGame()))) return EM_FALSE;
        desktop::skipArrival();
        return EM_TRUE;
    }
    keyboard().carryOut(command);
    return EM_TRUE;
}

} // namespace

void listenToKeys()
{
    // Listening on the window takes key presses without the canvas having the focus.
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, onKeyDown);
}

bool keysPointerDown() { return keyboard().pointerDown(); }

void updateKeys() { keyboard().update(); }

bool keysHighlightShown() { return keyboard().highlighted() != nullptr; }

} // namespace web
