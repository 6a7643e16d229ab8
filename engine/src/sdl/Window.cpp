// The window and its loop. The loop is the one place of the program that
// reads the real clock: it turns elapsed time into fixed ticks, draws at
// most one frame per tick, none when the picture would not change, and
// sleeps until the next tick is due.
#include "engine/sdl/Window.h"

#include "engine/AppBase.h"
#include "engine/Fingerprint.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Stage.h"
#include "engine/TouchDispatcher.h"
#include "engine/View.h"
#include "engine/sdl/FixedStep.h"
#include "engine/sdl/PointerInput.h"
#include "engine/sdl/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace engine::sdl {
namespace {

// Share of the screen's usable height (and width) the window may take.
constexpr float kScreenShare = 0.92f;

SDL_Point fittedSize(Size frame)
{
    float scale = 1;
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0)
        scale = std::min({1.0f, kScreenShare * static_cast<float>(usable.w) / frame.width,
                          kScreenShare * static_cast<float>(usable.h) / frame.height});
    return {std::max(1, static_cast<int>(std::lround(frame.width * scale))),
            std::max(1, static_cast<int>(std::lround(frame.height * scale)))};
}

// Mesa's llvmpipe, softpipe and swrast: GL drawn by the processor.
bool rasterisesInSoftware(SDL_Renderer* output)
{
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(output, &info) != 0 || !info.name || std::strncmp(info.name, "opengl", 6) != 0)
        return false;
    using GetString = const unsigned char* (*)(unsigned int);
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (!getString || !SDL_GL_GetCurrentContext()) return false;
    constexpr unsigned int kGlRenderer = 0x1F01;
    const auto* name = reinterpret_cast<const char*>(getString(kGlRenderer));
    if (!name) return false;
    for (const char* software : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
        if (std::strstr(name, software)) return true;
    return false;
}

void runBackgroundHandler(bool toBackground)
{
    AppBase* app = AppBase::current();
    if (!app) return;
    if (toBackground) {
        Stage::instance().touches().cancelAll();
        app->applicationDidEnterBackground();
    } else {
        app->applicationWillEnterForeground();
    }
}

} // namespace

std::unique_ptr<Window> Window::open(const WindowSettings& settings)
{
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        log("window: no video (%s)", SDL_GetError());
        return nullptr;
    }
    const Size frame = settings.frame.width >= 1 && settings.frame.height >= 1 ? settings.frame : Size(640, 1136);
    const SDL_Point size = fittedSize(frame);
    SDL_Window* window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          size.x, size.y, SDL_WINDOW_RESIZABLE);
    if (!window) {
        log("window: cannot open a window (%s)", SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* output =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | SDL_RENDERER_PRESENTVSYNC);
    if (output && !std::getenv("SDL_RENDER_DRIVER") && rasterisesInSoftware(output)) {
        // GL emulated on the processor (a virtual display, no GPU) costs
        // several times the CPU of SDL's own software renderer for the same
        // picture; a renderer asked for by name is kept.
        log("window: the GL driver draws on the processor; SDL's software renderer instead");
        SDL_DestroyRenderer(output);
        output = nullptr;
        // Else SDL shows the software picture through that same GL.
        SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    }
    if (!output) output = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!output) {
        log("window: no renderer (%s)", SDL_GetError());
        SDL_DestroyWindow(window);
        return nullptr;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(output, &info);
    log("window: %d x %d for a %.0f x %.0f frame, %s renderer", size.x, size.y, static_cast<double>(frame.width),
        static_cast<double>(frame.height), info.name ? info.name : "unknown");
    return std::unique_ptr<Window>(new Window(window, output));
}

Window::Window(SDL_Window* window, SDL_Renderer* output)
    : window_(window), output_(output), renderer_(std::make_unique<SdlRenderer>(output))
{
}

Window::~Window()
{
    renderer_.reset();
    SDL_DestroyRenderer(output_);
    SDL_DestroyWindow(window_);
}

Size Window::pixelSize() const
{
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(output_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

Size Window::windowSize() const
{
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

void Window::present()
{
    renderer_->renderStage();
    SDL_RenderPresent(output_);
}

void runLoop(Window& window, const LoopHooks& hooks)
{
    Stage& stage = Stage::instance();
    PointerInput pointers;
    FixedStep clock;
    bool minimised = false;
    bool repaint = true;
    std::uint64_t shown = 0;
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();

    while (!stage.isEnding()) {
        if (View* view = stage.getView()) view->setFrameSize(window.pixelSize());
        SDL_Event event;
        bool quit = false;
        while (!quit && SDL_PollEvent(&event)) {
            const EventAnswer answer = hooks.event ? hooks.event(event) : EventAnswer::Pass;
            if (answer == EventAnswer::Quit) quit = true;
            if (answer != EventAnswer::Pass) {
                repaint = true;
                continue;
            }
            if (event.type == SDL_QUIT) {
                quit = true;
            } else if (event.type == SDL_WINDOWEVENT) {
                const Uint8 what = event.window.event;
                repaint = true;
                if (what == SDL_WINDOWEVENT_MINIMIZED && !minimised) {
                    minimised = true;
                    pointers.reset();
                    runBackgroundHandler(true);
                } else if ((what == SDL_WINDOWEVENT_RESTORED || what == SDL_WINDOWEVENT_SHOWN) && minimised) {
                    minimised = false;
                    runBackgroundHandler(false);
                }
            } else {
                View* view = stage.getView();
                if (view) pointers.handle(event, *view, window.windowSize(), stage.touches());
            }
        }
        if (quit) break;

        const Uint64 now = SDL_GetPerformanceCounter();
        const int ticks = clock.advance(static_cast<double>(now - last) / frequency);
        last = now;
        for (int i = 0; i < ticks && !stage.isEnding(); ++i) stage.tick(clock.step());

        if (hooks.beforeFrame) hooks.beforeFrame();
        if (!minimised && (ticks > 0 || repaint)) {
            // A frame only when the picture would differ from the last one.
            const Size pixels = window.pixelSize();
            const float perUnit = stage.getWinSize().height > 0 ? pixels.height / stage.getWinSize().height : 1;
            const std::uint64_t picture = drawingFingerprint(stage.getRunningScene(), perUnit);
            if (repaint || picture != shown) {
                window.present();
                shown = picture;
                repaint = false;
            }
        }
        // Sleep out what is left of this tick after the frame: the display's
        // refresh may or may not have waited (software GL under a virtual
        // display never does), and a loop that only relied on it would spin.
        const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / frequency;
        const double wait = minimised ? 0.1 : clock.untilNext() - spent;
        if (wait > 0.0005) SDL_Delay(static_cast<Uint32>(std::clamp(std::ceil(wait * 1000.0), 1.0, 100.0)));
    }
}

} // namespace engine::sdl
