// Drawing nodes with SDL. A picture is a rectangle of a texture placed in a
// node's own space; the node's transform and the design-to-pixel mapping
// take it to the output. Transforms that keep right angles (every mix of
// rotation, scale and mirroring) go through SDL's copy with rotation and
// flips; a sheared one is drawn as two textured triangles.
#include "engine/sdl/SdlRenderer.h"

#include "ClipLayers.h"
#include "Images.h"
#include "ScaledPictures.h"
#include "TextCache.h"

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/SeenDrawing.h"
#include "engine/SpriteFrame.h"
#include "engine/Stage.h"
#include "engine/TextPlacement.h"
#include "engine/Texture.h"
#include "engine/View.h"
#include "engine/sdl/Fonts.h"
#include "engine/sdl/FrameScaler.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine::sdl {
namespace {

// Design units (y up) to pixels of the viewport (y down).
struct Mapping {
    // Output pixels per design unit, the same for both axes.
    float scale = 1;
    float designHeight = 0;
    SDL_Rect viewport{};

    // With scale 2 and a design height of 320, (10, 300) becomes (20, 40). The result is relative
    // to the viewport's corner, so the viewport must be set on the output before anything is drawn
    // with it.
    SDL_FPoint toPixels(Vec2 world) const { return {world.x * scale, (designHeight - world.y) * scale}; }
};

Mapping mappingFor(SDL_Renderer* output, Size design)
{
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(output, &width, &height);
    // A temporary View works out the fit, so the picture on the output follows the same rules as
    // any other View with this policy. Only the viewport is rounded to whole pixels; the scale
    // stays exact.
    View view("", Size(static_cast<float>(width), static_cast<float>(height)));
    view.setDesignResolution(design, FitPolicy::ShowAll);
    const Rect area = view.getViewport();
    Mapping mapping;
    mapping.scale = view.getScale();
    mapping.designHeight = view.getDesignResolution().height;
    mapping.viewport = {static_cast<int>(std::lround(area.origin.x)), static_cast<int>(std::lround(area.origin.y)),
                        static_cast<int>(std::lround(area.size.width)), static_cast<int>(std::lround(area.size.height))};
    return mapping;
}

// A rectangle of a texture (`source` as stored: a rotated frame is stored
// turned 90° clockwise) shown over `place` in node space, mirrored as asked.
struct Picture {
    SDL_Texture* texture = nullptr;
    SDL_Rect source{};
    bool rotated = false;
    Rect place;
    bool flipX = false;
    bool flipY = false;
    // How a frame smaller than the design keeps the picture on SDL's
    // unscaled copy: an image by a copy scaled to its place, text
    // (rasterised for the output) by its own size. `textRatio`: the output
    // pixels a pixel of the text covers when its label is not scaled (0:
    // not text).
    bool image = false;
    std::uint8_t veil = 255;
    float textRatio = 0;
};

constexpr int kCheckerCells = 4;

SDL_Texture* makePlaceholder(SDL_Renderer* output)
{
    std::array<std::uint32_t, kCheckerCells * kCheckerCells> pixels{};
    // Cells whose x + y is even are magenta and the others black, all at full alpha.
    for (int y = 0; y < kCheckerCells; ++y)
        for (int x = 0; x < kCheckerCells; ++x)
            pixels[y * kCheckerCells + x] = (x + y) % 2 == 0 ? 0xffff00ffu : 0xff000000u;
    SDL_Texture* texture =
        SDL_CreateTexture(output, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kCheckerCells, kCheckerCells);
    if (!texture) return nullptr;
    SDL_UpdateTexture(texture, nullptr, pixels.data(), kCheckerCells * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    // Nearest sampling keeps the cell edges sharp when the 4 by 4 picture is stretched over a
    // node.
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    return texture;
}

float length(SDL_FPoint v) { return std::hypot(v.x, v.y); }

// How a frame at `scale` output pixels a design unit is drawn. SDL's
// software renderer blends a scaled picture through copies of its own, at
// about twice the cost of the same pixels unscaled, so a frame at 0.97 that
// scaled every picture cost 2 frames at 1. Drawn at 1 and scaled once it
// cost 1.3; drawn straight at its scale with each picture's copy made once
// at the size it shows (ScaledPictures) it costs what its pixels cost. A
// frame larger than the design has more pixels to blend than scaling one
// frame of the design's costs, so it is drawn at the design's size.
enum class Scaling { None, Pictures, Frame };

Scaling scalingFor(float scale)
{
    constexpr float exact = 1e-6f;
    return scale < 1 - exact ? Scaling::Pictures : scale > 1 + exact ? Scaling::Frame : Scaling::None;
}

// The surface SDL's software renderer draws a window into, which the
// finished frame is scaled into by hand; null for any other renderer.
SDL_Surface* drawnInto(SDL_Renderer* output, SDL_Surface* known)
{
    if (known) return known;
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(output, &info) != 0 || !(info.flags & SDL_RENDERER_SOFTWARE)) return nullptr;
    SDL_Window* window = SDL_RenderGetWindow(output);
    return window ? SDL_GetWindowSurface(window) : nullptr;
}

// Clears the output outside `area` (to the draw colour).
void clearAround(SDL_Renderer* output, const SDL_Rect& area)
{
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(output, &width, &height);
    const SDL_Rect borders[4] = {{0, 0, width, area.y},
                                 {0, area.y + area.h, width, height - area.y - area.h},
                                 {0, area.y, area.x, area.h},
                                 {area.x + area.w, area.y, width - area.x - area.w, area.h}};
    for (const SDL_Rect& border : borders)
        if (border.w > 0 && border.h > 0) SDL_RenderFillRect(output, &border);
}

// The whole pixel SDL's copy puts a picture's corner on in a frame of the
// design's size, from where a frame of another scale has it: its float
// cut towards zero, once the rounding that scaling there and back adds to
// a whole number is taken off.
float designPixel(float at)
{
    const float whole = std::round(at);
    return std::fabs(at - whole) < 1e-3f ? whole : std::trunc(at);
}

// An angle this close to a multiple of 90° is taken as exact, so upright
// pictures stay on SDL's plain copy.
double snapped(double degrees)
{
    // 89.995 becomes 90, while 89.98 is 0.02 away and stays as it is.
    const double nearest = std::round(degrees / 90.0) * 90.0;
    return std::fabs(degrees - nearest) < 0.01 ? nearest : degrees;
}

} // namespace

