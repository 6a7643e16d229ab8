// Drawing nodes with GL ES 2.0. A picture is a rectangle of a texture placed
// in a node's own space; the node's transform and the design-to-pixel
// mapping take its four corners to the frame, so every affine transform
// (rotation, scale, mirroring, shear) is the same textured quad.
#include "engine/gles/GlesRenderer.h"

#include "DesignTarget.h"
#include "DrawList.h"
#include "FoldedDimming.h"
#include "Program.h"
#include "QuadBatch.h"
#include "StencilClips.h"
#include "TextTextures.h"
#include "Textures.h"

#include "engine/FontFiles.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/SeenDrawing.h"
#include "engine/SpriteFrame.h"
#include "engine/Stage.h"
#include "engine/TextPlacement.h"
#include "engine/Texture.h"
#include "engine/View.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace engine::gles {
namespace {

// Design units (y up) to frame pixels (y down).
struct Mapping {
    // Frame pixels per design unit; left and top give the corner of the centred design area in
    // pixels.
    float scale = 1;
    float designHeight = 0;
    float left = 0;
    float top = 0;

    // With scale 2, designHeight 320 and top 10, world y 300 lies 20 units below the design's top
    // edge and lands on pixel row 10 + 20 × 2 = 50.
    Vec2 toPixels(Vec2 world) const { return {left + world.x * scale, top + (designHeight - world.y) * scale}; }
};

// A rectangle of a texture in its pixels (as stored: a rotated frame is
// stored turned 90° clockwise) shown over `place` in node space.
struct Picture {
    GlTexture texture;
    Rect source;
    bool rotated = false;
    Rect place;
    bool flipX = false;
    bool flipY = false;
};

// A frame of more pixels a design unit than one is drawn at the design's
// size and scaled once. Smaller frames are drawn straight: they have fewer
// pixels than the design's, and a second pass over them would only add.
bool showsScaled(Size design, int width, int height)
{
    constexpr float exact = 1e-6f;
    if (!(design.width >= 1 && design.height >= 1)) return false;
    const float scale = std::min(static_cast<float>(width) / design.width, static_cast<float>(height) / design.height);
    return scale > 1 + exact;
}

} // namespace

struct GlesRenderer::Impl {
    Impl()
        : drawing(Program::Kind::Drawing), marking(Program::Kind::Marking), showing(Program::Kind::Showing),
          clips(batch, drawing, marking)
    {
    }

    void add(const Picture& picture, const Transform2& toWorld, Color3 color, std::uint8_t opacity, BlendMode blend);
    // Clears the bound framebuffer's `width` × `height` pixels to black and
    // its stencil to 0, and sets the state every frame starts from.
    void clear(int width, int height);
    // The graph under `root` into the bound framebuffer, the design area
    // fitted into its `width` × `height` pixels.
    void draw(Node* root, Size design, int width, int height, Renderer& out);
    // The design-size frame drawn in `target` onto the framebuffer `window`
    // of `width` × `height` pixels, where the design area lies in it.
    void show(GLuint window, int width, int height, Size design);

    Program drawing;
    Program marking;
    Program showing;
    QuadBatch batch;
    DrawList frame;
    Textures textures;
    TextTextures texts;
    StencilClips clips;
    DesignTarget target;
    // Set by render() before the nodes are visited; add() and drawText() rely on it.
    Mapping mapping;
    FrameStats stats;
};

void GlesRenderer::Impl::add(const Picture& picture, const Transform2& toWorld, Color3 color, std::uint8_t opacity,
                             BlendMode blend)
{
    if (picture.texture.name == 0 || picture.place.size.width <= 0 || picture.place.size.height <= 0) return;
    const Rect& place = picture.place;
    const float x0 = place.origin.x, y0 = place.origin.y;
    const float x1 = x0 + place.size.width, y1 = y0 + place.size.height;
    // Corners in node space (y up) with the picture's own (u right, v down) coordinates.
    const std::array<std::array<float, 4>, 4> corners{{{x0, y0, 0, 1}, {x1, y0, 1, 1}, {x1, y1, 1, 0}, {x0, y1, 0, 0}}};
    const Rect& source = picture.source;
    const auto width = static_cast<float>(picture.texture.width);
    const auto height = static_cast<float>(picture.texture.height);
    std::array<Vertex, 4> vertices{};
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const auto& [x, y, u0, v0] = corners[i];
        const float u = picture.flipX ? 1 - u0 : u0;
        const float v = picture.flipY ? 1 - v0 : v0;
        const float sx = picture.rotated ? (1 - v) * source.size.width : u * source.size.width;
        const float sy = picture.rotated ? u * source.size.height : v * source.size.height;
        const Vec2 pixel = mapping.toPixels(toWorld.apply({x, y}));
        vertices[i] = Vertex{pixel.x,  pixel.y, (source.origin.x + sx) / width, (source.origin.y + sy) / height,
                             color.r, color.g, color.b,                          opacity};
    }
    frame.add(picture.texture.name, blend, vertices);
}

