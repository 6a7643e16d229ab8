// The clip's own draws are known only once the frame is whole; what came
// before it must be balanced (every clip in it ended, none ended that was
// not begun) and shallow enough to nest inside one more clip.
#include "FoldedDimming.h"

#include <algorithm>

namespace engine::gles {
namespace {

using Kind = DrawList::Kind;

// Clips nest up to the stencil's bits; the folded clip takes one of them.
constexpr int kDeepestBefore = 7;

float cross(Vec2 origin, Vec2 a, Vec2 b)
{
    return (a.x - origin.x) * (b.y - origin.y) - (a.y - origin.y) * (b.x - origin.x);
}

// Whether the quad's corners, in order around it, enclose the centre of
// every pixel of the box. A centre on an edge may be left to either side
// of it, so it does not count as enclosed.
bool encloses(const std::array<Vertex, 4>& corners, PixelBox box)
{
    const float left = static_cast<float>(box.left) + 0.5f, right = static_cast<float>(box.right) - 0.5f;
    const float top = static_cast<float>(box.top) + 0.5f, bottom = static_cast<float>(box.bottom) - 0.5f;
    const std::array<Vec2, 4> points{Vec2(left, top), Vec2(right, top), Vec2(right, bottom), Vec2(left, bottom)};
    bool positive = false, negative = false;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const Vec2 from(corners[i].x, corners[i].y);
        const Vec2 to(corners[(i + 1) % 4].x, corners[(i + 1) % 4].y);
        for (const Vec2& point : points) {
            const float side = cross(from, to, point);
            if (side == 0) return false;
            positive = positive || side > 0;
            negative = negative || side < 0;
        }
    }
    return positive != negative;
}

// The darkening the quad adds to each pixel it covers: its alpha, when its
// colour is black throughout.
std::optional<float> blackAlphaOf(const DrawList::Step& quad, const Textures& textures)
{
    if (quad.kind != Kind::Quad || quad.blend != BlendMode::Normal) return std::nullopt;
    const std::optional<Rgba8> texel = textures.uniformColour(quad.texture);
    if (!texel) return std::nullopt;
    const Vertex& first = quad.corners[0];
    for (const Vertex& corner : quad.corners)
        if (corner.r != first.r || corner.g != first.g || corner.b != first.b || corner.a != first.a)
            return std::nullopt;
    const std::array<std::uint8_t, 3> tint{first.r, first.g, first.b};
    for (std::size_t channel = 0; channel < tint.size(); ++channel)
        if ((*texel)[channel] != 0 && tint[channel] != 0) return std::nullopt;
    return static_cast<float>((*texel)[3]) / 255 * (static_cast<float>(first.a) / 255);
}

} // namespace

std::optional<FoldedDimming> findFoldedDimming(const DrawList& frame, const Textures& textures, PixelBox area)
{
    const std::vector<DrawList::Step>& steps = frame.steps();
    int depth = 0, deepest = 0;
    std::vector<bool> inContent;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const Kind kind = steps[i].kind;
        if (kind == Kind::BeginClip && depth == 0 && steps[i].inverted && deepest <= kDeepestBefore) {
            // Its stencil: quads only; its content: the one quad; then its end.
            std::size_t content = i + 1;
            while (content < steps.size() && steps[content].kind == Kind::Quad) ++content;
            const std::size_t end = content + 2;
            if (end < steps.size() && steps[content].kind == Kind::ClipContent && steps[end].kind == Kind::EndClip &&
                encloses(steps[content + 1].corners, area)) {
                if (const std::optional<float> alpha = blackAlphaOf(steps[content + 1], textures)) {
                    FoldedDimming dimming{i, content, end, 1 - *alpha, {}};
                    for (std::size_t quad = i + 1; quad < content; ++quad)
                        dimming.hole = dimming.hole.joined(boundsOf(steps[quad].corners));
                    dimming.hole = dimming.hole.within(area);
                    return dimming;
                }
            }
        }
        switch (kind) {
        case Kind::Quad: break;
        case Kind::BeginClip:
            ++depth;
            deepest = std::max(deepest, depth);
            inContent.push_back(false);
            break;
        case Kind::ClipContent:
            if (depth == 0 || inContent.back()) return std::nullopt;
            inContent.back() = true;
            break;
        case Kind::EndClip:
            if (depth == 0) return std::nullopt;
            --depth;
            inContent.pop_back();
            break;
        }
    }
    return std::nullopt;
}

void sendFolded(const DrawList& frame, const FoldedDimming& dimming, PixelBox area, int frameHeight,
                QuadBatch& batch, StencilClips& clips, Program& drawing)
{
    const std::vector<DrawList::Step>& steps = frame.steps();
    const DrawList::Step& begin = steps[dimming.begin];
    clips.begin(begin.threshold, begin.inverted);
    frame.send(dimming.begin + 1, dimming.content, batch, clips);
    clips.content();
    drawing.setShade(dimming.shade);
    frame.send(0, dimming.begin, batch, clips);
    batch.flush();
    drawing.setShade(1);
    if (!dimming.hole.isEmpty()) {
        clips.turnContentOver();
        const PixelBox& hole = dimming.hole;
        glScissor(hole.left, frameHeight - hole.bottom, hole.right - hole.left, hole.bottom - hole.top);
        frame.send(0, dimming.begin, batch, clips, &hole);
        batch.flush();
        glScissor(area.left, frameHeight - area.bottom, area.right - area.left, area.bottom - area.top);
    }
    clips.end();
    frame.send(dimming.end + 1, steps.size(), batch, clips);
}

} // namespace engine::gles
