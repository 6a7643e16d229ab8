// Offscreen canvases: SDL's software renderer drawing into a surface that
// the canvas owns. Pixels are read back from the surface after a flush.
#include "engine/sdl/Canvas.h"

#include "engine/FileReplace.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Stage.h"
#include "engine/sdl/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace engine::sdl {
namespace {

constexpr int kMaxSide = 8192;

// SDL_image's own file writer does not report a failed flush or close (a
// full disk), and truncates the file it writes over first, so the picture is
// encoded into memory and written beside the target, then renamed over it
// (replaceFile): a failed write leaves the file that was there.
struct MemorySink {
    // Owned by encodePng's caller. The position below is where the next write lands, and a seek
    // may put it beyond the end.
    std::vector<unsigned char>* bytes;
    std::size_t at = 0;
};

Sint64 SDLCALL sinkSize(SDL_RWops* rw)
{
    return static_cast<Sint64>(static_cast<MemorySink*>(rw->hidden.unknown.data1)->bytes->size());
}

Sint64 SDLCALL sinkSeek(SDL_RWops* rw, Sint64 offset, int whence)
{
    auto* sink = static_cast<MemorySink*>(rw->hidden.unknown.data1);
    const Sint64 base = whence == RW_SEEK_SET ? 0
                        : whence == RW_SEEK_CUR ? static_cast<Sint64>(sink->at)
                                                : static_cast<Sint64>(sink->bytes->size());
    // Any whence other than set and current counts from the end: with 10 bytes stored, an offset
    // of -4 gives 6. A position before the start is refused and leaves the old one; one past the
    // end is accepted, and the next write fills the gap with zeros.
    if (base + offset < 0) return -1;
    sink->at = static_cast<std::size_t>(base + offset);
    return static_cast<Sint64>(sink->at);
}

size_t SDLCALL sinkRead(SDL_RWops*, void*, size_t, size_t)
{
    // The stream only takes output, so a read reports no objects.
    return 0;
}

size_t SDLCALL sinkWrite(SDL_RWops* rw, const void* data, size_t size, size_t count)
{
    auto* sink = static_cast<MemorySink*>(rw->hidden.unknown.data1);
    const std::size_t n = size * count;
    // Grows only when the write passes the end, so writing after a seek back overwrites in place:
    // 4 bytes written at 8 of 10 make the size 12.
    if (sink->bytes->size() < sink->at + n) sink->bytes->resize(sink->at + n);
    std::memcpy(sink->bytes->data() + sink->at, data, n);
    sink->at += n;
    return count;
}

int SDLCALL sinkClose(SDL_RWops* rw)
{
    // Frees the stream alone: the sink is a local of encodePng.
    SDL_FreeRW(rw);
    return 0;
}

bool encodePng(SDL_Surface* surface, std::vector<unsigned char>& out)
{
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return false;
    MemorySink sink{&out};
    rw->size = sinkSize;
    rw->seek = sinkSeek;
    rw->read = sinkRead;
    rw->write = sinkWrite;
    rw->close = sinkClose;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &sink;
    // The final 1 has SDL_image close the stream through sinkClose, so rw must not be used after
    // this call. The sink lives until the return, which covers that close.
    return IMG_SavePNG_RW(surface, rw, 1) == 0 && !out.empty();
}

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
    renderer_ = std::make_unique<SdlRenderer>(output_, surface_);
}

Canvas::~Canvas()
{
    // Taken down in reverse order of creation: renderer_ was built on output_ and surface_, and
    // output_ draws into surface_.
    renderer_.reset();
    if (output_) SDL_DestroyRenderer(output_);
    if (surface_) SDL_FreeSurface(surface_);
}

// renderer_ is created last, so having it implies the surface and the software renderer too.
bool Canvas::isValid() const { return renderer_ != nullptr; }

void Canvas::render(Node* root, Size design)
{
    if (!renderer_) return;
    renderer_->render(root, design);
    // SDL may queue drawing commands; the flush carries them out, so that pixel() and savePng(),
    // which read the surface directly, see the finished picture.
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
    // The pitch counts bytes, so the row is found through a byte pointer before x is applied in
    // whole pixels.
    const auto* row = static_cast<const unsigned char*>(surface_->pixels) + static_cast<std::ptrdiff_t>(y) * surface_->pitch;
    const std::uint32_t value = reinterpret_cast<const std::uint32_t*>(row)[x];
    // ARGB8888 keeps alpha in the top byte: 0x80FF4020 gives red 0xFF, green 0x40, blue 0x20 and
    // alpha 0x80.
    return {static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 8),
            static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 24)};
}

bool Canvas::savePng(const std::string& path) const
{
    if (!surface_) return false;
    std::vector<unsigned char> png;
    if (!encodePng(surface_, png)) {
        log("canvas: could not encode %s: %s", path.c_str(), IMG_GetError());
        return false;
    }
    std::string error;
    if (replaceFile(path, std::string_view(reinterpret_cast<const char*>(png.data()), png.size()), error)) return true;
    log("canvas: could not write %s: %s", path.c_str(), error.c_str());
    return false;
}

bool renderToPng(const std::string& path, Size pixelSize)
{
    // Written as negated comparisons so that a NaN side is refused along with those below 1.
    if (!(pixelSize.width >= 1) || !(pixelSize.height >= 1)) {
        log("canvas: refusing a %f x %f picture", static_cast<double>(pixelSize.width),
            static_cast<double>(pixelSize.height));
        return false;
    }
    // Limited before rounding, because lround has no defined result for an infinite or huge value.
    // A side of 99.5 becomes 100.
    Canvas canvas(static_cast<int>(std::lround(std::min(pixelSize.width, 8192.0f))),
                  static_cast<int>(std::lround(std::min(pixelSize.height, 8192.0f))));
    if (!canvas.isValid()) return false;
    canvas.renderStage();
    return canvas.savePng(path);
}

} // namespace engine::sdl