GlesRenderer::GlesRenderer() : impl_(std::make_unique<Impl>()) {}

// Defaulted here, where Impl is a complete type, because the unique_ptr needs that to delete it.
GlesRenderer::~GlesRenderer() = default;

bool GlesRenderer::isValid() const
{
    return impl_->drawing.isValid() && impl_->marking.isValid() && impl_->showing.isValid();
}

bool GlesRenderer::ownsCurrentContext() const
{
    // The white texture serves as a probe: the answer is false when it has no name or when the
    // current context knows no texture by that name.
    const GLuint white = impl_->textures.white().name;
    return white != 0 && glIsTexture(white) == GL_TRUE;
}

void GlesRenderer::abandonContext()
{
    impl_->drawing.abandon();
    impl_->marking.abandon();
    impl_->showing.abandon();
    impl_->batch.abandon();
    impl_->textures.abandon();
    impl_->texts.abandon();
    impl_->target.abandon();
}

GlesRenderer::FrameStats GlesRenderer::lastFrame() const { return impl_->stats; }

void GlesRenderer::Impl::clear(int width, int height)
{
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_DEPTH_TEST);
    // Mirrored pictures turn their triangles round.
    glDisable(GL_CULL_FACE);
    glDisable(GL_DITHER);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilMask(0xff);
    glClearColor(0, 0, 0, 1);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void GlesRenderer::Impl::draw(Node* root, Size design, int width, int height, Renderer& out)
{
    View view("", Size(static_cast<float>(width), static_cast<float>(height)));
    view.setDesignResolution(design, FitPolicy::ShowAll);
    const Rect area = view.getViewport();
    mapping = {view.getScale(), view.getDesignResolution().height, area.origin.x, area.origin.y};
    const auto left = static_cast<GLint>(std::lround(area.origin.x));
    const auto top = static_cast<GLint>(std::lround(area.origin.y));
    const auto areaWidth = static_cast<GLsizei>(std::lround(area.size.width));
    const auto areaHeight = static_cast<GLsizei>(std::lround(area.size.height));
    glEnable(GL_SCISSOR_TEST);
    glScissor(left, height - top - areaHeight, areaWidth, areaHeight);

    frame.clear();
    const SeenDrawing seen(root, design, [this](const SpriteFrame& picture) {
        if (const Texture* texture = picture.getTexture(); texture && !texture->isPlaceholder())
            textures.forImage(*texture);
        return fillsItsContent(picture);
    });
    seen.draw(out);

    marking.setFrameSize(width, height);
    drawing.setFrameSize(width, height);
    drawing.setShade(1);
    glEnable(GL_BLEND);
    batch.startFrame();
    clips.startFrame();
    const PixelBox drawn{left, top, left + areaWidth, top + areaHeight};
    if (const std::optional<FoldedDimming> dimming = findFoldedDimming(frame, textures, drawn)) {
        sendFolded(frame, *dimming, drawn, height, batch, clips, drawing);
        stats.foldedDimming = true;
    } else {
        frame.send(0, frame.steps().size(), batch, clips);
    }
    batch.flush();
    clips.endFrame();
    texts.endFrame();
}

void GlesRenderer::Impl::show(GLuint window, int width, int height, Size design)
{
    glBindFramebuffer(GL_FRAMEBUFFER, window);
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
    View view("", Size(static_cast<float>(width), static_cast<float>(height)));
    view.setDesignResolution(design, FitPolicy::ShowAll);
    const Rect area = view.getViewport();
    const auto left = static_cast<int>(std::lround(area.origin.x));
    const auto top = static_cast<int>(std::lround(area.origin.y));
    const auto right = left + static_cast<int>(std::lround(area.size.width));
    const auto bottom = top + static_cast<int>(std::lround(area.size.height));
    // The copy writes every pixel of the design area; only a border
    // around it needs clearing, and a whole clear first would cost a
    // software driver about half as much again as the copy.
    if (left > 0 || top > 0 || right < width || bottom < height) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    const auto x0 = static_cast<float>(left), y0 = static_cast<float>(top);
    const auto x1 = static_cast<float>(right), y1 = static_cast<float>(bottom);
    // The framebuffer's rows are bottom first: the design's top is at v = 1.
    const std::array<Vertex, 4> corners{{{x0, y0, 0, 1, 255, 255, 255, 255},
                                         {x1, y0, 1, 1, 255, 255, 255, 255},
                                         {x1, y1, 1, 0, 255, 255, 255, 255},
                                         {x0, y1, 0, 0, 255, 255, 255, 255}}};
    glDisable(GL_BLEND);
    showing.setFrameSize(width, height);
    batch.add(target.colour().name, BlendMode::Normal, corners);
    batch.flush();
}

