// Reading the top screen. Windows stand above the menus and the floor in
// the order of their z-orders, so they are asked first; a window counts as
// open from the first moment of its fade in, so a key never reaches what
// lies under a window that is about to show.
#include "Screens.h"

#include "app/LevelEditor.h"
#include "ui/Windows.h"
#include "widgets/SlidingLayer.h"
#include "widgets/TouchableSprite.h"

#include "engine/Node.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace desktop {
namespace {

bool showing(const engine::Node* node)
{
    return node && node->isShown() && node->getOpacity() > 0;
}

// Shown all the way up to the scene: a hidden parent hides its buttons.
bool shownInScene(const engine::Node* node)
{
    for (; node; node = node->getParent())
        if (!node->isShown()) return false;
    return true;
}

TouchableSprite* menuPlayButton(const LevelEditor& game)
{
    if (!game.mainMenu) return nullptr;
    for (engine::Node* child : game.mainMenu->getChildren())
        if (auto* button = dynamic_cast<TouchableSprite*>(child);
            button && std::strcmp(button->getNormalTextureName(), "main_play_text.png") == 0)
            return button;
    return nullptr;
}

// The n-th hot-spot of a window image, in the order the window was built.
TouchableSprite* hotSpot(engine::Node* image, int n)
{
    if (!image) return nullptr;
    for (engine::Node* child : image->getChildren())
        if (child->getTag() == hotSpotTag && n-- == 0) return dynamic_cast<TouchableSprite*>(child);
    return nullptr;
}

bool responds(const TouchableSprite* button)
{
    return button && button->isRunning() && button->hasEndedAction() && button->takesTouches() &&
           shownInScene(button);
}

void collect(engine::Node* node, std::vector<TouchableSprite*>& out)
{
    if (!node) return;
    if (auto* button = dynamic_cast<TouchableSprite*>(node); responds(button)) out.push_back(button);
    for (engine::Node* child : node->getChildren()) collect(child, out);
}

} // namespace

Screen currentScreen(const LevelEditor* game)
{
    if (!game) return Screen::Launch;
    if (game->fileListLayer && game->fileListLayer->isShown()) return Screen::Browser;
    if (showing(game->watchVideoWindow)) return Screen::WatchVideo;
    if (showing(game->availableAfterWindow)) return Screen::AvailableAfter;
    if (game->resetWindow && showing(windowImage(game->resetWindow))) return Screen::Reset;
    if (game->aboutWindow && showing(windowImage(game->aboutWindow))) return Screen::About;
    if (game->pauseWindow) {
        // The pause opens with a fade that has not yet moved in the frame of the press.
        const engine::Node* image = windowImage(game->pauseWindow);
        if (showing(image) || (game->windowOpen && !game->inMainMenu && image && image->isShown() &&
                               image->getNumberOfRunningActions() > 0))
            return Screen::Pause;
    }
    if (game->inMainMenu) {
        // The arrival has the lock clear while the menu is still transparent;
        // the way back from a floor holds the lock during its fade.
        const TouchableSprite* play = menuPlayButton(*game);
        if (play && play->getOpacity() < 255 && !game->inputBlocked) return Screen::Arrival;
        return Screen::MainMenu;
    }
    if (game->tutorialShowing) return game->mineTutorialShowing ? Screen::MineTutorial : Screen::Tutorial;
    if (game->playLocked && showing(game->gameOverBackground)) return Screen::GameOver;
    if (game->playLocked && showing(game->nextFloorBackground)) return Screen::FloorCard;
    return Screen::Playing;
}

const char* screenName(Screen screen)
{
    switch (screen) {
    case Screen::Launch: return "launch";
    case Screen::Arrival: return "arrival";
    case Screen::MainMenu: return "main menu";
    case Screen::About: return "about";
    case Screen::Reset: return "reset";
    case Screen::WatchVideo: return "watch video";
    case Screen::AvailableAfter: return "available after";
    case Screen::Browser: return "level browser";
    case Screen::Pause: return "pause";
    case Screen::FloorCard: return "floor card";
    case Screen::GameOver: return "game over";
    case Screen::Tutorial: return "tutorial";
    case Screen::MineTutorial: return "mine tutorial";
    case Screen::Playing: return "playing";
    }
    return "unknown";
}

bool hasPlayField(Screen screen)
{
    return screen == Screen::Playing || screen == Screen::MineTutorial;
}

ScreenButtons buttonsOf(Screen screen, LevelEditor& game)
{
    ScreenButtons result;
    switch (screen) {
    case Screen::MainMenu:
        collect(game.mainMenu, result.buttons);
        result.main = menuPlayButton(game);
        break;
    case Screen::About:
        collect(game.aboutWindow, result.buttons);
        result.main = result.back = hotSpot(windowImage(game.aboutWindow), 0);
        break;
    case Screen::Reset:
        collect(game.resetWindow, result.buttons);
        result.main = hotSpot(windowImage(game.resetWindow), 0);
        result.back = hotSpot(windowImage(game.resetWindow), 1);
        break;
    case Screen::WatchVideo:
        collect(game.watchVideoWindow, result.buttons);
        result.back = hotSpot(game.watchVideoWindow, 0);
        result.main = hotSpot(game.watchVideoWindow, 1);
        break;
    case Screen::AvailableAfter:
        collect(game.availableAfterWindow, result.buttons);
        result.main = result.back = hotSpot(game.availableAfterWindow, 0);
        break;
    case Screen::Pause:
        collect(game.pauseWindow, result.buttons);
        result.main = result.back = hotSpot(windowImage(game.pauseWindow), 0);
        break;
    case Screen::FloorCard:
    case Screen::GameOver:
        for (TouchableSprite* button : {game.playButton, game.restartButton, game.menuButton})
            if (responds(button)) result.buttons.push_back(button);
        result.main = screen == Screen::FloorCard ? game.playButton : game.restartButton;
        result.back = game.menuButton;
        break;
    case Screen::Tutorial:
        if (responds(game.tutorialPlayButton)) result.buttons.push_back(game.tutorialPlayButton);
        result.main = game.tutorialPlayButton;
        break;
    case Screen::Launch:
    case Screen::Arrival:
    case Screen::Browser:
    case Screen::MineTutorial:
    case Screen::Playing: break;
    }
    std::stable_sort(result.buttons.begin(), result.buttons.end(), [](TouchableSprite* a, TouchableSprite* b) {
        const engine::Vec2 pa = a->convertToWorldSpaceAR({});
        const engine::Vec2 pb = b->convertToWorldSpaceAR({});
        // Rows a few units apart are one row.
        if (std::abs(pa.y - pb.y) > 8) return pa.y > pb.y;
        return pa.x < pb.x;
    });
    return result;
}

} // namespace desktop
