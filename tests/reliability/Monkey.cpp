// The monkey's gestures. Weights favour the buttons that show (that is how a
// player gets through menus, windows and floor cards) and swipes (how a
// floor is played); the rest are there because players and hosts do them.
#include "Monkey.h"

#include "app/GameFace.h"
#include "app/General.h"
#include "widgets/TouchableSprite.h"

#include "engine/Scene.h"
#include "engine/Stage.h"
#include "engine/TouchDispatcher.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace reliability {

namespace {

engine::TouchDispatcher& touches() { return engine::Stage::instance().touches(); }

// A player sees a button that is not transparent, or an invisible hot-spot
// on a picture that is not.
bool paintedOver(const TouchableSprite& button)
{
    if (button.getOpacity() > 0) return true;
    const auto* picture = dynamic_cast<const engine::Sprite*>(button.getParent());
    return picture && picture->getOpacity() > 0;
}

// Buttons under visible parents on the stage: those a player sees, and
// the rest (a transparent button still takes taps).
void collectButtons(engine::Node* node, std::vector<TouchableSprite*>& seen, std::vector<TouchableSprite*>& unseen)
{
    if (!node->isVisible()) return;
    if (auto* button = dynamic_cast<TouchableSprite*>(node)) (paintedOver(*button) ? seen : unseen).push_back(button);
    for (engine::Node* child : node->getChildren()) collectButtons(child, seen, unseen);
}

// The local z-order of the node's ancestor that stands on the game layer:
// which of the layer's screens (menu, window, card, HUD) it belongs to.
int screenOf(const engine::Node* node, const LevelEditor& game)
{
    while (node->getParent() && node->getParent() != &game) node = node->getParent();
    return node->getLocalZOrder();
}

// The buttons that take a player back onto the floor: the main menu's play,
// the next-floor card's play, the game-over screen's restart and the
// tutorial window's play.
bool leadsIntoPlay(const TouchableSprite* button, const LevelEditor& game)
{
    return button == game.playButton || button == game.restartButton || button == game.tutorialPlayButton ||
           button == menuPlayButton(game);
}

} // namespace

Monkey::Monkey(std::uint32_t seed, std::function<void()> afterTick)
    : random_(seed), afterTick_(std::move(afterTick))
{
}

void Monkey::tick(double seconds)
{
    for (double t = 0; t < seconds - 1e-9; t += kFrame) {
        engine::Stage::instance().tick(kFrame);
        playedSeconds_ += kFrame;
        afterTick_();
    }
}

std::string Monkey::recentGestures() const
{
    std::string out;
    for (const std::string& gesture : recent_) out += (out.empty() ? "" : ", ") + gesture;
    return out;
}

engine::Vec2 Monkey::toView(engine::Vec2 world) const { return {world.x, General::windowSize.height - world.y}; }

// Anywhere on the screen, and a little past its edges.
engine::Vec2 Monkey::anywhere()
{
    return {static_cast<float>(between(-20, General::windowSize.width + 20)),
            static_cast<float>(between(-20, General::windowSize.height + 20))};
}

// The middle of the screen, where the floor lies.
engine::Vec2 Monkey::onField()
{
    const engine::Size size = General::windowSize;
    return {static_cast<float>(between(0.1 * size.width, 0.9 * size.width)),
            static_cast<float>(between(0.2 * size.height, 0.85 * size.height))};
}

double Monkey::between(double low, double high)
{
    return std::uniform_real_distribution<double>(low, high)(random_);
}

int Monkey::below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

void Monkey::note(const std::string& gesture)
{
    ++counts_[gesture];
    recent_.push_back(gesture + " at " + std::to_string(playedSeconds_).substr(0, 8));
    if (recent_.size() > 12) recent_.pop_front();
}

Monkey::Outcome Monkey::act(LevelEditor& game, GameApplication& app)
{
    enum Gesture { Button, Swipe, Tap, Press, TwoFingers, Cancel, Back, Background, Host, Wait };
    // Weights out of 100: in play mostly swipes, elsewhere mostly the
    // buttons that show. On the main menu the back key closes the game, so
    // it comes up there less often.
    const bool playing = !game.inMainMenu && !game.playLocked && !game.windowOpen;
    const int inPlay[] = {12, 40, 14, 7, 5, 2, 7, 4, 2, 7};
    const int inMenus[] = {55, 10, 10, 5, 3, 2, 5, 4, 2, 4};
    const int* weights = playing ? inPlay : inMenus;
    int roll = below(100);
    int gesture = 0;
    while (roll >= weights[gesture]) roll -= weights[gesture++];
    if (gesture == Back && game.inMainMenu && below(8) != 0) gesture = Button;

    Outcome outcome = Outcome::Played;
    switch (gesture) {
    case Button: tapButton(game); break;
    case Swipe: swipe(); break;
    case Tap: note("tap"); tap(anywhere()); break;
    case Press: press(); break;
    case TwoFingers: twoFingers(); break;
    case Cancel: cancelled(); break;
    case Back: outcome = backKey(game); break;
    case Background: background(app); break;
    case Host: hostReport(); break;
    default: note("wait"); break;
    }
    if (outcome == Outcome::Played) tick(between(0, gesture == Wait ? 3.0 : 0.6));
    return outcome;
}

