// Keys to touches, by the screen on top. Buttons are pressed by a tap at
// their centre through the touch dispatch, never by calling their handlers,
// so a button that is fading, locked or covered answers a key as it would
// answer a finger.
#include "Keyboard.h"

#include "host/Notice.h"

#include "widgets/TouchableSprite.h"

#include "engine/Finger.h"
#include "engine/Menu.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Stage.h"
#include "engine/TouchDispatcher.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace desktop {
namespace {

// One line of the key help: the left column and what stands beside it. The rows are text for
// keysText alone; what a key does is decided in carryOut, so a change there needs its row changed
// by hand.
struct KeyRow {
    const char* keys;
    const char* does;
};

const KeyRow kKeys[] = {
    {"arrows, W A S D", "in play: swipe up, left, down, right (steers the hero); elsewhere: move the highlight; "
                        "pressed as a window's PLAY or RESUME closes: kept until play takes it"},
    {"Tab, Shift+Tab", "move the highlight between the buttons of the screen"},
    {"Enter", "press the highlighted button, else the screen's main one (PLAY, RESUME, RESTART)"},
    {"space", "in play: tap (drops a z-mine); elsewhere: as Enter"},
    {"Escape", "back: closes a window, resumes from pause, skips the story, pauses play; "
               "twice on the main menu: quit"},
    {"F2, L", "opens or closes the level-file browser (play pauses under it); in it, the arrows, Tab, "
              "Page Up and Page Down move the highlight, the mouse wheel or a drag scroll, Enter or a click chooses"},
    {"any key, click", "skips the story and the menu's arrival"},
    {"E", "opens the loaded floor in the authors' editor (its keys below)"},
};

// Padding and bar width add up: the frame's outer edge lies 4 + 4 = 8 units outside the button's
// area on every side.
constexpr float kFrameWidth = 4;
constexpr float kFramePadding = 4;
constexpr int kFrameZOrder = (1 << 30) - 1;
const engine::Color3 kFrameColour{255, 220, 0};

} // namespace

engine::Rect touchArea(const engine::Node* node)
{
    // Measured from the anchor point: a button's touch rectangle, any other
    // node's content size centred on it.
    const engine::Size size = node->getContentSize();
    // Starts as a box centred on the anchor point. For a 100 by 40 node that is (-50, -20, 100,
    // 40).
    engine::Rect area(-size.width / 2, -size.height / 2, size.width, size.height);
    if (const auto* button = dynamic_cast<const TouchableSprite*>(node)) area = button->rect();
    const engine::Vec2 anchor = node->getAnchorPoint();
    // The transform below counts from the node's corner, not from its anchor, so the area is
    // shifted first. With the anchor at (0.5, 0.5), the 100 by 40 box moves by (50, 20) to (0, 0,
    // 100, 40).
    area.origin += engine::Vec2(anchor.x * size.width, anchor.y * size.height);
    return node->getNodeToWorldTransform().bounds(area);
}

namespace {

// The bars start as 1 by 1 layers and get their real size from placeFrame. The retain is the
// Keyboard's own reference: it keeps the frame alive while it hangs in no scene, and the
// destructor gives it back.
engine::Node* makeFrame()
{
    engine::Node* frame = engine::Node::create();
    for (int i = 0; i < 4; ++i) frame->addChild(engine::ColorLayer::create(kFrameColour, 255, {1, 1}));
    frame->retain();
    return frame;
}

// The four bars of the frame around `area`.
void placeFrame(engine::Node& frame, const engine::Rect& area)
{
    // An area at (100, 200) of 80 by 40 gives l = 92, b = 192, w = 96 and h = 56. The top bar then
    // starts at y = 244, which is the area's top edge at 240 plus the padding.
    const float l = area.origin.x - kFramePadding - kFrameWidth;
    const float b = area.origin.y - kFramePadding - kFrameWidth;
    const float w = area.size.width + 2 * (kFramePadding + kFrameWidth);
    const float h = area.size.height + 2 * (kFramePadding + kFrameWidth);
    const std::array<engine::Rect, 4> bars{engine::Rect(l, b, w, kFrameWidth),
                                           engine::Rect(l, b + h - kFrameWidth, w, kFrameWidth),
                                           engine::Rect(l, b, kFrameWidth, h),
                                           engine::Rect(l + w - kFrameWidth, b, kFrameWidth, h)};
    std::size_t i = 0;
    // Children and rectangles are paired by index, so the frame must hold exactly the four bars
    // makeFrame adds.
    for (engine::Node* bar : frame.getChildren()) {
        bar->setPosition(bars[i].origin);
        bar->setContentSize(bars[i].size);
        ++i;
    }
}

// Compares addresses and does not look into the node; null counts as absent, so a screen without a
// main or back button needs no check of its own.
bool contains(const std::vector<TouchableSprite*>& buttons, const engine::Node* node)
{
    return node && std::find(buttons.begin(), buttons.end(), node) != buttons.end();
}

} // namespace

