// One frame of a busy floor in play (walls on every other cell, darkness,
// doors, pickups, ten zombies, the HUD) drawn offscreen at 640 × 1136: by
// the engine's SDL renderer walking the scene graph, by a plain SDL loop
// that copies the same textured quads, worked out once beforehand (their
// ratio is the engine's overhead over bare SDL), and by the GL ES renderer
// on an EGL context of Mesa's. The same floor as floor 1 shows the tutorial
// window over it, with its spotlight clip. Each reports its quads and draw
// calls a frame ("draw_calls": GL draw calls; for SDL every quad is a call
// of its own); the aims on GL ES are at most 40 calls on the busy floor and
// a spotlight frame of at most 1.3 times a plain one, on SDL a spotlight
// frame of at most 1.5 times a plain one. The floor is also drawn into
// frames of other sizes, as a window scaled to fit a screen (0.97 of the
// design is the default window on a 1200-pixel screen) or resized: the aim
// is at most 1.15 times the frame of the design's size.
// The scaling pass of such a frame is also measured alone, by SDL and by the
// SDL renderer's own scaler.
#include "app/GameFace.h"
#include "app/HeadlessGame.h"
#include "platform/PlatformCalls.h"
#include "widgets/TouchableSprite.h"

#include "engine/FrameCache.h"
#include "engine/Scene.h"
#include "engine/SpriteFrame.h"
#include "engine/Stage.h"
#include "engine/Texture.h"
#include "engine/gles/GlesRenderer.h"
#include "engine/gles/OffscreenContext.h"
#include "engine/sdl/Canvas.h"
#include "engine/sdl/Fonts.h"
#include "engine/sdl/FrameScaler.h"
#include "engine/sdl/SdlRenderer.h"

#include <GLES2/gl2.h>
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <numbers>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 1136;

std::string busyFloor()
{
    std::ostringstream xml;
    // On a free row, eight cells from the nearest zombie: the floor is still
    // in play when the frame is drawn.
    xml << "<hero x=\"14\" y=\"9\"/>\n<time seconds=\"30\"/>\n<walls>";
    for (int row = 0; row < 20; ++row)
        for (int col = row % 2; col < 16; col += 2)
            if (row % 4 != 1) xml << "<w x=\"" << col << "\" y=\"" << row << "\"/>";
    xml << "</walls>\n<darkness>";
    for (int row = 12; row < 18; ++row)
        for (int col = 0; col < 8; ++col) xml << "<d x=\"" << col << "\" y=\"" << row << "\"/>";
    xml << "</darkness>\n<doors><d x=\"1\" y=\"0\" type=\"1\" direction=\"3\"/>"
           "<d x=\"15\" y=\"19\" type=\"0\" direction=\"1\"/></doors>\n<exit x=\"15\" y=\"18\"/>\n<keys>";
    for (int col = 0; col < 16; col += 3) xml << "<k x=\"" << col << "\" y=\"9\" type=\"0\"/>";
    xml << "</keys>\n<zombies>";
    for (int i = 0; i < 10; ++i)
        xml << "<z x=\"" << (i * 3) % 16 << "\" y=\"" << 1 + (i % 5) * 4 << "\" type=\"" << i % 3
            << "\" direction=\"" << i % 4 << "\"/>";
    xml << "</zombies>\n";
    return xml.str();
}

// The build's generated art, beside this program's folder: bench/../resources.
std::string builtArt()
{
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : (self.parent_path().parent_path() / "resources").string();
}

// The game of the bench that runs; each bench starts its own (whose caches
// start empty, so no name an earlier bench found missing stays a placeholder).
std::optional<HeadlessGame> busyGame;

