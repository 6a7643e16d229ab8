// Keys to editor commands; the editor's start.
#include "EditorKeys.h"

#include "EditorReports.h"

#include "app/GameFace.h"
#include "authoring/FloorEditor.h"
#include "platform/PlatformCalls.h"
#include "widgets/TouchableSprite.h"

#include "engine/AudioEngine.h"
#include "engine/Stage.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>

namespace desktop {
namespace {

using Command = FloorEditor::Command;

// One line of the help text. The table is not what decides the keys: commandFor and toolFor do, so
// a changed key has to be changed in both places.
struct KeyRow {
    const char* keys;
    const char* does;
};

// What the keys below do, as --help and the README tell it.
const KeyRow kEditorKeys[] = {
    {"E", "edit the floor that is loaded (or the stored one) in the authors' editor"},
    {"Tab, Shift+Tab", "next, previous tool (or click the palette)"},
    {"1 to 9, 0", "wall, hole, dark tile, entrance, exit, lattice, wall switch, key, pass card, z-mine"},
    {"R", "turn the way new doors and zombies face"},
    {"+ and -", "countdown one second longer, shorter"},
    {"] and [", "countdown ten seconds longer, shorter"},
    {"T", "next tile set (a view only: not saved)"},
    {"Ctrl+S, F5", "save"},
    {"Ctrl+Z, Z", "undo"},
    {"Ctrl+Y, Y, Ctrl+Shift+Z", "redo"},
    {"V, F7", "can the floor be won, and how (the solver works beside the window; Escape cancels it)"},
    {"P, F6", "test play, and back to the editor"},
    {"Escape", "leave the editor (twice when edits are unsaved)"},
};

// Works on the key's symbol, so letters follow the keyboard layout. Modifiers matter only for Tab,
// S and Z; Ctrl+R turns just as R does. An empty result means the key has no command.
std::optional<Command> commandFor(const SDL_Keysym& key)
{
    const bool control = (key.mod & KMOD_CTRL) != 0;
    const bool shift = (key.mod & KMOD_SHIFT) != 0;
    switch (key.sym) {
    case SDLK_TAB: return shift ? Command::PreviousTool : Command::NextTool;
    case SDLK_r: return Command::Turn;
    // On a US layout plus is Shift with the equals key, and SDL still reports SDLK_EQUALS, so that
    // symbol has to count as plus.
    case SDLK_PLUS:
    case SDLK_EQUALS:
    case SDLK_KP_PLUS: return Command::TimeUp;
    case SDLK_MINUS:
    case SDLK_KP_MINUS: return Command::TimeDown;
    case SDLK_RIGHTBRACKET: return Command::TimeUpMore;
    case SDLK_LEFTBRACKET: return Command::TimeDownMore;
    case SDLK_t: return Command::NextTileSet;
    case SDLK_F5: return Command::Save;
    // The explicit optional gives both branches one type; a bare Command and nullopt have none in
    // common.
    case SDLK_s: return control ? std::optional(Command::Save) : std::nullopt;
    // Shift counts only together with Ctrl: Ctrl+Shift+Z redoes, while Shift+Z alone undoes.
    case SDLK_z: return control && shift ? Command::Redo : Command::Undo;
    case SDLK_y: return Command::Redo;
    case SDLK_v:
    case SDLK_F7: return Command::Solve;
    case SDLK_p:
    case SDLK_F6: return Command::TestPlay;
    case SDLK_ESCAPE: return Command::Leave;
    default: return std::nullopt;
    }
}

// The number keys choose the first ten tools.
std::optional<EditorTool> toolFor(SDL_Keycode key)
{
    // Relies on the tools being numbered from 0 in the order of the keys: 1 gives tool 0 and 9
    // gives tool 8. The symbol for 0 lies before that for 1, so the tenth tool needs its own line.
    if (key >= SDLK_1 && key <= SDLK_9) return static_cast<EditorTool>(key - SDLK_1);
    if (key == SDLK_0) return EditorTool::Mine;
    return std::nullopt;
}

bool menuReady(const LevelEditor& game)
{
    // The menu's arrival counts: the editor opens over it.
    const Screen screen = topScreen(&game);
    const bool menu = screen == Screen::Intro || screen == Screen::Arrival || screen == Screen::MainMenu;
    const TouchableSprite* play = menuPlayButton(game);
    return menu && !inputLocked(game) && play && play->isVisible();
}

} // namespace

std::string editorKeysText()
{
    std::string text;
    for (const KeyRow& row : kEditorKeys) {
        std::string left = std::string("  ") + row.keys;
        // Pads the key column to 26 characters, or to one space past a longer entry. The Ctrl+Y
        // row is 25 characters with its indent, so it just fits with a single space.
        left.resize(std::max<std::size_t>(left.size() + 1, 26), ' ');
        text += left + row.does + "\n";
    }
    return text;
}

void editorPointer(std::optional<engine::Vec2> viewPoint)
{
    if (FloorEditor* editor = FloorEditor::current()) editor->pointAt(viewPoint);
}

// Three cases: with no editor open only E is taken, and only while a game runs; during a test play
// only the test play key is; while editing every key is, including those that do nothing.
bool editorKey(const SDL_Keysym& key)
{
    FloorEditor* editor = FloorEditor::current();
    if (!editor) {
        LevelEditor* game = runningGame();
        if (key.sym != SDLK_e || !game) return false;
        // The floor being shown is used if it lies in 1 to lastFloor; otherwise the stored current
        // level is.
        const int shown = FloorState(*game).floor();
        const int floor = shown >= 1 && shown <= lastFloor ? shown : PlatformCalls::getCurLevel();
        FloorEditor::open(*game, floor);
        return true;
    }
    if (editor->isTestPlaying()) {
        const std::optional<Command> command = commandFor(key);
        // An empty optional also differs from TestPlay, so keys without a command go on to the
        // play keys. So does Escape, which leaves the editor only outside a test play.
        if (command != Command::TestPlay) return false;
        editor->carryOut(*command);
        return true;
    }
    if (const std::optional<EditorTool> tool = toolFor(key.sym)) editor->selectTool(*tool);
    else if (const std::optional<Command> command = commandFor(key)) editor->carryOut(*command);
    return true;
}

bool openEditorAtStart(int floor)
{
    engine::Stage& stage = engine::Stage::instance();
    engine::AudioEngine& audio = engine::AudioEngine::instance();
    // The start-up runs in a moment: its sounds would all come at once.
    audio.setEffectsVolume(0);
    const double step = 1.0 / 60;
    // Thirty seconds of virtual time, about 1800 ticks, run as fast as the machine allows. The
    // menu is tested before each tick, so no further tick passes once it is ready.
    for (double t = 0; t < 30; t += step) {
        if (LevelEditor* game = runningGame(); game && menuReady(*game)) {
            const bool opened = FloorEditor::open(*game, floor) != nullptr;
            // Done whether or not the floor opened; otherwise the effects would stay at the zero
            // volume set above.
            restoreSoundSwitch(*game);
            if (!opened) std::fprintf(stderr, "upstairs: floor %d could not be opened in the editor\n", floor);
            return opened;
        }
        stage.tick(step);
    }
    if (LevelEditor* game = runningGame()) restoreSoundSwitch(*game);
    std::fprintf(stderr, "upstairs: the main menu never came, so the editor did not open\n");
    return false;
}

void installEditorReports()
{
    FloorEditor::setChecks(planChecks);
    FloorEditor::setSolver(startFloorSolve);
}

} // namespace desktop
