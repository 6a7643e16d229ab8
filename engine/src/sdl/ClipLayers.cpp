// Clipping by masks. A stencil pixel marks the area when its alpha (the
// stencil's pictures laid over each other, each sampled between its four
// nearest texels) is above the threshold. Where the content may not show is
// kept as rectangles: the runs of such pixels along each row, a run that
// the next row repeats growing downwards, so a round spotlight is a few
// hundred plain copies and an upright rectangle one.
#include "ClipLayers.h"

#include "engine/Log.h"

#include <algorithm>
#include <cmath>

namespace engine::sdl {
namespace {

void destroy(SDL_Texture*& texture)
{
    if (texture) SDL_DestroyTexture(texture);
    texture = nullptr;
}

SDL_Rect intersection(const SDL_Rect& a, const SDL_Rect& b)
{
    SDL_Rect both{};
    return SDL_IntersectRect(&a, &b, &both) ? both : SDL_Rect{0, 0, 0, 0};
}

// Alpha, 0 to 255, of the picture's stored texel (x, y).
float texel(const SDL_Surface& image, const SDL_Rect& source, int x, int y)
{
    const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const unsigned char*>(image.pixels) +
                                                             static_cast<std::ptrdiff_t>(source.y + y) * image.pitch);
    return static_cast<float>(row[source.x + x] >> 24);
}

// The picture's alpha, 0 to 1, at its (u, v): between the four nearest
// texels, as a linearly filtered copy would draw it.
float alphaAt(const StencilPicture& picture, float u, float v)
{
    if (!(u >= 0 && u <= 1 && v >= 0 && v <= 1)) return 0;
    if (!picture.pixels) return 1;
    const SDL_Rect& source = picture.source;
    const float sx = (picture.rotated ? 1 - v : u) * static_cast<float>(source.w) - 0.5f;
    const float sy = (picture.rotated ? u : v) * static_cast<float>(source.h) - 0.5f;
    const float cx = std::clamp(sx, 0.0f, static_cast<float>(source.w - 1));
    const float cy = std::clamp(sy, 0.0f, static_cast<float>(source.h - 1));
    const int x0 = static_cast<int>(cx), y0 = static_cast<int>(cy);
    const int x1 = std::min(x0 + 1, source.w - 1), y1 = std::min(y0 + 1, source.h - 1);
    const float fx = cx - static_cast<float>(x0), fy = cy - static_cast<float>(y0);
    const SDL_Surface& image = *picture.pixels;
    const float top = texel(image, source, x0, y0) + (texel(image, source, x1, y0) - texel(image, source, x0, y0)) * fx;
    const float bottom =
        texel(image, source, x0, y1) + (texel(image, source, x1, y1) - texel(image, source, x0, y1)) * fx;
    return (top + (bottom - top) * fy) / 255.0f;
}

// A picture drawn upright at its own size on whole pixels: frame pixel
// (x, y) is its texel (x + dx, y + dy). Sets the offset.
bool isPixelForPixel(const StencilPicture& picture, int& dx, int& dy)
{
    const SDL_Rect& source = picture.source;
    if (!picture.pixels || picture.rotated || picture.u[1] != 0 || picture.v[0] != 0) return false;
    const float sx = picture.u[0] * static_cast<float>(source.w), sy = picture.v[1] * static_cast<float>(source.h);
    const float ox = picture.u[2] * static_cast<float>(source.w), oy = picture.v[2] * static_cast<float>(source.h);
    if (std::fabs(sx - 1) > 1e-4f || std::fabs(sy - 1) > 1e-4f) return false;
    if (std::fabs(ox - std::round(ox)) > 1e-3f || std::fabs(oy - std::round(oy)) > 1e-3f) return false;
    dx = static_cast<int>(std::round(ox));
    dy = static_cast<int>(std::round(oy));
    return true;
}

// Lays the picture's alpha (times its opacity) over `coverage`, the alpha
// so far of each pixel of `area`.
void cover(const StencilPicture& picture, const SDL_Rect& area, std::vector<float>& coverage)
{
    const SDL_Rect rect = intersection(picture.bounds, area);
    const float opacity = picture.opacity / 255.0f;
    int dx = 0, dy = 0;
    const bool direct = isPixelForPixel(picture, dx, dy);
    for (int y = rect.y; y < rect.y + rect.h; ++y) {
        float* out = &coverage[static_cast<std::size_t>(y - area.y) * static_cast<std::size_t>(area.w) +
                               static_cast<std::size_t>(rect.x - area.x)];
        const float cy = static_cast<float>(y) + 0.5f;
        for (int x = rect.x; x < rect.x + rect.w; ++x, ++out) {
            float own = 0;
            if (direct) {
                const int tx = x + dx, ty = y + dy;
                if (tx >= 0 && ty >= 0 && tx < picture.source.w && ty < picture.source.h)
                    own = texel(*picture.pixels, picture.source, tx, ty) / 255.0f;
            } else {
                const float cx = static_cast<float>(x) + 0.5f;
                own = alphaAt(picture, picture.u[0] * cx + picture.u[1] * cy + picture.u[2],
                              picture.v[0] * cx + picture.v[1] * cy + picture.v[2]);
            }
            own *= opacity;
            *out = own + *out * (1 - own);
        }
    }
}

} // namespace

