// What the game shows on top, read from the game scene's flags and nodes,
// and the buttons of that screen a keyboard may reach. The answer is only
// read, never stored: it is asked again for every key, so it can never be
// out of step with the game.
#pragma once

#include <vector>

class LevelEditor;
class TouchableSprite;

namespace desktop {

enum class Screen {
    Launch,         // the launch scene, before the game scene
    Arrival,        // the main menu's arrival (the floor-1 story first)
    MainMenu,
    About,
    Reset,
    WatchVideo,     // the free z-mines offer
    AvailableAfter, // extras are still closed
    Browser,        // the authors' level-file list
    Pause,
    FloorCard,      // the next floor's card with its PLAY
    GameOver,
    Tutorial,       // a tutorial window with its PLAY
    MineTutorial,   // floor 18's window that waits for a dropped z-mine
    Playing,        // the play field (the hero may also be dying or walking out)
};

Screen currentScreen(const LevelEditor* game);
const char* screenName(Screen screen);
// The play field takes swipes and taps on this screen.
bool hasPlayField(Screen screen);

struct ScreenButtons {
    // In reading order: top to bottom, then left to right. Only buttons
    // that would take a tap now (shown, opaque enough, enabled).
    std::vector<TouchableSprite*> buttons;
    // What Enter presses, and what the back key presses; either may be null
    // or missing from `buttons` while the screen fades in.
    TouchableSprite* main = nullptr;
    TouchableSprite* back = nullptr;
};

ScreenButtons buttonsOf(Screen screen, LevelEditor& game);

} // namespace desktop