bool reachable(Screen screen, const engine::Node* node)
{
    if (!node) return false;
    // The names in the browser are not among the buttons of buttonsOf, so they have a test of
    // their own, made before a running game is asked for.
    if (screen == Screen::LevelBrowser) return isBrowserName(node);
    LevelEditor* scene = runningGame();
    return scene && contains(buttonsOf(screen, *scene).buttons, node);
}

namespace {

// The button, or the window image it lies on, is fading.
bool fading(const engine::Node* node)
{
    // Looks at the node and its parent, no higher, because a window may run its fade on the image
    // instead of on the button.
    for (int depth = 0; node && depth < 2; node = node->getParent(), ++depth)
        if (node->getNumberOfRunningActions() > 0) return true;
    return false;
}

// The screen is on its way to play: the tutorial or pause window while it
// fades or the game holds its lock (its PLAY or RESUME was pressed and it
// is closing), or a floor whose play is still locked.
bool onTheWayToPlay(Screen screen, LevelEditor& scene)
{
    switch (screen) {
    case Screen::Tutorial:
    case Screen::Pause: return inputLocked(scene) || fading(buttonsOf(screen, scene).main);
    case Screen::Playing: return !playTakesSwipes(scene);
    default: return false;
    }
}

} // namespace

std::string keysText()
{
    std::string text;
    for (const KeyRow& row : kKeys) {
        std::string left = std::string("  ") + row.keys;
        // Pads the left column to 20 characters, or by one space when it is already that long: "
        // Enter" has 7 characters and gets 13 spaces.
        left.resize(std::max<std::size_t>(left.size() + 1, 20), ' ');
        text += left + row.does + "\n";
    }
    return text;
}

// The centre of the screen has the same y whether it is counted from the top or from the bottom,
// so this point needs no flip, unlike the one in pressNode.
engine::Vec2 playFieldPoint()
{
    const engine::Size win = engine::Stage::instance().getWinSize();
    return {win.width / 2, win.height / 2};
}

void sendSwipe(engine::TouchDispatcher& touches, engine::Vec2 from, engine::Vec2 direction)
{
    // The direction is expected to have length 1: from (160, 240) along {0, -1} the finger ends at
    // (160, 180).
    engine::swipeWithFinger(touches, kKeyTouch, from, from + direction * kSwipeLength);
}

void sendDrag(engine::TouchDispatcher& touches, engine::Vec2 from, engine::Vec2 by)
{
    // Here the offset is the whole way the finger goes; it is not scaled by kSwipeLength as in
    // sendSwipe.
    engine::swipeWithFinger(touches, kKeyTouch, from, from + by);
}

void sendTap(engine::TouchDispatcher& touches, engine::Vec2 at)
{
    engine::tapWithFinger(touches, kKeyTouch, at);
}

void pressNode(const engine::Node* node)
{
    if (!node) return;
    const engine::Rect area = touchArea(node);
    const engine::Vec2 centre(area.origin.x + area.size.width / 2, area.origin.y + area.size.height / 2);
    engine::Stage& stage = engine::Stage::instance();
    // touchArea answers in world coordinates with y up, while touches count y down from the top.
    // In a window 480 high, a centre at (100, 300) is tapped at (100, 180).
    sendTap(stage.touches(), {centre.x, stage.getWinSize().height - centre.y});
}

void steer(KeyCommand command)
{
    // Directions are in view coordinates, so Up is a negative y. A command without a gesture sends
    // nothing.
    engine::TouchDispatcher& touches = engine::Stage::instance().touches();
    switch (command) {
    case KeyCommand::Up: sendSwipe(touches, playFieldPoint(), {0, -1}); break;
    case KeyCommand::Down: sendSwipe(touches, playFieldPoint(), {0, 1}); break;
    case KeyCommand::Left: sendSwipe(touches, playFieldPoint(), {-1, 0}); break;
    case KeyCommand::Right: sendSwipe(touches, playFieldPoint(), {1, 0}); break;
    case KeyCommand::Tap: sendTap(touches, playFieldPoint()); break;
    default: break;
    }
}