ClipLayers::~ClipLayers()
{
    for (Layer& layer : layers_) destroy(layer.saved);
}

void ClipLayers::startFrame(SDL_Texture* frame, int width, int height)
{
    frame_ = frame;
    whole_ = {0, 0, width, height};
    open_.clear();
}

bool ClipLayers::marking() const { return !open_.empty() && !open_.back().inContent; }

void ClipLayers::mark(StencilPicture picture)
{
    if (!marking() || !frame_ || picture.bounds.w <= 0 || picture.bounds.h <= 0) return;
    open_.back().stencil.push_back(std::move(picture));
}

bool ClipLayers::drawsShow() const
{
    return std::none_of(open_.begin(), open_.end(),
                        [](const Open& open) { return open.inContent && open.mode == Mode::Hidden; });
}

SDL_Rect ClipLayers::limit() const
{
    for (auto open = open_.rbegin(); open != open_.rend(); ++open)
        if (open->inContent) return open->limit;
    return whole_;
}

void ClipLayers::applyLimit()
{
    if (!frame_) return;
    const SDL_Rect rect = limit();
    const bool whole = rect.x == whole_.x && rect.y == whole_.y && rect.w == whole_.w && rect.h == whole_.h;
    SDL_RenderSetClipRect(output_, whole ? nullptr : &rect);
}

void ClipLayers::begin(float alphaThreshold, bool inverted)
{
    if (marking()) {
        ++open_.back().heldClips;
        return;
    }
    Open open;
    open.threshold = alphaThreshold;
    open.inverted = inverted;
    open_.push_back(std::move(open));
}

void ClipLayers::content()
{
    if (open_.empty() || open_.back().heldClips > 0 || open_.back().inContent) return;
    const SDL_Rect outer = limit();
    Open& open = open_.back();
    open.inContent = true;
    open.limit = outer;
    if (!frame_) {
        if (!reportedNoFrame_) log("clipping: this output has no render targets; clipped nodes show unclipped");
        reportedNoFrame_ = true;
        open.mode = Mode::Direct;
        return;
    }
    SDL_Rect area{0, 0, 0, 0};
    for (const StencilPicture& picture : open.stencil) {
        if (area.w <= 0 || area.h <= 0)
            area = picture.bounds;
        else
            SDL_UnionRect(&area, &picture.bounds, &area);
    }
    area = intersection(area, outer);
    // A stencil that marks nothing: a spotlight shows all, a plain clip nothing.
    const Mode unmarked = open.inverted ? Mode::Direct : Mode::Hidden;
    if (area.w <= 0 || area.h <= 0) {
        open.mode = unmarked;
    } else {
        // A plain clip draws on its stencil's bounds only.
        if (!open.inverted) open.limit = area;
        open.area = area;
        open.mode = maskFor(open, area);
        if (open.mode == Mode::Masked) save(open, open_.size() - 1);
    }
    open.stencil.clear();
    applyLimit();
}