struct SdlRenderer::Impl {
    Impl(SDL_Renderer* out, SDL_Surface* into) : output(out), surface(into), texts(out), clips(out), scaled(out)
    {
        placeholder = makePlaceholder(out);
    }
    ~Impl()
    {
        for (auto& [path, image] : textures)
            if (image.texture) SDL_DestroyTexture(image.texture);
        if (placeholder) SDL_DestroyTexture(placeholder);
        if (frame) SDL_DestroyTexture(frame);
    }

    struct Image {
        SDL_Texture* texture = nullptr; // null: could not be made
        bool opaque = false;
        // An image of one alpha throughout, below full (a veil such as a
        // darkening mask), is kept without its alpha channel and drawn with
        // that alpha as a constant: SDL's software blitter blends such a
        // picture at more than twice the speed.
        std::uint8_t veil = 255;
    };
    // Decodes the image on first use, and notes whether it is opaque.
    const Image& imageFor(const Texture& texture);
    void drawPicture(const Picture& picture, const Transform2& toWorld, SDL_Color tint);
    // A picture of a frame smaller than the design, upright and shown at
    // the size the design shows it (`target` in pixels), on SDL's unscaled
    // copy; false when it is not such a picture or no copy could be made.
    bool drawUnscaled(const Picture& picture, const SDL_FRect& target, int flips, SDL_Color tint);
    void drawSheared(const Picture& picture, const Transform2& toWorld, SDL_Color tint);
    void drawPlaceholder(Size size, const Transform2& toWorld, std::uint8_t opacity);
    // The texture a frame of that many pixels is drawn into, in the
    // output's own pixel format; null (logged once) when none can be made.
    SDL_Texture* frameFor(Size pixels);
    // Lays the finished frame (the render target) over `area` of the output.
    void scaleFrame(const SDL_Rect& area);
    // The surface a frame larger than the design can be drawn into at the
    // design's size, in the corner of `area`, and scaled up where it lies:
    // the output's own when it is known and holds the area; else null.
    SDL_Surface* scalesInPlace(const SDL_Rect& area, Size design);
    void scaleUpInPlace(SDL_Surface* pixels, const SDL_Rect& area);
    // Stencils: a picture's pixels, decoded again and kept (null: drawn as
    // a plain rectangle), and a picture handed to the clips.
    std::shared_ptr<const SDL_Surface> stencilPixels(const std::string& path);
    void mark(Rect place, const Transform2& toWorld, bool flipX, bool flipY, std::shared_ptr<const SDL_Surface> pixels,
              SDL_Rect source, bool rotated, std::uint8_t opacity);

