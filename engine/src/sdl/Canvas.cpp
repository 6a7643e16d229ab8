// Offscreen canvases: SDL's software renderer drawing into a surface that
// the canvas owns. Pixels are read back from the surface after a flush.
#include "engine/sdl/Canvas.h"

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Stage.h"
#include "engine/sdl/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

namespace engine::sdl {
namespace {

constexpr int kMaxSide = 8192;

} // namespace

Canvas::Canvas(int width, int height)
    : width_(std::clamp(width, 1, kMaxSide)), height_(std::clamp(height, 1, kMaxSide))
{
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface_) {
        log("canvas: no %d x %d surface: %s", width_, height_, SDL_GetError());
        return;
    }
    output_ = SDL_CreateSoftwareRenderer(surface_);
    if (!output_) {
        log("canvas: no software renderer: %s", SDL_GetError());
        return;
    }
    renderer_ = std::make_unique<SdlRenderer>(output_);
}

Canvas::~Canvas()
{
    renderer_.reset();
    if (output_) SDL_DestroyRenderer(output_);
    if (surface_) SDL_FreeSurface(surface_);
}

bool Canvas::isValid() const { return renderer_ != nullptr; }

void Canvas::render(Node* root, Size design)
{
    if (!renderer_) return;
    renderer_->render(root, design);
    SDL_RenderFlush(output_);
}

void Canvas::renderStage()
{
    Stage& stage = Stage::instance();
    render(stage.getRunningScene(), stage.getWinSize());
}

Rgba Canvas::pixel(int x, int y) const
{
    if (!surface_ || x < 0 || y < 0 || x >= width_ || y >= height_) return {};
    const auto* row = static_cast<const unsigned char*>(surface_->pixels) + static_cast<std::ptrdiff_t>(y) * surface_->pitch;
    const std::uint32_t value = reinterpret_cast<const std::uint32_t*>(row)[x];
    return {static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 8),
            static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 24)};
}

bool Canvas::savePng(const std::string& path) const
{
    if (!surface_) return false;
    if (IMG_SavePNG(surface_, path.c_str()) != 0) {
        log("canvas: could not write %s: %s", path.c_str(), IMG_GetError());
        return false;
    }
    return true;
}

bool renderToPng(const std::string& path, Size pixelSize)
{
    if (!(pixelSize.width >= 1) || !(pixelSize.height >= 1)) {
        log("canvas: refusing a %f x %f picture", static_cast<double>(pixelSize.width),
            static_cast<double>(pixelSize.height));
        return false;
    }
    Canvas canvas(static_cast<int>(std::lround(std::min(pixelSize.width, 8192.0f))),
                  static_cast<int>(std::lround(std::min(pixelSize.height, 8192.0f))));
    if (!canvas.isValid()) return false;
    canvas.renderStage();
    return canvas.savePng(path);
}

} // namespace engine::sdl
