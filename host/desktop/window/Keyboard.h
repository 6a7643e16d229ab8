// The desktop's keys. Every key that acts on the game becomes touches sent
// through the engine's touch dispatch (a swipe or a tap on the play field,
// a tap on a button's centre), so it reaches the game exactly as a finger
// would and every gate of the game holds. What a key does depends on the
// screen on top (app/GameFace.h); the keys' table is in Keyboard.cpp, and --help
// prints it. Nothing here knows SDL: the window's key codes become commands
// in SdlKeys.h, the browser's key names in host/web/WebKeys.cpp.
#pragma once

#include "app/GameFace.h"

#include "engine/Geometry.h"

#include <string>

namespace engine {
class Node;
class TouchDispatcher;
} // namespace engine

namespace desktop {

enum class KeyCommand { None, Up, Down, Left, Right, Tap, Confirm, Next, Previous, PageUp, PageDown, Back, LevelBrowser };

// One line per key, for --help.
std::string keysText();

// The touch id the keys use; the mouse and fingers have others.
inline constexpr int kKeyTouch = 100;
// How far a key's swipe goes, in design units.
inline constexpr float kSwipeLength = 60;
// How far one notch of the mouse wheel scrolls the level browser, in design
// units: one name and its gap.
inline constexpr float kWheelStep = 60;
// An arrow pressed while a window's PLAY or RESUME is still closing, before
// the game takes swipes, is kept this long (virtual seconds) and sent once
// play takes it.
inline constexpr double kKeptKeySeconds = 0.5;
// A second Escape within this many seconds quits from the main menu.
inline constexpr double kQuitWindow = 2.0;
// A skipped arrival is played through on the virtual clock, at most this long.
inline constexpr double kMaxArrivalSeconds = 20;

// In view coordinates (design units, y down): a point of the play field,
// below the HUD band at the top.
engine::Vec2 playFieldPoint();
// Begin at `from`, one move `kSwipeLength` units along `direction` (view
// coordinates: y grows downwards), end there.
void sendSwipe(engine::TouchDispatcher& touches, engine::Vec2 from, engine::Vec2 direction);
// Begin at `from`, one move by `by` (view coordinates), end there: a drag.
void sendDrag(engine::TouchDispatcher& touches, engine::Vec2 from, engine::Vec2 by);
// Begin and end at the same point.
void sendTap(engine::TouchDispatcher& touches, engine::Vec2 at);
// A tap at the centre of a node's touch area (its anchor point), as a finger would.
void pressNode(const engine::Node* node);
// Swipe or tap on the play field for Up, Down, Left, Right and Tap.
void steer(KeyCommand command);
// The touch area of a button in world coordinates (any other node's
// content box), where a key's tap lands.
engine::Rect touchArea(const engine::Node* node);
// A keyboard highlight may stand on this node of the screen on top.
bool reachable(Screen screen, const engine::Node* node);
// The node is a name of the level browser while it shows.
bool isBrowserName(const engine::Node* node);
// Plays the main menu's arrival (and the floor-1 story) through on the
// virtual clock until the menu takes taps; false when it never did.
bool skipArrival();

// The keys' state between presses: the highlighted button, when Escape
// was last pressed on the main menu, and an arrow kept for play to come. The highlight is a frame drawn around
// the button in the running scene, shown once Tab or an arrow moved it and
// hidden again by a click.
class Keyboard {
public:
    // `mayQuit`: Escape on the bare main menu asks, and a second one quits;
    // a host that cannot close itself (a browser's page) passes false.
    explicit Keyboard(bool mayQuit = true);
    ~Keyboard();
    Keyboard(const Keyboard&) = delete;
    Keyboard& operator=(const Keyboard&) = delete;

    // Returns true when the program should quit.
    bool carryOut(KeyCommand command);
    // A mouse button or finger went down: the highlight goes; during the
    // arrival the press skips it. Returns true when the press was used up.
    bool pointerDown();
    // The mouse wheel turned by `notches` (away from the player: positive):
    // on the level browser it drags the list, earlier names first.
    void wheel(int notches);
    // Once a frame, before drawing: places or hides the highlight.
    void update();

    // The highlighted button while the highlight shows, else null.
    const engine::Node* highlighted() const;
    // The frame drawn around it (null until first shown).
    const engine::Node* highlightFrame() const { return frame_; }

private:
    void move(int step);
    // An arrow: steers, moves the highlight, or is kept for the play to come.
    void arrow(KeyCommand command, Screen screen);
    // The level browser: F2 and L open and close it, and an empty one says
    // so on screen; the highlight moves over its names and the list follows.
    void toggleBrowser();
    void moveInBrowser(int step);
    bool browserKey(KeyCommand command);
    void setHighlight(engine::Node* button);
    // True when the program should quit.
    bool back(Screen screen);

    engine::Node* highlight_ = nullptr; // retained
    bool shown_ = false;
    engine::Node* frame_ = nullptr;     // retained; in the running scene while shown
    bool mayQuit_;
    double lastQuitAsk_ = -1e9;
    KeyCommand kept_ = KeyCommand::None;
    double keptUntil_ = 0;
    // A new screen starts without a highlight.
    Screen lastScreen_ = Screen::Launch;
};

} // namespace desktop