    SDL_Renderer* output;
    SDL_Surface* surface; // null: the window's, if any
    Mapping mapping;
    std::unordered_map<std::string, Image> textures;
    SDL_Texture* placeholder = nullptr;
    TextCache texts;
    ClipLayers clips;
    ScaledPictures scaled;
    bool scalesPictures = false; // this frame: smaller than the design, drawn straight
    std::size_t quads = 0;
    SDL_Texture* frame = nullptr;
    int frameWidth = 0, frameHeight = 0;
    FrameScaler scaler;
    std::vector<std::uint8_t> framePixels;
    bool reportedNoFrame = false;
    std::unordered_map<std::string, std::shared_ptr<const SDL_Surface>> stencils;
};

namespace {

// The alpha every pixel has, in a 32-bit surface with alpha on top; -1
// when they differ.
int sharedAlpha(const SDL_Surface& image)
{
    if (image.format->format != SDL_PIXELFORMAT_ARGB8888 || image.w <= 0 || image.h <= 0) return -1;
    const std::uint32_t first = *static_cast<const std::uint32_t*>(image.pixels) >> 24;
    for (int y = 0; y < image.h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const unsigned char*>(image.pixels) +
                                                                 static_cast<std::ptrdiff_t>(y) * image.pitch);
        for (int x = 0; x < image.w; ++x)
            if ((row[x] >> 24) != first) return -1;
    }
    return static_cast<int>(first);
}

} // namespace

const SdlRenderer::Impl::Image& SdlRenderer::Impl::imageFor(const Texture& texture)
{
    const std::string& path = texture.getPath();
    auto found = textures.find(path);
    if (found == textures.end()) {
        Image made;
        // The decoded pixels go as soon as the texture holds them.
        if (Surface image = decodeImage(path)) {
            const int alpha = sharedAlpha(*image);
            made.opaque = alpha == 255;
            if (alpha > 0 && alpha < 255) {
                if (Surface colours{SDL_ConvertSurfaceFormat(image.get(), SDL_PIXELFORMAT_RGB888, 0)}) {
                    image = std::move(colours);
                    made.veil = static_cast<std::uint8_t>(alpha);
                }
            }
            made.texture = SDL_CreateTextureFromSurface(output, image.get());
            if (made.texture) {
                SDL_SetTextureBlendMode(made.texture, SDL_BLENDMODE_BLEND);
                SDL_SetTextureScaleMode(made.texture, SDL_ScaleModeLinear);
            } else {
                log("texture could not be made: %s (%s)", path.c_str(), SDL_GetError());
            }
        }
        found = textures.emplace(path, made).first;
    }
    texture.noteOpaque(found->second.texture && found->second.opaque);
    return found->second;
}

