// The keyboard on the level browser: F2 and L open and close it (an empty
// one says so on screen), the arrows, Tab and Page Up/Down move the
// highlight over its names and the list follows it by a drag through the
// touch dispatch, as the mouse wheel's notches drag it; Enter taps the
// highlighted name.
#include "Keyboard.h"

#include "host/Notice.h"

#include "engine/Menu.h"
#include "engine/Stage.h"
#include "engine/TouchDispatcher.h"

#include <algorithm>
#include <vector>

namespace desktop {
namespace {

// The browser's names as a highlight may reach them: while the list shows.
std::vector<engine::MenuLabelItem*> browserItems()
{
    const LevelEditor* scene = runningGame();
    return scene ? levelBrowserNames(*scene) : std::vector<engine::MenuLabelItem*>{};
}

// How far the browser's list must move (world units, up positive) to bring
// the area into view, with half a name's room above and below.
float scrollToShow(const engine::Rect& area)
{
    const float room = kWheelStep / 2;
    const float top = engine::Stage::instance().getWinSize().height - room;
    if (area.origin.y + area.size.height > top) return top - (area.origin.y + area.size.height);
    if (area.origin.y < room) return room - area.origin.y;
    return 0;
}

const char* const kNoLevelFiles = "No level files to list: no Level_001.xml to Level_100.xml beside the game's pictures";

} // namespace

bool isBrowserName(const engine::Node* node)
{
    const std::vector<engine::MenuLabelItem*> items = browserItems();
    return node && std::find(items.begin(), items.end(), node) != items.end();
}

void Keyboard::toggleBrowser()
{
    LevelEditor* scene = runningGame();
    const bool wasShown = topScreen(scene) == Screen::LevelBrowser;
    toggleLevelBrowser(*scene);
    if (!wasShown && topScreen(scene) != Screen::LevelBrowser) desktophost::showNotice(kNoLevelFiles);
}

void Keyboard::moveInBrowser(int step)
{
    const std::vector<engine::MenuLabelItem*> items = browserItems();
    if (items.empty()) return;
    const auto n = static_cast<int>(items.size());
    int at = -1;
    if (shown_ && lastScreen_ == Screen::LevelBrowser)
        for (int i = 0; i < n; ++i)
            if (items[static_cast<std::size_t>(i)] == highlight_) at = i;
    // The first press lands on the first name in view.
    const float height = engine::Stage::instance().getWinSize().height;
    int next = 0;
    if (at >= 0) {
        next = std::clamp(at + step, 0, n - 1);
    } else {
        while (next < n - 1 && items[static_cast<std::size_t>(next)]->convertToWorldSpaceAR({}).y > height) ++next;
    }
    engine::MenuLabelItem* item = items[static_cast<std::size_t>(next)];
    setHighlight(item);
    lastScreen_ = Screen::LevelBrowser;
    shown_ = true;
    if (const float by = scrollToShow(touchArea(item)); by != 0) {
        const engine::Vec2 centre = playFieldPoint();
        sendDrag(engine::Stage::instance().touches(), centre, {0, -by});
    }
    update();
}

bool Keyboard::browserKey(KeyCommand command)
{
    // A page is the names that fit the window, less one to keep the place.
    const int page = std::max(1, static_cast<int>(engine::Stage::instance().getWinSize().height / kWheelStep) - 1);
    switch (command) {
    case KeyCommand::Up:
    case KeyCommand::Left:
    case KeyCommand::Previous: moveInBrowser(-1); return true;
    case KeyCommand::Down:
    case KeyCommand::Right:
    case KeyCommand::Next: moveInBrowser(1); return true;
    case KeyCommand::PageUp: moveInBrowser(-page); return true;
    case KeyCommand::PageDown: moveInBrowser(page); return true;
    case KeyCommand::Tap:
    case KeyCommand::Confirm:
        if (const engine::Node* item = highlighted(); item && reachable(Screen::LevelBrowser, item))
            pressNode(item);
        else
            moveInBrowser(0);
        return true;
    default: return false;
    }
}

void Keyboard::wheel(int notches)
{
    if (notches == 0 || topScreen(runningGame()) != Screen::LevelBrowser) return;
    sendDrag(engine::Stage::instance().touches(), playFieldPoint(), {0, kWheelStep * static_cast<float>(notches)});
}

} // namespace desktop
