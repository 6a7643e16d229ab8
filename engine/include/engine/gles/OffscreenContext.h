// An OpenGL ES 2.0 context without a display, for tests, benches and tools:
// Mesa's surfaceless EGL platform (or the default display where that is
// missing) with a pbuffer of the given size, 8 bits a channel and an 8-bit
// stencil. Reading the pixels back is for checking pictures; the renderer
// itself never does.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine::gles {

class OffscreenContext {
public:
    // Sizes are clamped to 1 .. 8192 pixels a side. The context is current
    // on this thread once made.
    OffscreenContext(int width, int height);
    ~OffscreenContext();
    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;

    // False (logged) when EGL could not give a context; nothing else works then.
    bool isValid() const { return context_ != nullptr; }
    int width() const { return width_; }
    int height() const { return height_; }
    void makeCurrent() const;

    // The frame's pixels as straight RGBA, top row first; empty when invalid.
    std::vector<std::uint8_t> readPixels() const;
    // Writes the frame as a PNG; false (logged) when it cannot be written.
    bool savePng(const std::string& path) const;

private:
    int width_;
    int height_;
    void* context_ = nullptr;
    void* surface_ = nullptr;
};

} // namespace engine::gles
