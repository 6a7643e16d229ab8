// Common ground for the drawing backends' tests: the engine's visual fixture
// (a headless stage, a scratch directory as the only search path, the log
// captured), a small picture to draw on with the SDL software canvas or the
// GL ES renderer offscreen, pictures made on the spot, pixel checks with a
// tolerance, and each test's picture kept as an artefact in the build
// tree's screenshots folder.
#pragma once

#include "GlesPicture.h"

#include "support/VisualFixture.h"

#include "engine/Node.h"
#include "engine/sdl/Canvas.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/gles/TrueTypeFonts.h"
#include "engine/sdl/Fonts.h"

#include <SDL.h>
#include <SDL_image.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <tuple>

namespace sdltest {

using engine::sdl::Rgba;

inline constexpr Rgba red{255, 0, 0, 255};
inline constexpr Rgba green{0, 255, 0, 255};
inline constexpr Rgba blue{0, 0, 255, 255};
inline constexpr Rgba white{255, 255, 255, 255};
inline constexpr Rgba black{0, 0, 0, 255};
inline constexpr Rgba magenta{255, 0, 255, 255};

inline std::string describe(Rgba c)
{
    char text[32];
    std::snprintf(text, sizeof text, "(%d, %d, %d, %d)", c.r, c.g, c.b, c.a);
    return text;
}

inline bool near(Rgba a, Rgba b, int tolerance)
{
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance && std::abs(a.a - b.a) <= tolerance;
}

// Where a test's pictures go; made on first use.
inline std::filesystem::path artefactDirectory()
{
    const std::filesystem::path dir = UPSTAIRS_SCREENSHOT_DIR;
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    return dir;
}

enum class Backend { Sdl, Gles };

inline const char* nameOf(Backend backend) { return backend == Backend::Sdl ? "sdl" : "gles"; }

class CanvasTest : public enginetest::VisualTest {
protected:
    static constexpr engine::Size kDesign{200, 200};

    // Which renderer draws; the SDL canvas unless a test runs on each.
    virtual Backend backend() const { return Backend::Sdl; }

    void SetUp() override
    {
        VisualTest::SetUp();
        engine::sdl::FontLibrary::instance().closeAll();
        engine::gles::TrueTypeFonts::instance().closeAll();
        root = engine::Node::create();
        root->retain();
        resize(200, 200);
    }
    void TearDown() override
    {
        root->release();
        gl.reset();
        engine::FontMetrics::install(nullptr);
        engine::sdl::FontLibrary::instance().closeAll();
        engine::gles::TrueTypeFonts::instance().closeAll();
        VisualTest::TearDown();
    }

    // A picture of another size for the next draws.
    void resize(int width, int height)
    {
        gl.reset();
        if (backend() == Backend::Gles) {
            gl = std::make_unique<GlesPicture>(width, height);
            ASSERT_TRUE(gl->isValid()) << "no offscreen GL ES context";
        } else {
            canvas = std::make_unique<engine::sdl::Canvas>(width, height);
        }
    }

    // Labels measure with the fonts the backend draws with.
    void installFontMetrics()
    {
        if (backend() == Backend::Gles)
            engine::gles::installTrueTypeMetrics();
        else
            engine::sdl::installFontMetrics();
    }

    Rgba pixel(int x, int y) const { return gl ? gl->pixel(x, y) : canvas->pixel(x, y); }
    // Textured and plain quads the last frame sent out.
    std::size_t quadsDrawn() const
    {
        return gl ? gl->renderer().lastFrame().quads : canvas->renderer()->quadsDrawn();
    }

    // A PNG of four coloured quadrants (top left, top right, bottom left,
    // bottom right as seen), in the scratch directory.
    std::string writeQuadrants(const std::string& name, int width, int height, Rgba topLeft, Rgba topRight,
                               Rgba bottomLeft, Rgba bottomRight)
    {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
        const Rgba colours[4] = {topLeft, topRight, bottomLeft, bottomRight};
        for (int i = 0; i < 4; ++i) {
            const SDL_Rect quadrant{(i % 2) * width / 2, (i / 2) * height / 2, width / 2, height / 2};
            const Rgba c = colours[i];
            SDL_FillRect(surface, &quadrant, SDL_MapRGBA(surface->format, c.r, c.g, c.b, c.a));
        }
        const std::string path = dir / name;
        EXPECT_EQ(IMG_SavePNG(surface, path.c_str()), 0) << IMG_GetError();
        SDL_FreeSurface(surface);
        return path;
    }
    std::string writeImage(const std::string& name, int width, int height, Rgba colour)
    {
        return writeQuadrants(name, width, height, colour, colour, colour, colour);
    }

    // Draws `root` on the canvas and keeps the picture under the test's name.
    void draw()
    {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "." + info->name() + ".png";
        for (char& c : name)
            if (c == '/') c = '_';
        const std::string path = (artefactDirectory() / name).string();
        if (gl) {
            gl->render(root, kDesign);
            gl->savePng(path);
        } else {
            canvas->render(root, kDesign);
            canvas->savePng(path);
        }
    }

    void expectPixel(int x, int y, Rgba expected, int tolerance = 3, const std::string& what = "")
    {
        const Rgba actual = pixel(x, y);
        EXPECT_TRUE(near(actual, expected, tolerance))
            << what << " at (" << x << ", " << y << "): " << describe(actual) << ", expected " << describe(expected);
    }

    std::unique_ptr<engine::sdl::Canvas> canvas;
    std::unique_ptr<GlesPicture> gl;
    engine::Node* root = nullptr;
};

// A canvas test run on each backend.
class OnEachBackend : public CanvasTest, public testing::WithParamInterface<Backend> {
protected:
    Backend backend() const override { return GetParam(); }
};

// A table's case run on each backend.
template <class Case>
class CaseOnEachBackend : public CanvasTest, public testing::WithParamInterface<std::tuple<Backend, Case>> {
protected:
    Backend backend() const override { return std::get<0>(this->GetParam()); }
    const Case& testCase() const { return std::get<1>(this->GetParam()); }
};

inline const auto eachBackend = testing::Values(Backend::Sdl, Backend::Gles);

inline std::string backendName(const testing::TestParamInfo<Backend>& info) { return nameOf(info.param); }

// "sdl_upright", "gles_upright", ...
template <class Case>
std::string caseName(const testing::TestParamInfo<std::tuple<Backend, Case>>& info)
{
    return std::string(nameOf(std::get<0>(info.param))) + "_" + std::get<1>(info.param).name;
}

} // namespace sdltest
