// The parts every menu and window of the scene is made of, and the two fades
// that open and close a window. A window is a container node whose first
// child (or the child tagged windowImageTag) is the window image: a
// full-screen button that swallows every touch while it shows. Hot-spots are
// invisible buttons over the painted buttons of the image; they are the
// image's children tagged hotSpotTag and are shown only once the image has
// faded in, so a window never answers a tap before it can be seen.
#pragma once

#include "engine/Geometry.h"
#include "ui/ZOrderTable.h"

#include <cstdint>
#include <functional>
#include <initializer_list>

namespace engine {
class Node;
}
class TouchableSprite;

// Every open and close fade lasts this long; the lock holds for as long.
inline constexpr double windowFade = 0.3;
inline constexpr std::uint8_t dimOpacity = 190;

// Touch priorities, lower first; the scene's own listener is at 12.
namespace priority {
inline constexpr int watchVideoHotSpot = 1;
inline constexpr int watchVideoWindow = 2;
inline constexpr int availableAfterHotSpot = 3;
inline constexpr int availableAfterWindow = 4;
inline constexpr int hotSpot = 5;
inline constexpr int windowImage = 6;
inline constexpr int menuButton = 7;
inline constexpr int menuBackground = 8;
} // namespace priority

using Handler = std::function<void()>;

// A button with the game's creation arguments (opacity control and
// swallowing on), then the given touch area, priority and handler.
TouchableSprite* makeButton(const char* name, bool fromFile, engine::Size area, int priority, Handler handler = {});
// A window image: full-screen touch area, centred on the screen (the layer
// lift included), transparent.
TouchableSprite* makeWindowImage(const char* name, bool fromFile, int priority);
// An invisible, hidden hot-spot added to `image` at z-order 0.
TouchableSprite* addHotSpot(engine::Node* image, engine::Vec2 position, engine::Size area, int priority,
                            Handler handler);
// The close hot-spot in the image's top-right corner (touch area (0, −30)).
TouchableSprite* addCloseHotSpot(engine::Node* image, int priority, Handler handler);

// The window image of a container: the child tagged windowImageTag, else the first child.
engine::Node* windowImage(engine::Node* window);

// Stops the node and fades it to `opacity` over the window fade, then runs
// `then` in order.
void fadeNode(engine::Node* node, std::uint8_t opacity, std::initializer_list<Handler> then = {});
// The same fade, leaving the node's other actions running.
void runFade(engine::Node* node, std::uint8_t opacity, std::initializer_list<Handler> then = {});
// A fade of a main-menu child after `delay`: it replaces only an earlier
// menu fade, so the helicopter keeps its rotor and its hover, and a fade-in
// still under way never outlasts the fade-out that follows it.
void fadeMenuChild(engine::Node* node, std::uint8_t opacity, double delay, double duration,
                   std::initializer_list<Handler> then = {});
// Opening: the image fades in (then `then`), its hot-spots show once the
// fade is over and its other children fade in with it.
void openWindowImage(engine::Node* image, std::initializer_list<Handler> then = {});
// Closing: the image fades out (then `then`), its hot-spots hide at once and
// its other children fade out with it.
void closeWindowImage(engine::Node* image, std::initializer_list<Handler> then = {});
// Only the hot-spots of an image: stop, wait for the fade, show / hide at once.
void showHotSpots(engine::Node* image);
void hideHotSpots(engine::Node* image);