void GlesRenderer::render(Node* root, Size design, int width, int height)
{
    Impl& impl = *impl_;
    width = std::max(width, 1);
    height = std::max(height, 1);
    impl.stats = {};
    const int designWidth = static_cast<int>(std::lround(design.width));
    const int designHeight = static_cast<int>(std::lround(design.height));
    const bool scaled = isValid() && showsScaled(design, width, height);
    GLint window = 0;
    if (scaled) glGetIntegerv(GL_FRAMEBUFFER_BINDING, &window);
    if (scaled && impl.target.bind(designWidth, designHeight)) {
        impl.clear(designWidth, designHeight);
        impl.draw(root, design, designWidth, designHeight, *this);
        impl.show(static_cast<GLuint>(window), width, height, design);
    } else {
        impl.clear(width, height);
        if (!isValid()) return;
        impl.draw(root, design, width, height, *this);
    }
    impl.stats.quads = impl.batch.quads();
    impl.stats.drawCalls = impl.batch.drawCalls();
}

void GlesRenderer::renderStage(int width, int height)
{
    Stage& stage = Stage::instance();
    render(stage.getRunningScene(), stage.getWinSize(), width, height);
}

void GlesRenderer::drawFrame(const SpriteFrame* frame, Size contentSize, const Transform2& toWorld, bool flipX,
                             bool flipY, std::uint8_t opacity, Color3 color, BlendMode blend)
{
    Impl& impl = *impl_;
    if (opacity == 0) return;
    const Texture* texture = frame ? frame->getTexture() : nullptr;
    const GlTexture image = texture && !texture->isPlaceholder() ? impl.textures.forImage(*texture) : GlTexture{};
    if (image.name == 0) {
        Picture placeholder{impl.textures.placeholder(), Rect(0, 0, 4, 4), false,
                            Rect(0, 0, contentSize.width, contentSize.height)};
        impl.add(placeholder, toWorld, {255, 255, 255}, opacity, BlendMode::Normal);
        return;
    }
    const Rect rect = frame->getRect();
    Picture picture;
    picture.texture = image;
    picture.rotated = frame->isRotated();
    const float w = std::round(rect.size.width), h = std::round(rect.size.height);
    picture.source = Rect(std::round(rect.origin.x), std::round(rect.origin.y), picture.rotated ? h : w,
                          picture.rotated ? w : h);
    picture.place = frame->placeIn(contentSize, flipX, flipY);
    picture.flipX = flipX;
    picture.flipY = flipY;
    impl.add(picture, toWorld, color, opacity, blend);
}

void GlesRenderer::drawRect(Size size, const Transform2& toWorld, Color3 color, std::uint8_t opacity)
{
    Impl& impl = *impl_;
    if (opacity == 0 || size.width <= 0 || size.height <= 0) return;
    // The middle of the white texel, so filtering never reaches an edge.
    Picture plain{impl.textures.white(), Rect(0.5f, 0.5f, 0, 0), false, Rect(0, 0, size.width, size.height)};
    impl.add(plain, toWorld, color, opacity, BlendMode::Normal);
}

void GlesRenderer::drawText(const std::string& text, const TextStyle& style, Size box, const Transform2& toWorld,
                            Color3 color, std::uint8_t opacity)
{
    Impl& impl = *impl_;
    // Written as a negation so that a NaN size is turned away too.
    if (opacity == 0 || text.empty() || !(style.size > 0)) return;
    const std::string path = resolveFontFile(style.font);
    if (path.empty()) return;
    // Uses the scale of the current frame, so the raster follows the frame's pixels while
    // placeText() below gives the rectangle in node space.
    const TextRaster raster = textRasterFor(style, box, impl.mapping.scale);
    const GlTexture rendered = impl.texts.get(text, path, raster.points, style.horizontalAlignment, raster.wrapWidth);
    if (rendered.name == 0) return;
    Picture picture{rendered,
                    Rect(0, 0, static_cast<float>(rendered.width), static_cast<float>(rendered.height)),
                    false,
                    placeText(style, box, raster.points, rendered.width, rendered.height)};
    impl.add(picture, toWorld, color, opacity, BlendMode::Normal);
}

void GlesRenderer::beginClip(float alphaThreshold, bool inverted) { impl_->frame.beginClip(alphaThreshold, inverted); }

void GlesRenderer::clipContent() { impl_->frame.clipContent(); }

void GlesRenderer::endClip() { impl_->frame.endClip(); }

} // namespace engine::gles