SDL_Texture* SdlRenderer::Impl::frameFor(Size pixels)
{
    const int width = std::max(1, static_cast<int>(std::lround(pixels.width)));
    const int height = std::max(1, static_cast<int>(std::lround(pixels.height)));
    if (frame && frameWidth == width && frameHeight == height) return frame;
    if (frame) SDL_DestroyTexture(frame);
    // The output's format, so that copies to and from it convert nothing.
    Uint32 format = SDL_PIXELFORMAT_ARGB8888;
    if (SDL_Window* window = SDL_RenderGetWindow(output)) {
        const Uint32 own = SDL_GetWindowPixelFormat(window);
        if (own != SDL_PIXELFORMAT_UNKNOWN && SDL_BYTESPERPIXEL(own) == 4) format = own;
    }
    frame = SDL_CreateTexture(output, format, SDL_TEXTUREACCESS_TARGET, width, height);
    frameWidth = width;
    frameHeight = height;
    if (!frame) {
        if (!reportedNoFrame) log("renderer: no frame texture (%s); clips do not clip", SDL_GetError());
        reportedNoFrame = true;
        return nullptr;
    }
    SDL_SetTextureBlendMode(frame, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(frame, SDL_ScaleModeLinear);
    return frame;
}

void SdlRenderer::Impl::scaleFrame(const SDL_Rect& area)
{
    SDL_Surface* pixels = drawnInto(output, surface);
    bool ours = pixels && SDL_BYTESPERPIXEL(pixels->format->format) == 4 && area.x >= 0 && area.y >= 0 &&
                      area.x + area.w <= pixels->w && area.y + area.h <= pixels->h &&
                      (area.w != frameWidth || area.h != frameHeight);
    if (ours) {
        framePixels.resize(static_cast<std::size_t>(frameWidth) * frameHeight * 4);
        ours = SDL_RenderReadPixels(output, nullptr, pixels->format->format, framePixels.data(), frameWidth * 4) == 0;
    }
    SDL_SetRenderTarget(output, nullptr);
    SDL_RenderSetViewport(output, nullptr);
    if (!ours) {
        SDL_RenderCopy(output, frame, nullptr, &area);
        return;
    }
    // What is queued (the borders) lands before the frame is written beside it.
    SDL_RenderFlush(output);
    if (SDL_MUSTLOCK(pixels) && SDL_LockSurface(pixels) != 0) {
        SDL_RenderCopy(output, frame, nullptr, &area);
        return;
    }
    auto* into = static_cast<std::uint8_t*>(pixels->pixels) + static_cast<std::ptrdiff_t>(area.y) * pixels->pitch +
                 static_cast<std::ptrdiff_t>(area.x) * 4;
    scaler.scale({framePixels.data(), frameWidth, frameHeight, frameWidth * 4}, {into, area.w, area.h, pixels->pitch});
    if (SDL_MUSTLOCK(pixels)) SDL_UnlockSurface(pixels);
}

SDL_Surface* SdlRenderer::Impl::scalesInPlace(const SDL_Rect& area, Size design)
{
    SDL_Surface* pixels = drawnInto(output, surface);
    const int width = static_cast<int>(std::lround(design.width));
    const int height = static_cast<int>(std::lround(design.height));
    const bool fits = pixels && SDL_BYTESPERPIXEL(pixels->format->format) == 4 && area.x >= 0 && area.y >= 0 &&
                      area.x + area.w <= pixels->w && area.y + area.h <= pixels->h && width >= 1 && height >= 1 &&
                      width <= area.w && height <= area.h;
    return fits ? pixels : nullptr;
}

void SdlRenderer::Impl::scaleUpInPlace(SDL_Surface* pixels, const SDL_Rect& area)
{
    SDL_RenderFlush(output);
    if (SDL_MUSTLOCK(pixels) && SDL_LockSurface(pixels) != 0) {
        log("renderer: the output could not be locked (%s); the frame is shown unscaled", SDL_GetError());
        return;
    }
    auto* corner = static_cast<std::uint8_t*>(pixels->pixels) + static_cast<std::ptrdiff_t>(area.y) * pixels->pitch +
                   static_cast<std::ptrdiff_t>(area.x) * 4;
    const SDL_Rect& drawn = mapping.viewport;
    scaler.scale({corner, drawn.w, drawn.h, pixels->pitch}, {corner, area.w, area.h, pixels->pitch});
    if (SDL_MUSTLOCK(pixels)) SDL_UnlockSurface(pixels);
}

std::shared_ptr<const SDL_Surface> SdlRenderer::Impl::stencilPixels(const std::string& path)
{
    auto found = stencils.find(path);
    if (found == stencils.end()) {
        Surface image = decodeImage(path);
        found = stencils.emplace(path, std::shared_ptr<const SDL_Surface>(image.release(), SDL_FreeSurface)).first;
    }
    return found->second;
}

void SdlRenderer::Impl::mark(Rect place, const Transform2& toWorld, bool flipX, bool flipY,
                             std::shared_ptr<const SDL_Surface> pixels, SDL_Rect source, bool rotated,
                             std::uint8_t opacity)
{
    if (place.size.width <= 0 || place.size.height <= 0) return;
    // Node space to frame pixels, and back.
    const float s = mapping.scale;
    Transform2 toPixels;
    toPixels.a = s * toWorld.a;
    toPixels.c = s * toWorld.c;
    toPixels.tx = s * toWorld.tx;
    toPixels.b = -s * toWorld.b;
    toPixels.d = -s * toWorld.d;
    toPixels.ty = s * (mapping.designHeight - toWorld.ty);
    if (std::fabs(toPixels.a * toPixels.d - toPixels.b * toPixels.c) < 1e-9f) return;
    const Transform2 back = toPixels.inverse();
    StencilPicture picture;
    // u across the place from its left, v down from its top.
    const float w = place.size.width, h = place.size.height;
    const float top = place.origin.y + h;
    picture.u[0] = back.a / w;
    picture.u[1] = back.c / w;
    picture.u[2] = (back.tx - place.origin.x) / w;
    picture.v[0] = -back.b / h;
    picture.v[1] = -back.d / h;
    picture.v[2] = (top - back.ty) / h;
    if (flipX)
        for (int i = 0; i < 3; ++i) picture.u[i] = (i == 2 ? 1 : 0) - picture.u[i];
    if (flipY)
        for (int i = 0; i < 3; ++i) picture.v[i] = (i == 2 ? 1 : 0) - picture.v[i];
    const Rect bounds = toPixels.bounds(place);
    const int x0 = static_cast<int>(std::floor(bounds.origin.x));
    const int y0 = static_cast<int>(std::floor(bounds.origin.y));
    picture.bounds = {x0, y0, static_cast<int>(std::ceil(bounds.origin.x + bounds.size.width)) - x0,
                      static_cast<int>(std::ceil(bounds.origin.y + bounds.size.height)) - y0};
    picture.pixels = std::move(pixels);
    picture.source = source;
    picture.rotated = rotated;
    picture.opacity = opacity;
    clips.mark(std::move(picture));
}

void SdlRenderer::Impl::drawPicture(const Picture& picture, const Transform2& toWorld, SDL_Color tint)
{
    const float s = mapping.scale;
    // The picture's right and down directions on the output, per node unit.
    const SDL_FPoint right{toWorld.a * s, -toWorld.b * s};
    const SDL_FPoint down{-toWorld.c * s, toWorld.d * s};
    const float rightLength = length(right);
    const float downLength = length(down);
    if (rightLength < 1e-6f || downLength < 1e-6f || picture.place.size.width <= 0 || picture.place.size.height <= 0)
        return;
    if (std::fabs(right.x * down.x + right.y * down.y) > 1e-3f * rightLength * downLength) {
        drawSheared(picture, toWorld, tint);
        return;
    }

    const Rect& place = picture.place;
    const SDL_FPoint centre = mapping.toPixels(
        toWorld.apply({place.origin.x + place.size.width / 2, place.origin.y + place.size.height / 2}));
    const float width = place.size.width * rightLength;
    const float height = place.size.height * downLength;
    double angle = snapped(std::atan2(right.y, right.x) * 180.0 / std::numbers::pi);
    bool flipH = picture.flipX;
    // Down lying left of right, turning clockwise, is a mirror image.
    bool flipV = picture.flipY != (right.x * down.y - right.y * down.x < 0);
    if (std::fabs(std::fabs(angle) - 180.0) < 1e-9) {
        angle = 0;
        flipH = !flipH;
        flipV = !flipV;
    }
    SDL_FRect target{centre.x - width / 2, centre.y - height / 2, width, height};
    if (picture.rotated) {
        // Stored turned clockwise: turn it back, and mirror along the stored axes.
        target = {centre.x - height / 2, centre.y - width / 2, height, width};
        angle -= 90;
        std::swap(flipH, flipV);
    }
    const int flips = (flipH ? SDL_FLIP_HORIZONTAL : 0) | (flipV ? SDL_FLIP_VERTICAL : 0);
    if (scalesPictures && angle == 0 && drawUnscaled(picture, target, flips, tint)) {
        ++quads;
        return;
    }
    SDL_SetTextureColorMod(picture.texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(picture.texture, tint.a);
    if (angle == 0 && flips == 0)
        SDL_RenderCopyF(output, picture.texture, &picture.source, &target);
    else
        SDL_RenderCopyExF(output, picture.texture, &picture.source, &target, angle, nullptr,
                          static_cast<SDL_RendererFlip>(flips));
    ++quads;
}

bool SdlRenderer::Impl::drawUnscaled(const Picture& picture, const SDL_FRect& target, int flips, SDL_Color tint)
{
    const float s = mapping.scale;
    const SDL_Rect& source = picture.source;
    // In source pixels, and as a share of the text's size.
    constexpr float exact = 1e-3f;
    SDL_Texture* texture = nullptr;
    SDL_Rect place{};
    if (picture.image) {
        if (std::fabs(target.w / s - static_cast<float>(source.w)) > exact ||
            std::fabs(target.h / s - static_cast<float>(source.h)) > exact)
            return false;
        // Where the design's frame has it, SDL's copy cutting its corner to
        // whole pixels, scaled; edges rounded, so neighbours still meet.
        const float left = designPixel(target.x / s);
        const float top = designPixel(target.y / s);
        const int x0 = static_cast<int>(std::lround(left * s));
        const int y0 = static_cast<int>(std::lround(top * s));
        place = {x0, y0, static_cast<int>(std::lround((left + static_cast<float>(source.w)) * s)) - x0,
                 static_cast<int>(std::lround((top + static_cast<float>(source.h)) * s)) - y0};
        if (place.w <= 0 || place.h <= 0) return true;
        texture = scaled.picture(picture.texture, source, place.w, place.h, picture.veil);
        if (!texture) return false;
        SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
        SDL_GetTextureBlendMode(picture.texture, &blend);
        SDL_SetTextureBlendMode(texture, blend);
    } else if (picture.textRatio > 0) {
        const float ratio = picture.textRatio;
        if (std::fabs(target.w / (static_cast<float>(source.w) * ratio) - 1) > exact ||
            std::fabs(target.h / (static_cast<float>(source.h) * ratio) - 1) > exact)
            return false;
        texture = picture.texture;
        place = {static_cast<int>(std::lround(target.x + (target.w - static_cast<float>(source.w)) / 2)),
                 static_cast<int>(std::lround(target.y + (target.h - static_cast<float>(source.h)) / 2)), source.w,
                 source.h};
    } else {
        return false;
    }
    SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(texture, tint.a);
    const SDL_Rect* from = texture == picture.texture ? &source : nullptr;
    if (flips == 0)
        SDL_RenderCopy(output, texture, from, &place);
    else
        SDL_RenderCopyEx(output, texture, from, &place, 0, nullptr, static_cast<SDL_RendererFlip>(flips));
    return true;
}

void SdlRenderer::Impl::drawSheared(const Picture& picture, const Transform2& toWorld, SDL_Color tint)
{
    // The sizes start at 1 so that a failed query leaves a divisor other than zero.
    int textureWidth = 1, textureHeight = 1;
    SDL_QueryTexture(picture.texture, nullptr, nullptr, &textureWidth, &textureHeight);
    const Rect& place = picture.place;
    const float x0 = place.origin.x, y0 = place.origin.y;
    const float x1 = x0 + place.size.width, y1 = y0 + place.size.height;
    // Corners in node space with the picture's own (u right, v down) coordinates.
    const std::array<std::array<float, 4>, 4> corners{{{x0, y0, 0, 1}, {x1, y0, 1, 1}, {x1, y1, 1, 0}, {x0, y1, 0, 0}}};
    std::array<SDL_Vertex, 4> vertices{};
    const SDL_Rect& source = picture.source;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const auto& [x, y, u0, v0] = corners[i];
        const float u = picture.flipX ? 1 - u0 : u0;
        const float v = picture.flipY ? 1 - v0 : v0;
        // The clockwise turn puts the picture's top left at the stored top right: for a frame
        // stored 20 by 40, u = 0 and v = 0 give the point (20, 0) within the source.
        const float sx = picture.rotated ? (1 - v) * static_cast<float>(source.w) : u * static_cast<float>(source.w);
        const float sy = picture.rotated ? u * static_cast<float>(source.h) : v * static_cast<float>(source.h);
        vertices[i].position = mapping.toPixels(toWorld.apply({x, y}));
        vertices[i].color = tint;
        // SDL_RenderGeometry takes texture coordinates as fractions of the whole texture, not as
        // pixels.
        vertices[i].tex_coord = {(static_cast<float>(source.x) + sx) / static_cast<float>(textureWidth),
                                 (static_cast<float>(source.y) + sy) / static_cast<float>(textureHeight)};
    }
    // Two triangles that share the diagonal from corner 0 to corner 2.
    static constexpr int indices[6] = {0, 1, 2, 0, 2, 3};
    // Vertex colours carry the tint here.
    SDL_SetTextureColorMod(picture.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(picture.texture, 255);
    SDL_RenderGeometry(output, picture.texture, vertices.data(), 4, indices, 6);
    ++quads;
}

// Fills the node's whole box with the checker, at the node's opacity but without its colour or
// flips. Draws nothing if the checker texture could not be made.
void SdlRenderer::Impl::drawPlaceholder(Size size, const Transform2& toWorld, std::uint8_t opacity)
{
    if (!placeholder) return;
    SDL_SetTextureBlendMode(placeholder, SDL_BLENDMODE_BLEND);
    Picture picture{placeholder, {0, 0, kCheckerCells, kCheckerCells}, false, Rect(0, 0, size.width, size.height)};
    drawPicture(picture, toWorld, SDL_Color{255, 255, 255, opacity});
}

SdlRenderer::SdlRenderer(SDL_Renderer* output, SDL_Surface* drawnInto)
    : impl_(std::make_unique<Impl>(output, drawnInto))
{
}

SdlRenderer::~SdlRenderer() = default;

// Counts the pictures, texts, rectangles and placeholders sent to SDL since render() last began;
// culled or empty ones are not in it.
std::size_t SdlRenderer::quadsDrawn() const { return impl_->quads; }

SDL_Renderer* SdlRenderer::output() const { return impl_->output; }

void SdlRenderer::render(Node* root, Size design)
{
    Impl& impl = *impl_;
    impl.quads = 0;
    SDL_SetRenderTarget(impl.output, nullptr);
    SDL_RenderSetViewport(impl.output, nullptr);
    SDL_RenderSetClipRect(impl.output, nullptr);
    SDL_SetRenderDrawBlendMode(impl.output, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(impl.output, 0, 0, 0, 255);
    const Mapping window = mappingFor(impl.output, design);
    const SeenDrawing seen(root, design, [&impl](const SpriteFrame& frame) {
        if (const Texture* texture = frame.getTexture(); texture && !texture->isPlaceholder()) impl.imageFor(*texture);
        return fillsItsContent(frame);
    });
    const Scaling scaling = scalingFor(window.scale);
    impl.scalesPictures = scaling == Scaling::Pictures;
    // Copies of pictures are kept while the frames are smaller than the design.
    if (impl.scalesPictures)
        impl.scaled.startFrame(window.scale);
    else
        impl.scaled.forget();
    SDL_Surface* inPlace =
        !seen.hasClips() && scaling == Scaling::Frame ? impl.scalesInPlace(window.viewport, design) : nullptr;
    // A frame with clips is drawn into a texture, at the window's size when
    // it scales its pictures, else at the design's.
    const Size framePixels = impl.scalesPictures ? Size(static_cast<float>(window.viewport.w),
                                                        static_cast<float>(window.viewport.h))
                                                 : design;
    SDL_Texture* frame =
        !inPlace && (seen.hasClips() || scaling == Scaling::Frame) ? impl.frameFor(framePixels) : nullptr;
    if (frame) {
        // The frame is laid over the design area: only the borders are cleared.
        clearAround(impl.output, window.viewport);
        impl.mapping = {impl.scalesPictures ? window.scale : 1, design.height, {0, 0, impl.frameWidth, impl.frameHeight}};
        SDL_SetRenderTarget(impl.output, frame);
        SDL_RenderClear(impl.output);
        impl.clips.startFrame(frame, impl.frameWidth, impl.frameHeight);
    } else if (inPlace) {
        // The scaled frame covers the whole area: the borders are cleared,
        // and the corner the frame is drawn in.
        clearAround(impl.output, window.viewport);
        const SDL_Rect corner{window.viewport.x, window.viewport.y, static_cast<int>(std::lround(design.width)),
                              static_cast<int>(std::lround(design.height))};
        impl.mapping = {1, design.height, corner};
        SDL_RenderSetViewport(impl.output, &corner);
        SDL_RenderFillRect(impl.output, nullptr);
        impl.clips.startFrame(nullptr, corner.w, corner.h);
    } else {
        SDL_RenderClear(impl.output);
        impl.mapping = window;
        SDL_RenderSetViewport(impl.output, &impl.mapping.viewport);
        impl.clips.startFrame(nullptr, impl.mapping.viewport.w, impl.mapping.viewport.h);
    }
    seen.draw(*this);
    if (impl.clips.depth() > 0) {
        log("renderer: a clip was left open at the end of the frame; closed");
        while (impl.clips.depth() > 0) impl.clips.end();
    }
    if (frame) impl.scaleFrame(window.viewport);
    if (inPlace) impl.scaleUpInPlace(inPlace, window.viewport);
    impl.texts.endFrame();
}

void SdlRenderer::renderStage()
{
    Stage& stage = Stage::instance();
    render(stage.getRunningScene(), stage.getWinSize());
}

void SdlRenderer::drawFrame(const SpriteFrame* frame, Size contentSize, const Transform2& toWorld, bool flipX,
                            bool flipY, std::uint8_t opacity, Color3 color, BlendMode blend)
{
    Impl& impl = *impl_;
    if (opacity == 0) return;
    const bool marking = impl.clips.marking();
    if (!marking && !impl.clips.drawsShow()) return;
    const Texture* texture = frame ? frame->getTexture() : nullptr;
    const bool real = texture && !texture->isPlaceholder();
    const Impl::Image* image = real ? &impl.imageFor(*texture) : nullptr;
    SDL_Texture* sdlTexture = image ? image->texture : nullptr;
    std::shared_ptr<const SDL_Surface> stencil = marking && sdlTexture ? impl.stencilPixels(texture->getPath()) : nullptr;
    if (!sdlTexture || (marking && !stencil)) {
        // The checker board has no transparent pixel.
        if (marking)
            impl.mark(Rect(0, 0, contentSize.width, contentSize.height), toWorld, false, false, nullptr, {}, false,
                      opacity);
        else
            impl.drawPlaceholder(contentSize, toWorld, opacity);
        return;
    }
    const Rect rect = frame->getRect();
    Picture picture;
    picture.texture = sdlTexture;
    picture.rotated = frame->isRotated();
    const int w = static_cast<int>(std::lround(rect.size.width));
    const int h = static_cast<int>(std::lround(rect.size.height));
    picture.source = {static_cast<int>(std::lround(rect.origin.x)), static_cast<int>(std::lround(rect.origin.y)),
                      picture.rotated ? h : w, picture.rotated ? w : h};
    picture.place = frame->placeIn(contentSize, flipX, flipY);
    if (marking) {
        impl.mark(picture.place, toWorld, flipX, flipY, std::move(stencil), picture.source, picture.rotated, opacity);
        return;
    }
    picture.flipX = flipX;
    picture.flipY = flipY;
    picture.image = true;
    picture.veil = image->veil;
    SDL_SetTextureBlendMode(sdlTexture, blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
    const auto alpha = static_cast<std::uint8_t>((opacity * image->veil + 127) / 255);
    impl.drawPicture(picture, toWorld, SDL_Color{color.r, color.g, color.b, alpha});
}

void SdlRenderer::drawRect(Size size, const Transform2& toWorld, Color3 color, std::uint8_t opacity)
{
    Impl& impl = *impl_;
    if (opacity == 0 || size.width <= 0 || size.height <= 0) return;
    if (impl.clips.marking()) {
        impl.mark(Rect(0, 0, size.width, size.height), toWorld, false, false, nullptr, {}, false, opacity);
        return;
    }
    if (!impl.clips.drawsShow()) return;
    const SDL_Color tint{color.r, color.g, color.b, opacity};
    std::array<SDL_Vertex, 4> vertices{};
    const std::array<Vec2, 4> corners{Vec2(0, 0), Vec2(size.width, 0), Vec2(size.width, size.height),
                                      Vec2(0, size.height)};
    for (std::size_t i = 0; i < corners.size(); ++i)
        vertices[i] = SDL_Vertex{impl.mapping.toPixels(toWorld.apply(corners[i])), tint, {0, 0}};
    SDL_SetRenderDrawBlendMode(impl.output, SDL_BLENDMODE_BLEND);
    if (std::fabs(toWorld.b) < 1e-6f && std::fabs(toWorld.c) < 1e-6f) {
        const float left = std::min(vertices[0].position.x, vertices[2].position.x);
        const float top = std::min(vertices[0].position.y, vertices[2].position.y);
        const SDL_FRect area{left, top, std::fabs(vertices[2].position.x - vertices[0].position.x),
                             std::fabs(vertices[2].position.y - vertices[0].position.y)};
        SDL_SetRenderDrawColor(impl.output, tint.r, tint.g, tint.b, tint.a);
        SDL_RenderFillRectF(impl.output, &area);
    } else {
        static constexpr int indices[6] = {0, 1, 2, 0, 2, 3};
        SDL_RenderGeometry(impl.output, nullptr, vertices.data(), 4, indices, 6);
    }
    ++impl.quads;
}

void SdlRenderer::drawText(const std::string& text, const TextStyle& style, Size box, const Transform2& toWorld,
                           Color3 color, std::uint8_t opacity)
{
    Impl& impl = *impl_;
    if (opacity == 0 || text.empty() || !(style.size > 0)) return;
    const bool marking = impl.clips.marking();
    if (!marking && !impl.clips.drawsShow()) return;
    const std::string path = resolveFont(style.font);
    if (path.empty()) return;
    const TextRaster raster = textRasterFor(style, box, impl.mapping.scale);
    if (marking) {
        std::shared_ptr<const SDL_Surface> glyphs =
            impl.texts.pixels(text, path, raster.points, style.horizontalAlignment, raster.wrapWidth);
        if (!glyphs) return;
        const Rect place = placeText(style, box, raster.points, glyphs->w, glyphs->h);
        const SDL_Rect whole{0, 0, glyphs->w, glyphs->h};
        impl.mark(place, toWorld, false, false, std::move(glyphs), whole, false, opacity);
        return;
    }
    const TextCache::Text rendered =
        impl.texts.get(text, path, raster.points, style.horizontalAlignment, raster.wrapWidth,
                       SDL_Color{color.r, color.g, color.b, 255});
    if (!rendered.texture) return;
    Picture picture{rendered.texture, {0, 0, rendered.width, rendered.height}, false,
                    placeText(style, box, raster.points, rendered.width, rendered.height)};
    picture.textRatio = impl.mapping.scale * style.size / raster.points;
    // The colour is in the text's pixels.
    impl.drawPicture(picture, toWorld, SDL_Color{255, 255, 255, opacity});
}

void SdlRenderer::beginClip(float alphaThreshold, bool inverted) { impl_->clips.begin(alphaThreshold, inverted); }

void SdlRenderer::clipContent() { impl_->clips.content(); }

void SdlRenderer::endClip() { impl_->clips.end(); }

} // namespace engine::sdl
