// The game's face for its hosts, tools and tests: which screen is on top,
// the buttons a key or a test may press there, the hero, and the floor's
// state as a tool reads it. Hosts and tools read the game through this
// header instead of the scene's fields, so a change inside the scene stays
// inside the game.
//
// Every answer is worked out from the game at the moment of asking and
// never stored outside it: a host asks again for every key or frame, so it
// can never be out of step with the game. The pointers handed out belong to
// the scene graph and stay valid while the game scene lives.
#pragma once

#include "world/BuildingFacts.h"

#include <vector>

class LevelEditor;
class TouchableSprite;

namespace engine {
class MenuLabelItem;
}

// The screen on top, as the player sees it. Windows count as open from the
// first moment of their fade in, so a key never reaches what lies under a
// window that is about to show.
enum class Screen {
    Launch,         // the launch scene, before the game scene
    Intro,          // the floor-1 story before the main menu
    Arrival,        // the main menu flying in, not yet taking taps
    MainMenu,
    About,
    Reset,
    Extras,         // the extras window with its free z-mines
    WatchVideo,     // the free z-mines offer
    AvailableAfter, // extras are still closed
    LevelBrowser,   // the authors' level-file list
    Editor,         // the authors' floor editor (not its test play)
    Pause,
    FloorCard,      // a floor's card with its PLAY, before it and after the last one was won
    GameOver,
    Tutorial,       // a tutorial window with its PLAY
    MineTutorial,   // the window that waits for a dropped z-mine
    Playing,        // the play field (the hero may also be dying or walking out)
    Ending,         // floor 100's closing pictures
};

// The game scene, or null while the launch scene shows.
LevelEditor* runningGame();

Screen topScreen(const LevelEditor* game);
// As `--status` prints it: "main menu", "floor card", ...
const char* screenName(Screen screen);
// The play field takes swipes and taps on this screen.
bool hasPlayField(Screen screen);
// The main menu's arrival, the story before it included: a show a player
// may skip with any key or press.
bool isArrival(Screen screen);

struct ScreenButtons {
    // In reading order: top to bottom, then left to right. Only buttons
    // that would take a tap now (shown, fully faded in, enabled).
    std::vector<TouchableSprite*> buttons;
    // What Enter presses, and what the back key presses; either may be null
    // or missing from `buttons` while the screen fades in.
    TouchableSprite* main = nullptr;
    TouchableSprite* back = nullptr;
};

ScreenButtons buttonsOf(Screen screen, LevelEditor& game);
// The buttons of the screen on top.
ScreenButtons topButtons(LevelEditor& game);

// The main menu's PLAY, kept by the menu when it is built.
TouchableSprite* menuPlayButton(const LevelEditor& game);
// The floor card's PLAY and the tutorial window's PLAY.
TouchableSprite* floorCardPlayButton(const LevelEditor& game);
TouchableSprite* tutorialPlayButton(const LevelEditor& game);
// The button takes a tap now: in the running scene, shown all the way up,
// its arrival over and enabled.
bool takesTapNow(const TouchableSprite* button);

// The game locks its input while a window or screen animates.
bool inputLocked(const LevelEditor& game);
// Play has begun on the floor: the edit view is off and the hero's and the
// zombies' chains were started. It stays so through a pause or a window, and
// after the floor ends until the next one is loaded.
bool playUnderway(const LevelEditor& game);
// The main menu is the screen below any window: its arrival, the menu, a
// window over it.
bool onMainMenu(const LevelEditor& game);
// A tutorial window shows (the z-mine window included), or the z-mine window.
bool tutorialWindowShowing(const LevelEditor& game);
bool mineWindowShowing(const LevelEditor& game);
// A window (the pause among them) holds the hero's and the zombies' chains.
bool windowOverPlay(const LevelEditor& game);
// The play field would take a swipe now and steer the hero with it.
bool playTakesSwipes(const LevelEditor& game);