// The floor in play in a launched headless game, with the real fonts and,
// once it is built, the real art (placeholders before). Floor 1 shows the
// tutorial window over the same floor.
bool prepareBusyFloor(const std::filesystem::path& folder, int floor = 42)
{
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "Level_042.xml") << busyFloor();
    std::ofstream(folder / "Level_001.xml") << busyFloor();
    HeadlessSetup setup;
    setup.frame = {kWidth, kHeight};
    setup.searchPaths = {folder.string(), builtArt()};
    setup.settingsFile = (folder / "settings.db").string();
    setup.muteLog = true;
    busyGame.emplace(setup);
    engine::sdl::installFontMetrics();
    PlatformCalls::setCurLevel(floor);
    busyGame->start();
    // As the player starts it: the menu's PLAY, then the floor card's.
    const auto reach = [](Screen wanted) {
        for (double t = 0; t < 20; t += frameSeconds) {
            if (topScreen(runningGame()) == wanted) return true;
            advanceStage(frameSeconds);
        }
        return false;
    };
    if (!reach(Screen::MainMenu) || inputLocked(*runningGame())) return false;
    pressButton(menuPlayButton(*runningGame()));
    if (!reach(Screen::FloorCard)) return false;
    advanceStage(0.35);
    pressButton(floorCardPlayButton(*runningGame()));
    advanceStage(1.5);
    return topScreen(runningGame()) == (floor == 1 ? Screen::Tutorial : Screen::Playing);
}

void finishBusyFloor(const std::filesystem::path& folder)
{
    busyGame.reset();
    engine::FontMetrics::install(nullptr);
    std::filesystem::remove_all(folder);
}

// What the plain loop draws: one copy per quad.
struct Quad {
    SDL_Texture* texture;
    SDL_Rect source;
    SDL_FRect target;
    double angle;
    SDL_RendererFlip flip;
    SDL_Color tint;
    SDL_BlendMode blend;
};

// Walks the graph once and turns every draw into a quad on `output`, with
// textures of its own (a checker board for missing art, text rendered once).
class QuadList final : public engine::Renderer {
public:
    explicit QuadList(SDL_Renderer* output) : output_(output)
    {
        const Uint32 checker[4] = {0xffff00ffu, 0xff000000u, 0xff000000u, 0xffff00ffu};
        placeholder_ = SDL_CreateTexture(output, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 2, 2);
        SDL_UpdateTexture(placeholder_, nullptr, checker, 8);
        SDL_SetTextureBlendMode(placeholder_, SDL_BLENDMODE_BLEND);
    }
    ~QuadList() override
    {
        for (SDL_Texture* texture : owned_) SDL_DestroyTexture(texture);
        SDL_DestroyTexture(placeholder_);
    }

    std::vector<Quad> quads;

    void drawFrame(const engine::SpriteFrame* frame, engine::Size size, const engine::Transform2& toWorld, bool flipX,
                   bool flipY, std::uint8_t opacity, engine::Color3 color, engine::BlendMode blend) override
    {
        if (opacity == 0) return;
        SDL_Texture* texture = placeholder_;
        SDL_Rect source{0, 0, 2, 2};
        if (frame && frame->getTexture() && !frame->getTexture()->isPlaceholder())
            if (SDL_Texture* image = imageTexture(frame->getTexture()->getPath())) {
                texture = image;
                const engine::Rect r = frame->getRect();
                source = {static_cast<int>(r.origin.x), static_cast<int>(r.origin.y), static_cast<int>(r.size.width),
                          static_cast<int>(r.size.height)};
            }
        add(texture, source, size, toWorld, flipX, flipY, {color.r, color.g, color.b, opacity},
            blend == engine::BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
    }
    void drawRect(engine::Size size, const engine::Transform2& toWorld, engine::Color3 color,
                  std::uint8_t opacity) override
    {
        if (opacity > 0) add(nullptr, {}, size, toWorld, false, false, {color.r, color.g, color.b, opacity}, SDL_BLENDMODE_BLEND);
    }
    void drawText(const std::string& text, const engine::TextStyle& style, engine::Size box,
                  const engine::Transform2& toWorld, engine::Color3 color, std::uint8_t opacity) override
    {
        TTF_Font* font = engine::sdl::FontLibrary::instance().font(engine::sdl::resolveFont(style.font), style.size);
        if (opacity == 0 || !font) return;
        SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), {255, 255, 255, 255}, 0);
        if (!surface) return;
        SDL_Texture* texture = SDL_CreateTextureFromSurface(output_, surface);
        owned_.push_back(texture);
        add(texture, {0, 0, surface->w, surface->h}, box, toWorld, false, false, {color.r, color.g, color.b, opacity},
            SDL_BLENDMODE_BLEND);
        SDL_FreeSurface(surface);
    }
    void beginClip(float, bool) override {}
    void clipContent() override {}
    void endClip() override {}