void ClipLayers::end()
{
    if (open_.empty()) return;
    if (open_.back().heldClips > 0) {
        --open_.back().heldClips;
        return;
    }
    const Open closed = std::move(open_.back());
    open_.pop_back();
    applyLimit();
    if (closed.mode == Mode::Masked) restore(closed, open_.size());
}

ClipLayers::Mode ClipLayers::maskFor(Open& open, const SDL_Rect& area)
{
    const std::size_t count = static_cast<std::size_t>(area.w) * static_cast<std::size_t>(area.h);
    coverage_.assign(count, 0.0f);
    for (const StencilPicture& picture : open.stencil) cover(picture, area, coverage_);
    // Compared on the 0 to 255 scale of the stencil's alpha.
    const float threshold = std::isfinite(open.threshold) ? open.threshold * 255.0f : 255.0f;
    std::size_t keptOff = 0;
    std::vector<SDL_Rect> growing, row;
    for (int y = 0; y < area.h; ++y) {
        row.clear();
        const float* line = &coverage_[static_cast<std::size_t>(y) * static_cast<std::size_t>(area.w)];
        for (int x = 0; x < area.w;) {
            const bool marked = line[x] * 255.0f > threshold;
            if (marked != open.inverted) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < area.w && (line[x] * 255.0f > threshold) == open.inverted) ++x;
            row.push_back({area.x + start, area.y + y, x - start, 1});
            keptOff += static_cast<std::size_t>(x - start);
        }
        const bool same = row.size() == growing.size() &&
                          std::equal(row.begin(), row.end(), growing.begin(), [](const SDL_Rect& a, const SDL_Rect& b) {
                              return a.x == b.x && a.w == b.w;
                          });
        if (same) {
            for (SDL_Rect& rect : growing) ++rect.h;
        } else {
            open.keptOff.insert(open.keptOff.end(), growing.begin(), growing.end());
            growing = row;
        }
    }
    open.keptOff.insert(open.keptOff.end(), growing.begin(), growing.end());
    // Kept off everywhere on its own bounds: a plain clip shows nothing.
    if (keptOff == count && !open.inverted) return Mode::Hidden;
    return keptOff > 0 ? Mode::Masked : Mode::Direct;
}

bool ClipLayers::layerFor(std::size_t depth, int width, int height)
{
    if (layers_.size() <= depth) layers_.resize(depth + 1);
    Layer& layer = layers_[depth];
    if (layer.width < width || layer.height < height || !layer.saved) {
        width = std::max(width, layer.width);
        height = std::max(height, layer.height);
        destroy(layer.saved);
        // The frame's format: saving and putting back are plain copies.
        Uint32 format = SDL_PIXELFORMAT_ARGB8888;
        SDL_QueryTexture(frame_, &format, nullptr, nullptr, nullptr);
        layer.saved = SDL_CreateTexture(output_, format, SDL_TEXTUREACCESS_TARGET, width, height);
        if (layer.saved) SDL_SetTextureBlendMode(layer.saved, SDL_BLENDMODE_NONE);
        layer.width = width;
        layer.height = height;
    }
    return layer.saved != nullptr;
}

void ClipLayers::save(const Open& open, std::size_t depth)
{
    const SDL_Rect& area = open.area;
    if (!layerFor(depth, area.w, area.h)) {
        log("clipping: no layer for a clip (%s); its content shows unclipped", SDL_GetError());
        open_[depth].mode = Mode::Direct;
        return;
    }
    const SDL_Rect corner{0, 0, area.w, area.h};
    SDL_SetRenderTarget(output_, layers_[depth].saved);
    SDL_RenderCopy(output_, frame_, &area, &corner);
    SDL_SetRenderTarget(output_, frame_);
}

void ClipLayers::restore(const Open& open, std::size_t depth)
{
    for (const SDL_Rect& rect : open.keptOff) {
        const SDL_Rect from{rect.x - open.area.x, rect.y - open.area.y, rect.w, rect.h};
        SDL_RenderCopy(output_, layers_[depth].saved, &from, &rect);
    }
}

} // namespace engine::sdl