void Monkey::tapButton(LevelEditor& game)
{
    std::vector<TouchableSprite*> seen;
    std::vector<TouchableSprite*> unseen;
    if (engine::Scene* scene = engine::Stage::instance().getRunningScene()) collectButtons(scene, seen, unseen);
    // Mostly the buttons of the screen on top (an open window over the
    // menu), as a player looks at what is in front.
    if (!seen.empty() && below(4) != 0) {
        int top = screenOf(seen.front(), game);
        for (TouchableSprite* button : seen) top = std::max(top, screenOf(button, game));
        std::erase_if(seen, [&](TouchableSprite* button) { return screenOf(button, game) != top; });
    }
    // And mostly the way back onto the floor when the screen offers it, as a
    // player who came to play: the soak is there to play every floor.
    if (below(4) != 0) {
        std::vector<TouchableSprite*> ways;
        for (TouchableSprite* button : seen)
            if (leadsIntoPlay(button, game)) ways.push_back(button);
        if (!ways.empty()) seen = ways;
    }
    const std::vector<TouchableSprite*>& buttons = seen.empty() || below(8) == 0 ? unseen : seen;
    if (buttons.empty() || !game.isRunning()) {
        note("tap");
        tap(anywhere());
        return;
    }
    auto pick = [&] { return buttons[static_cast<std::size_t>(below(static_cast<int>(buttons.size())))]; };
    // Resetting the progress sends every later floor back to the first, so
    // a player does it now and then, not once per menu visit.
    TouchableSprite* button = pick();
    if (button == game.resetButton && below(30) != 0) button = pick();
    const engine::Size size = button->getContentSize();
    const engine::Vec2 inside(static_cast<float>(between(0.2, 0.8) * size.width),
                              static_cast<float>(between(0.2, 0.8) * size.height));
    note(std::string("button ") + button->getNormalTextureName());
    tap(toView(button->convertToWorldSpace(inside)));
}

void Monkey::tap(engine::Vec2 view)
{
    const int finger = nextFinger_++;
    touches().touchBegan(finger, view);
    if (below(2)) tick(kFrame);
    touches().touchEnded(finger, view);
}

void Monkey::swipe()
{
    note("swipe");
    const int finger = nextFinger_++;
    const engine::Vec2 from = toView(onField());
    const double angle = below(3) ? below(4) * M_PI / 2 : between(0, 2 * M_PI);
    const double length = between(10, 320);
    const engine::Vec2 step(static_cast<float>(std::cos(angle) * length), static_cast<float>(std::sin(angle) * length));
    const int frames = 1 + below(6);
    touches().touchBegan(finger, from);
    for (int i = 1; i <= frames; ++i) {
        tick(kFrame);
        touches().touchMoved(finger, from + step * (static_cast<float>(i) / static_cast<float>(frames)));
    }
    touches().touchEnded(finger, from + step);
}

void Monkey::press()
{
    note("press");
    const int finger = nextFinger_++;
    const engine::Vec2 at = toView(anywhere());
    touches().touchBegan(finger, at);
    const int frames = static_cast<int>(between(0.2, 2.0) / kFrame);
    for (int i = 0; i < frames; ++i) {
        tick(kFrame);
        if (below(10) == 0) touches().touchMoved(finger, at + engine::Vec2(static_cast<float>(between(-3, 3)), 0));
    }
    touches().touchEnded(finger, at);
}

void Monkey::twoFingers()
{
    note("two fingers");
    const int first = nextFinger_++;
    const int second = nextFinger_++;
    const engine::Vec2 a = toView(onField());
    const engine::Vec2 b = toView(anywhere());
    touches().touchBegan(first, a);
    tick(kFrame);
    touches().touchBegan(second, b);
    touches().touchMoved(first, a + engine::Vec2(60, 0));
    tick(kFrame);
    touches().touchMoved(second, b + engine::Vec2(0, -60));
    if (below(2)) {
        touches().touchEnded(first, a + engine::Vec2(60, 0));
        touches().touchEnded(second, b + engine::Vec2(0, -60));
    } else {
        touches().touchEnded(second, b + engine::Vec2(0, -60));
        touches().touchEnded(first, a + engine::Vec2(60, 0));
    }
}

void Monkey::cancelled()
{
    note("cancelled touch");
    const int finger = nextFinger_++;
    const engine::Vec2 at = toView(anywhere());
    touches().touchBegan(finger, at);
    tick(kFrame);
    touches().touchMoved(finger, at + engine::Vec2(0, 40));
    touches().touchCancelled(finger, at + engine::Vec2(0, 40));
}

// As the hosts handle the key: the game says whether its main menu (or a
// window) shows; on the main menu the key closes the game, during play
// without a window it pauses.
Monkey::Outcome Monkey::backKey(LevelEditor& game)
{
    note("back key");
    if (LevelEditor::backButtonPressed() && game.inMainMenu) return Outcome::LeftTheGame;
    if (!game.inMainMenu && !game.windowOpen) game.pausePressed();
    return Outcome::Played;
}

void Monkey::background(GameApplication& app)
{
    note("background");
    app.applicationDidEnterBackground();
    touches().cancelAll();
    tick(between(0.1, 5));
    app.applicationWillEnterForeground();
}

void Monkey::hostReport()
{
    switch (below(5)) {
    case 0: note("rewarded video watched"); LevelEditor::didCompleteRewardedVideo(3); break;
    case 1: note("rewarded video failed"); LevelEditor::didFailToLoadRewardedVideo(); break;
    case 2: note("interstitial closed"); LevelEditor::interstitialDissmissed(); break;
    case 3: note("interstitial closed by its button"); LevelEditor::interstitialDissmissedByClose(); break;
    default: note("signed in"); LevelEditor::googleLoginSuccsesful(); break;
    }
}

} // namespace reliability