// ---------------------------------------------------------------------------
// What a host asks of the game besides touches.
// ---------------------------------------------------------------------------
// The host lost its focus or was hidden: play pauses as its pause button
// would pause it; nothing happens on any other screen.
void pauseForHost(LevelEditor& game);
// The authors' level-file browser opens, or closes when it shows.
void toggleLevelBrowser(LevelEditor& game);
// The browser's names, top to bottom, while it shows; none otherwise. A
// name is chosen by a tap on it, as any button is pressed.
std::vector<engine::MenuLabelItem*> levelBrowserNames(const LevelEditor& game);
// The effects' volume follows the stored sound switch again, after a host
// silenced the effects for a stretch played through at once.
void restoreSoundSwitch(LevelEditor& game);

// ---------------------------------------------------------------------------
// The hero.
// ---------------------------------------------------------------------------
struct HeroState {
    // The cell he stands on or walks into; off the grid while he walks out
    // through the exit door.
    int col = 0, row = 0;
    // His heading (rows grow up the screen); (0, 0) before his first step.
    int dirX = 0, dirY = 0;
    // 0 front (down the screen), 1 side facing left, 2 back, 3 side facing right.
    int facing = 0;
    bool caught = false;
    bool inDark = false;
    // His sprite stands on a floor, at (x, y) in the game layer's units.
    bool shown = false;
    float x = 0, y = 0;
};

HeroState heroState(const LevelEditor& game);

// ---------------------------------------------------------------------------
// The floor as a tool reads it: cheap questions on the running floor, asked
// in a solver's inner loop, so nothing here copies the floor.
// ---------------------------------------------------------------------------
struct ZombieState {
    int col = 0, row = 0;
    int kind = zombieGuard;
    // Seconds per frame of its walk: a step is eight frames.
    float frameSeconds = 0;
};

class FloorState {
public:
    explicit FloorState(const LevelEditor& game) : game_(game) {}

    int floor() const;
    // Owned z-mines, as stored between floors.
    int minesOwned() const;
    // Seconds left on the exit's countdown (0: none or run out).
    int timeLeft() const;
    int keysCarried() const;
    // Owned and picked up on this floor.
    int minesHeld() const;
    // The exit still waits for the pass card.
    bool passCardPending() const;
    // The pass card's cell, or -1.
    int passCardCell() const;

    int exitCol() const;
    int exitRow() const;
    // Where the hero stands to use the wall switch; (-1, -1) without one.
    int switchStandCol() const;
    int switchStandRow() const;

    // Cells are indices 0..gridCells-1 (cellIndex); outside that, false.
    bool wallAt(int cell) const;
    bool holeAt(int cell) const;
    // A dark tile lies on the cell, lit or not.
    bool darkAt(int cell) const;
    // A key, pass card, z-mine or respawn point still lies on the cell.
    bool pickupAt(int cell) const;
    // The door on the cell (doorExit .. doorSwitch), or -1.
    int doorAt(int cell) const;
    // A lattice door on the cell stands closed.
    bool latticeClosedAt(int cell) const;
    // The wall switch was thrown, or the floor has no darkness.
    bool lightsOn() const;

    // The floor's cells with keys, z-mines, lattice doors and dark tiles,
    // in the order of the level file.
    const std::vector<int>& keyCells() const;
    const std::vector<int>& mineCells() const;
    const std::vector<int>& latticeCells() const;
    const std::vector<int>& darkCells() const;

    int zombieCount() const;
    ZombieState zombie(int index) const;
    // Cells new zombies come from while play goes on.
    int respawnPointCount() const;

private:
    const LevelEditor& game_;
};

// ---------------------------------------------------------------------------
// For the building's tools, which try a floor without one of its elements:
// each takes one thing off the running floor as if the file had not held it.
// ---------------------------------------------------------------------------
// The key or z-mine on the cell is gone.
void takeAwayPickup(LevelEditor& game, int cell);
// The wall switch can no longer be reached.
void takeAwaySwitch(LevelEditor& game);
// Every hole is floor: the hero and the zombies walk over it.
void takeAwayHoles(LevelEditor& game);
// No zombie comes from the respawn points any more; their markers go.
void takeAwayRespawnPoints(LevelEditor& game);
// The exit's countdown is over: the exit opens as if the floor had no clock.
void takeAwayClock(LevelEditor& game);