private:
    SDL_Texture* imageTexture(const std::string& path)
    {
        auto [found, fresh] = images_.try_emplace(path, nullptr);
        if (!fresh) return found->second;
        // 32-bit like the engine's, so both copy without converting pixels.
        SDL_Surface* loaded = IMG_Load(path.c_str());
        SDL_Surface* surface = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
        if (surface) {
            found->second = SDL_CreateTextureFromSurface(output_, surface);
            SDL_SetTextureBlendMode(found->second, SDL_BLENDMODE_BLEND);
            owned_.push_back(found->second);
        }
        SDL_FreeSurface(surface);
        SDL_FreeSurface(loaded);
        return found->second;
    }

    void add(SDL_Texture* texture, SDL_Rect source, engine::Size size, const engine::Transform2& t, bool flipX,
             bool flipY, SDL_Color tint, SDL_BlendMode blend)
    {
        const engine::Vec2 centre = t.apply({size.width / 2, size.height / 2});
        const float w = size.width * std::hypot(t.a, t.b);
        const float h = size.height * std::hypot(t.c, t.d);
        const double angle = std::atan2(-t.b, t.a) * 180 / std::numbers::pi;
        const int flips = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
        quads.push_back({texture, source, {centre.x - w / 2, kHeight - centre.y - h / 2, w, h},
                         std::fabs(angle) < 0.01 ? 0.0 : angle, static_cast<SDL_RendererFlip>(flips), tint, blend});
    }

    SDL_Renderer* output_;
    SDL_Texture* placeholder_;
    std::map<std::string, SDL_Texture*> images_;
    std::vector<SDL_Texture*> owned_;
};

void drawBusyFloorWithTheEngine(benchmark::State& state, int floor, int width = kWidth, int height = kHeight)
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "upstairs-frame-bench-engine";
    if (!prepareBusyFloor(folder, floor)) {
        state.SkipWithError("the floor is not in play");
        finishBusyFloor(folder);
        return;
    }
    engine::sdl::Canvas canvas(width, height);
    // Images are decoded on first use: that frame is not the one measured.
    canvas.renderStage();
    for (auto _ : state) canvas.renderStage();
    state.counters["quads"] = static_cast<double>(canvas.renderer()->quadsDrawn());
    state.counters["draw_calls"] = static_cast<double>(canvas.renderer()->quadsDrawn());
    finishBusyFloor(folder);
}

// A window's first frame at its size: every image decoded and made a
// texture, and in a window smaller than the design every picture's scaled
// copy made (the cost of a resized window's first frame beside the first).
void drawTheFirstFrame(benchmark::State& state, int width, int height)
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "upstairs-frame-bench-first";
    if (!prepareBusyFloor(folder)) {
        state.SkipWithError("the floor is not in play");
        finishBusyFloor(folder);
        return;
    }
    for (auto _ : state) {
        engine::sdl::Canvas canvas(width, height);
        canvas.renderStage();
    }
    finishBusyFloor(folder);
}

void drawBusyFloorWithGles(benchmark::State& state, int floor, int width = kWidth, int height = kHeight)
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "upstairs-frame-bench-gles";
    if (!prepareBusyFloor(folder, floor)) {
        state.SkipWithError("the floor is not in play");
        finishBusyFloor(folder);
        return;
    }
    {
        engine::gles::OffscreenContext context(width, height);
        if (!context.isValid()) {
            state.SkipWithError("no offscreen GL ES context");
            finishBusyFloor(folder);
            return;
        }
        engine::gles::GlesRenderer renderer;
        renderer.renderStage(width, height);
        glFinish();
        // The driver draws when it is asked to finish: that is part of the frame.
        for (auto _ : state) {
            renderer.renderStage(width, height);
            glFinish();
        }
        state.counters["quads"] = static_cast<double>(renderer.lastFrame().quads);
        state.counters["draw_calls"] = static_cast<double>(renderer.lastFrame().drawCalls);
    }
    finishBusyFloor(folder);
}