bool skipArrival()
{
    engine::Stage& stage = engine::Stage::instance();
    const double step = 1.0 / 60;
    // The ticks run inside this one call, at most about 20 * 60 = 1200 of them, and stop early
    // when the stage is ending. The screen is tested before each tick, so the result of the last
    // one is left to the return below.
    for (double t = 0; t < kMaxArrivalSeconds && !stage.isEnding(); t += step) {
        if (!isArrival(topScreen(runningGame()))) return true;
        stage.tick(step);
    }
    return !isArrival(topScreen(runningGame()));
}

Keyboard::Keyboard(bool mayQuit) : mayQuit_(mayQuit) {}

Keyboard::~Keyboard()
{
    setHighlight(nullptr);
    if (frame_) {
        // The frame leaves the scene while the Keyboard's reference still holds it; the release
        // comes last, as the pointer may be dead after it.
        frame_->removeFromParent();
        frame_->release();
    }
}

void Keyboard::setHighlight(engine::Node* button)
{
    // The new button is retained before the old one is released. When both are the same node, the
    // other order could free it in between.
    if (button) button->retain();
    if (highlight_) highlight_->release();
    highlight_ = button;
}

const engine::Node* Keyboard::highlighted() const
{
    // highlight_ stays set and retained while hidden, so shown_ has to be asked as well.
    return shown_ ? highlight_ : nullptr;
}

void Keyboard::move(int step)
{
    LevelEditor* scene = runningGame();
    if (!scene) return;
    const ScreenButtons screen = buttonsOf(topScreen(scene), *scene);
    if (screen.buttons.empty()) return;
    const auto n = static_cast<int>(screen.buttons.size());
    int at = -1;
    // A highlight that is hidden or belongs to another screen gives no starting place; at stays -1
    // and the move begins afresh.
    if (shown_ && lastScreen_ == topScreen(scene)) {
        for (int i = 0; i < n; ++i)
            if (screen.buttons[static_cast<std::size_t>(i)] == highlight_) at = i;
    }
    int next = 0;
    if (at >= 0) {
        // Wraps at both ends; the added n is needed because % keeps the minus sign. With 3
        // buttons, a step of -1 from 0 gives (-1 + 3) % 3 = 2.
        next = ((at + step) % n + n) % n;
    } else if (contains(screen.buttons, screen.main)) {
        // The first press lands on the main button, then moves from there.
        next = static_cast<int>(std::find(screen.buttons.begin(), screen.buttons.end(), screen.main) -
                                screen.buttons.begin());
    }
    setHighlight(screen.buttons[static_cast<std::size_t>(next)]);
    // Must be set before update(), which hides the highlight when it finds a screen other than
    // lastScreen_.
    lastScreen_ = topScreen(scene);
    shown_ = true;
    update();
}

bool Keyboard::back(Screen screen)
{
    LevelEditor* scene = runningGame();
    switch (screen) {
    case Screen::Launch:
    case Screen::Tutorial:
    case Screen::MineTutorial: break;
    case Screen::LevelBrowser: toggleLevelBrowser(*scene); break;
    case Screen::Playing: pauseForHost(*scene); break;
    case Screen::MainMenu: {
        if (!mayQuit_) break;
        const double now = engine::Stage::instance().getTime();
        // Times are the stage's. Escape at 10.0 asks and at 11.5 quits; at 12.5 instead it asks
        // again. The start value of -1e9 keeps the very first press from counting as a second one.
        if (now - lastQuitAsk_ <= kQuitWindow) return true;
        lastQuitAsk_ = now;
        desktophost::showNotice("Press Escape again to quit");
        break;
    }
    default: {
        const ScreenButtons buttons = buttonsOf(screen, *scene);
        // The back button is pressed only while it is among the screen's buttons; otherwise Escape
        // does nothing here.
        if (contains(buttons.buttons, buttons.back)) pressNode(buttons.back);
        break;
    }
    }
    return false;
}

