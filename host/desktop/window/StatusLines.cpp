// The status lines, read from the game each frame and never stored beyond
// what tells a change.
#include "StatusLines.h"

#include "Keyboard.h"

#include "authoring/FloorEditor.h"

#include "engine/Menu.h"
#include "engine/Stage.h"

#include <cstdio>
#include <vector>

namespace desktop {
namespace {

// The sideways direction is tested first, so a heading with both parts set reads as left or right.
// Positive y is up.
const char* heading(int x, int y)
{
    if (x > 0) return "right";
    if (x < 0) return "left";
    if (y > 0) return "up";
    if (y < 0) return "down";
    return "nowhere";
}

} // namespace

// Flushed at once because stdout is block-buffered when it goes to a pipe, and a waiting script
// would see the line late.
void StatusLines::say(const std::string& line)
{
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

// Without a game the floor counts as 0, which differs from the initial -1, so the first call
// prints the screen even if it is still Launch.
void StatusLines::update(const Keyboard& keys)
{
    const LevelEditor* game = runningGame();
    const Screen screen = topScreen(game);
    const int floor = game ? FloorState(*game).floor() : 0;
    if (screen != screen_ || floor != floor_) {
        screen_ = screen;
        floor_ = floor;
        say(std::string("screen: ") + screenName(screen) + ", floor " + std::to_string(floor));
    }
    if (game && screen == Screen::LevelBrowser) {
        browser(*game, keys);
    } else {
        // Forgotten away from the browser, so that coming back reports the view and highlight
        // again even if they are the same.
        browserView_.clear();
        highlight_.clear();
    }
    editor();
    if (!game || screen != Screen::Playing) return;
    const HeroState hero = heroState(*game);
    // Only a turn prints a line; the cell is given with it, but walking on in the same direction
    // says nothing.
    if (hero.dirX != dirX_ || hero.dirY != dirY_) {
        dirX_ = hero.dirX;
        dirY_ = hero.dirY;
        say(std::string("hero: heading ") + heading(dirX_, dirY_) + " at (" + std::to_string(hero.col) + ", " +
            std::to_string(hero.row) + ")");
    }
}

// Prints only when solving starts or ends. If the editor is gone or has no solution by then, the
// end passes silently.
void StatusLines::editor()
{
    const FloorEditor* editor = FloorEditor::current();
    const bool solving = editor && editor->isSolving();
    if (solving == solving_) return;
    solving_ = solving;
    if (solving) say("editor: solving");
    else if (editor && !editor->solution().empty()) say("editor: " + editor->solution().front());
}

void StatusLines::browser(const LevelEditor& game, const Keyboard& keys)
{
    const std::vector<engine::MenuLabelItem*> items = levelBrowserNames(game);
    const float y = items.empty() ? 0 : items.front()->convertToWorldSpaceAR({}).y;
    // The list stands still when its first name has the same height as in the last call; until
    // then the view line is held back, so scrolling does not print every frame.
    const bool still = y == lastY_;
    lastY_ = y;
    std::string first, last;
    const float height = engine::Stage::instance().getWinSize().height;
    for (const engine::MenuLabelItem* item : items) {
        const engine::Vec2 centre = item->convertToWorldSpaceAR({});
        // A name counts as in view when its centre is, even if an edge of it is cut off.
        if (centre.y < 0 || centre.y > height) continue;
        if (first.empty()) first = item->getLabel()->getString();
        last = item->getLabel()->getString();
    }
    const std::string view = std::to_string(items.size()) + " level files, " +
                             (first.empty() ? "none in view" : first + " to " + last + " in view");
    if (still && view != browserView_) {
        browserView_ = view;
        say("browser: " + view);
    }
    // With no highlight, or one on another kind of item, the cast gives null and the name is
    // empty. That is stored but not printed, so returning to the same name reports it again.
    const auto* item = dynamic_cast<const engine::MenuLabelItem*>(keys.highlighted());
    const std::string chosen = item ? item->getLabel()->getString() : "";
    if (chosen != highlight_) {
        highlight_ = chosen;
        if (!chosen.empty()) say("browser: highlight on " + chosen);
    }
}

} // namespace desktop
