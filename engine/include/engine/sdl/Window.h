// The game's window: a resizable portrait window drawn by the SDL renderer
// or by the GL ES renderer through an ES 2.0 context, and the loop that
// runs the stage in it.
#pragma once

#include "engine/Geometry.h"

#include <functional>
#include <memory>
#include <string>

struct SDL_Renderer;
struct SDL_Window;
union SDL_Event;

namespace engine::sdl {

class SdlRenderer;
class GlesOutput;

enum class WindowRenderer { Sdl, Gles };

struct WindowSettings {
    std::string title = "Upstairs";
    // The frame the window stands for; the window is scaled down to fit the
    // screen, keeping this aspect ratio.
    Size frame{640, 1136};
    WindowRenderer renderer = WindowRenderer::Sdl;
};

class Window {
public:
    // Starts SDL's video subsystem if needed. Null, with a log line, when no
    // window (or no renderer for it) can be made.
    static std::unique_ptr<Window> open(const WindowSettings& settings);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Window* handle() const { return window_; }
    // True when showing a frame waits for the display's refresh.
    bool waitsForDisplay() const;
    // The drawable in pixels, and the window in SDL's window coordinates.
    Size pixelSize() const;
    Size windowSize() const;
    // Draws the stage's running scene and shows it.
    void present();

private:
    Window(SDL_Window* window, SDL_Renderer* output);
    Window(SDL_Window* window, std::unique_ptr<GlesOutput> gles);

    SDL_Window* window_;
    SDL_Renderer* output_ = nullptr;          // the SDL renderer's output ...
    std::unique_ptr<SdlRenderer> renderer_;
    std::unique_ptr<GlesOutput> gles_;        // ... or the GL ES one
};

// What the program does with an event, told before the loop handles it.
enum class EventAnswer {
    Pass, // the loop handles it as usual (pointer events become touches)
    Used, // the program has dealt with it
    Quit, // stop the loop
};

struct LoopHooks {
    // Every event, first. Empty: every event passes.
    std::function<EventAnswer(const SDL_Event& event)> event;
    // Once a frame, after the ticks and before a frame is drawn.
    std::function<void()> beforeFrame;
};

// Runs the stage in the window until a quit event (the window closed,
// SIGTERM or SIGINT), a hook's Quit, or the stage ends. Each pass: events
// (pointer events become touches, minimise and restore run the
// application's background and foreground handlers), the fixed 1/60 s
// ticks due by the real clock, then one frame, but only when the picture
// changed (engine/Fingerprint.h) or the window needs repainting; then it
// sleeps until the next tick is due,
// whether or not the display's refresh blocked. So the loop never draws
// more than 60 frames a second and draws nothing while minimised. The
// view's frame size follows the window.
void runLoop(Window& window, const LoopHooks& hooks);

} // namespace engine::sdl