void drawTheSameQuadsWithPlainSdl(benchmark::State& state)
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "upstairs-frame-bench-plain";
    if (!prepareBusyFloor(folder)) {
        state.SkipWithError("the floor is not in play");
        finishBusyFloor(folder);
        return;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* output = SDL_CreateSoftwareRenderer(surface);
    {
        QuadList list(output);
        engine::Stage::instance().getRunningScene()->visit(list, engine::Transform2{}, 255);
        for (auto _ : state) {
            SDL_SetRenderDrawColor(output, 0, 0, 0, 255);
            SDL_RenderClear(output);
            for (const Quad& q : list.quads) {
                if (!q.texture) {
                    SDL_SetRenderDrawBlendMode(output, SDL_BLENDMODE_BLEND);
                    SDL_SetRenderDrawColor(output, q.tint.r, q.tint.g, q.tint.b, q.tint.a);
                    SDL_RenderFillRectF(output, &q.target);
                    continue;
                }
                SDL_SetTextureBlendMode(q.texture, q.blend);
                SDL_SetTextureColorMod(q.texture, q.tint.r, q.tint.g, q.tint.b);
                SDL_SetTextureAlphaMod(q.texture, q.tint.a);
                if (q.angle == 0 && q.flip == SDL_FLIP_NONE)
                    SDL_RenderCopyF(output, q.texture, &q.source, &q.target);
                else
                    SDL_RenderCopyExF(output, q.texture, &q.source, &q.target, q.angle, nullptr, q.flip);
            }
            SDL_RenderFlush(output);
        }
        state.counters["quads"] = static_cast<double>(list.quads.size());
    }
    SDL_DestroyRenderer(output);
    SDL_FreeSurface(surface);
    finishBusyFloor(folder);
}

// The scaling pass alone, over a frame of the design's size: SDL's software
// linear copy, and the renderer's own scaler from the same pixels read back.
void scaleFrameWithSdl(benchmark::State& state, int width, int height)
{
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* output = SDL_CreateSoftwareRenderer(surface);
    SDL_Texture* frame = SDL_CreateTexture(output, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, kWidth, kHeight);
    SDL_SetTextureBlendMode(frame, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(frame, SDL_ScaleModeLinear);
    const SDL_Rect area{0, 0, width, height};
    for (auto _ : state) {
        SDL_RenderCopy(output, frame, nullptr, &area);
        SDL_RenderFlush(output);
    }
    SDL_DestroyTexture(frame);
    SDL_DestroyRenderer(output);
    SDL_FreeSurface(surface);
}

void scaleFrameWithOwnScaler(benchmark::State& state, int width, int height)
{
    std::vector<std::uint8_t> from(static_cast<std::size_t>(kWidth) * kHeight * 4, 90);
    std::vector<std::uint8_t> to(static_cast<std::size_t>(width) * height * 4);
    engine::sdl::FrameScaler scaler;
    for (auto _ : state) {
        scaler.scale({from.data(), kWidth, kHeight, kWidth * 4}, {to.data(), width, height, width * 4});
        benchmark::DoNotOptimize(to.data());
    }
}

} // namespace

BENCHMARK_CAPTURE(scaleFrameWithSdl, scaled097, 621, 1102)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(scaleFrameWithOwnScaler, scaled097, 621, 1102)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(scaleFrameWithSdl, scaled150, 960, 1704)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(scaleFrameWithOwnScaler, scaled150, 960, 1704)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(drawBusyFloorWithTheEngine, inPlay, 42)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(drawBusyFloorWithTheEngine, tutorialSpotlight, 1)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(drawBusyFloorWithTheEngine, inPlayScaled097, 42, 621, 1102)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(drawBusyFloorWithTheEngine, tutorialSpotlightScaled097, 1, 621, 1102)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(drawBusyFloorWithTheEngine, inPlayScaled050, 42, 320, 568)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(drawBusyFloorWithTheEngine, inPlayScaled150, 42, 960, 1704)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(drawBusyFloorWithTheEngine, inPlayWide, 42, 1000, 1136)->Unit(benchmark::kMicrosecond);
BENCHMARK(drawTheSameQuadsWithPlainSdl)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(drawTheFirstFrame, design, kWidth, kHeight)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(drawTheFirstFrame, scaled097, 621, 1102)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(drawBusyFloorWithGles, inPlay, 42)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(drawBusyFloorWithGles, tutorialSpotlight, 1)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(drawBusyFloorWithGles, inPlayScaled097, 42, 621, 1102)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(drawBusyFloorWithGles, tutorialSpotlightScaled097, 1, 621, 1102)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(drawBusyFloorWithGles, inPlayScaled050, 42, 320, 568)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(drawBusyFloorWithGles, inPlayScaled150, 42, 960, 1704)->Unit(benchmark::kMicrosecond);
