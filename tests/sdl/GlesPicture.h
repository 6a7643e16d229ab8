// A picture drawn by the GL ES renderer in an offscreen context and read
// back, so tests can check its pixels beside the software canvas's.
#pragma once

#include "engine/Node.h"
#include "engine/gles/GlesRenderer.h"
#include "engine/gles/OffscreenContext.h"
#include "engine/sdl/Canvas.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace sdltest {

class GlesPicture {
public:
    GlesPicture(int width, int height) : context_(width, height)
    {
        if (context_.isValid()) renderer_ = std::make_unique<engine::gles::GlesRenderer>();
    }
    ~GlesPicture()
    {
        // The renderer's GL objects go with the context they were made in.
        context_.makeCurrent();
        renderer_.reset();
    }
    GlesPicture(const GlesPicture&) = delete;
    GlesPicture& operator=(const GlesPicture&) = delete;

    bool isValid() const { return renderer_ && renderer_->isValid(); }
    int width() const { return context_.width(); }
    int height() const { return context_.height(); }
    engine::gles::GlesRenderer& renderer() const { return *renderer_; }

    void render(engine::Node* root, engine::Size design)
    {
        if (!isValid()) return;
        context_.makeCurrent();
        renderer_->render(root, design, width(), height());
        pixels_ = context_.readPixels();
    }
    void renderStage()
    {
        if (!isValid()) return;
        context_.makeCurrent();
        renderer_->renderStage(width(), height());
        pixels_ = context_.readPixels();
    }
    // Black with alpha 0 outside the picture or before the first frame.
    engine::sdl::Rgba pixel(int x, int y) const
    {
        if (x < 0 || y < 0 || x >= width() || y >= height() || pixels_.empty()) return {};
        const std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width()) +
                                          static_cast<std::size_t>(x)) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
    bool savePng(const std::string& path) const { return context_.savePng(path); }

private:
    engine::gles::OffscreenContext context_;
    std::unique_ptr<engine::gles::GlesRenderer> renderer_;
    std::vector<std::uint8_t> pixels_;
};

} // namespace sdltest
