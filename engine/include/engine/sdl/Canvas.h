// An offscreen picture the engine draws into: a 32-bit surface with SDL's
// software renderer, so tests and tools can save a PNG of any moment without
// a display or a video driver.
#pragma once

#include "engine/Geometry.h"

#include <cstdint>
#include <memory>
#include <string>

struct SDL_Renderer;
struct SDL_Surface;

namespace engine {
class Node;
}

namespace engine::sdl {

class SdlRenderer;

// One pixel, straight (not premultiplied) alpha.
struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    constexpr bool operator==(const Rgba&) const = default;
};

class Canvas {
public:
    // Sizes are clamped to 1 .. 8192 pixels a side.
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    // False when SDL could not make the surface or its renderer (logged);
    // drawing and saving then do nothing.
    bool isValid() const;
    int width() const { return width_; }
    int height() const { return height_; }

    // See SdlRenderer::render and renderStage.
    void render(Node* root, Size design);
    void renderStage();
    SdlRenderer* renderer() const { return renderer_.get(); }

    // Black with alpha 0 outside the canvas.
    Rgba pixel(int x, int y) const;
    // Writes the picture as a PNG; false (logged) unless every byte reached
    // the file (a full disk is an error; a half-written file is removed).
    bool savePng(const std::string& path) const;

private:
    int width_;
    int height_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* output_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
};

// Draws the stage's running scene on a canvas of the given size and saves it.
bool renderToPng(const std::string& path, Size pixelSize);

} // namespace engine::sdl
