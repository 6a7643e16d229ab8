// The window and its loop. The loop is the one place of the program that
// reads the real clock: it turns elapsed time into fixed ticks, draws at
// most one frame per tick, none when the picture would not change, and
// sleeps until the next tick is due.
#include "engine/sdl/Window.h"

#include "GlesOutput.h"

#include "engine/AppBase.h"
#include "engine/Fingerprint.h"
#include "engine/FixedStep.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Stage.h"
#include "engine/TouchDispatcher.h"
#include "engine/View.h"
#include "engine/sdl/PointerInput.h"
#include "engine/sdl/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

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
    const bool gles = settings.renderer == WindowRenderer::Gles;
    if (gles)
        GlesOutput::requestContext();
    else
        // SDL's software renderer straight onto the window's own surface: the
        // pictures of the screenshots and tests, no GL driver needed, and no
        // GL context behind the surface (a software GL stack alone holds some
        // 90 MB). The environment's SDL_RENDER_DRIVER and
        // SDL_FRAMEBUFFER_ACCELERATION still win.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Window* window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          size.x, size.y, SDL_WINDOW_RESIZABLE | (gles ? SDL_WINDOW_OPENGL : 0));
    if (!window) {
        log("window: cannot open a window (%s)", SDL_GetError());
        return nullptr;
    }
    if (gles) {
        std::unique_ptr<GlesOutput> output = GlesOutput::open(window);
        if (!output) {
            SDL_DestroyWindow(window);
            return nullptr;
        }
        log("window: %d x %d for a %.0f x %.0f frame", size.x, size.y, static_cast<double>(frame.width),
            static_cast<double>(frame.height));
        return std::unique_ptr<Window>(new Window(window, std::move(output)));
    }
    // SDL would otherwise show the software picture through GL, which on a
    // machine without a GPU is drawn by the processor too.
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    SDL_Renderer* output = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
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

Window::Window(SDL_Window* window, std::unique_ptr<GlesOutput> gles) : window_(window), gles_(std::move(gles)) {}

Window::~Window()
{
    renderer_.reset();
    gles_.reset();
    if (output_) SDL_DestroyRenderer(output_);
    SDL_DestroyWindow(window_);
}

Size Window::pixelSize() const
{
    if (gles_) return gles_->pixelSize();
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(output_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

bool Window::waitsForDisplay() const
{
    if (gles_) return gles_->waitsForDisplay();
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(output_, &info);
    return (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
}

Size Window::windowSize() const
{
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

void Window::present()
{
    if (gles_) {
        gles_->present();
        return;
    }
    renderer_->renderStage();
    SDL_RenderPresent(output_);
}

void runLoop(Window& window, const LoopHooks& hooks)
{
    Stage& stage = Stage::instance();
    PointerInput pointers;
    engine::FixedStep clock;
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