bool Keyboard::carryOut(KeyCommand command)
{
    if (command == KeyCommand::None) return false;
    const Screen screen = topScreen(runningGame());
    if (screen == Screen::Launch) return false;
    // The authors' browser opens at any moment, the arrival included.
    if (command == KeyCommand::LevelBrowser) {
        toggleBrowser();
        return false;
    }
    // The browser has first claim on a command. One it does not take goes on to the general
    // handling below, which is how Escape can reach back().
    if (screen == Screen::LevelBrowser && browserKey(command)) return false;
    // During the arrival the command is used up by the skip: Escape does not also ask to quit, and
    // Enter does not also press PLAY.
    if (isArrival(screen)) {
        skipArrival();
        return false;
    }
    switch (command) {
    case KeyCommand::Back: return back(screen);
    case KeyCommand::Next: move(1); break;
    case KeyCommand::Previous: move(-1); break;
    case KeyCommand::PageUp:
    case KeyCommand::PageDown: break;
    case KeyCommand::Up:
    case KeyCommand::Down:
    case KeyCommand::Left:
    case KeyCommand::Right: arrow(command, screen); break;
    case KeyCommand::Tap:
        if (hasPlayField(screen)) {
            steer(command);
            break;
        }
        [[fallthrough]];
    case KeyCommand::Confirm: {
        const ScreenButtons buttons = buttonsOf(screen, *runningGame());
        // The highlighted button must be showing, belong to this screen and still be among its
        // buttons. When any of these fails, the main button is pressed instead.
        if (shown_ && lastScreen_ == screen && contains(buttons.buttons, highlight_))
            pressNode(highlight_);
        else if (contains(buttons.buttons, buttons.main))
            pressNode(buttons.main);
        break;
    }
    // Both were dealt with above; they stand here so that the switch names every command.
    case KeyCommand::LevelBrowser:
    case KeyCommand::None: break;
    }
    return false;
}

void Keyboard::arrow(KeyCommand command, Screen screen)
{
    LevelEditor* scene = runningGame();
    // In play the two tests in brackets come to the same: the arrow steers only once swipes are
    // taken. On any other screen with a play field that is not on its way to play, the arrow
    // steers even if swipes are not taken.
    if (hasPlayField(screen) && (playTakesSwipes(*scene) || !onTheWayToPlay(screen, *scene))) {
        steer(command);
    } else if (onTheWayToPlay(screen, *scene)) {
        // There is room for one arrow. A later press replaces it and starts the half second again.
        kept_ = command;
        keptUntil_ = engine::Stage::instance().getTime() + kKeptKeySeconds;
    } else {
        // The buttons form one ring, so Up and Left both mean the previous one, Down and Right the
        // next.
        move(command == KeyCommand::Up || command == KeyCommand::Left ? -1 : 1);
    }
}

bool Keyboard::pointerDown()
{
    shown_ = false;
    update();
    if (!isArrival(topScreen(runningGame()))) return false;
    // The press is used up even when the arrival does not end within the time allowed.
    skipArrival();
    return true;
}

void Keyboard::update()
{
    LevelEditor* scene = runningGame();
    const Screen screen = topScreen(scene);
    if (kept_ != KeyCommand::None && scene) {
        // An arrow kept at 3.0 waits until 3.5. If play opens at 3.2, the next update sends it; if
        // play is still locked after 3.5, it is dropped.
        if (engine::Stage::instance().getTime() > keptUntil_ || !onTheWayToPlay(screen, *scene)) {
            // Play took over, or the screen settled on something else.
            if (hasPlayField(screen) && playTakesSwipes(*scene)) steer(kept_);
            // Cleared whether it was sent or not, so one key press steers at most once.
            kept_ = KeyCommand::None;
        }
    }
    // This comes before the visibility test, so a highlight from the last screen is not drawn on
    // the new one.
    if (screen != lastScreen_) {
        lastScreen_ = screen;
        shown_ = false;
    }
    // Asked again on every update: the retained button may have left the screen's list since the
    // highlight was set.
    const bool visible = shown_ && reachable(screen, highlight_);
    engine::Scene* running = engine::Stage::instance().getRunningScene();
    if (!visible || !running) {
        if (frame_) frame_->setVisible(false);
        return;
    }
    if (!frame_) frame_ = makeFrame();
    // A change of scene leaves the frame under the old one, so it is moved over. The Keyboard's
    // own reference keeps it alive between the two parents.
    if (frame_->getParent() != running) {
        frame_->removeFromParentAndCleanup(false);
        running->addChild(frame_, kFrameZOrder);
    }
    // Placed anew on every update, so the frame follows a button that moves or a list that
    // scrolls.
    placeFrame(*frame_, touchArea(highlight_));
    frame_->setVisible(true);
}

} // namespace desktop
