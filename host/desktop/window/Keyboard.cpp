// Keys to touches and to the back key's answer.
#include "Keyboard.h"

#include "app/LevelEditor.h"

#include "engine/Stage.h"
#include "engine/TouchDispatcher.h"

namespace desktop {

KeyCommand commandForKey(SDL_Keycode key)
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
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return KeyCommand::Back;
    case SDLK_F2:
    case SDLK_l: return KeyCommand::LevelBrowser;
    default: return KeyCommand::None;
    }
}

engine::Vec2 playFieldPoint()
{
    const engine::Size win = engine::Stage::instance().getWinSize();
    return {win.width / 2, win.height / 2};
}

void sendSwipe(engine::TouchDispatcher& touches, engine::Vec2 from, engine::Vec2 direction)
{
    const engine::Vec2 to = from + direction * kSwipeLength;
    touches.touchBegan(kKeyTouch, from);
    touches.touchMoved(kKeyTouch, to);
    touches.touchEnded(kKeyTouch, to);
}

void sendTap(engine::TouchDispatcher& touches, engine::Vec2 at)
{
    touches.touchBegan(kKeyTouch, at);
    touches.touchEnded(kKeyTouch, at);
}

bool carryOut(KeyCommand command)
{
    engine::TouchDispatcher& touches = engine::Stage::instance().touches();
    switch (command) {
    case KeyCommand::Up: sendSwipe(touches, playFieldPoint(), {0, -1}); break;
    case KeyCommand::Down: sendSwipe(touches, playFieldPoint(), {0, 1}); break;
    case KeyCommand::Left: sendSwipe(touches, playFieldPoint(), {-1, 0}); break;
    case KeyCommand::Right: sendSwipe(touches, playFieldPoint(), {1, 0}); break;
    case KeyCommand::Tap: sendTap(touches, playFieldPoint()); break;
    case KeyCommand::Back: {
        // As the phone's host does: the game says whether the main menu
        // (or a window) shows; from the main menu the back key leaves.
        LevelEditor* game = LevelEditor::getInstance();
        if (!game) break;
        if (LevelEditor::backButtonPressed() && game->inMainMenu) return true;
        if (!game->inMainMenu && !game->windowOpen) game->pausePressed();
        break;
    }
    case KeyCommand::LevelBrowser:
        if (LevelEditor* game = LevelEditor::getInstance()) game->loadPressed();
        break;
    case KeyCommand::None: break;
    }
    return false;
}

} // namespace desktop
