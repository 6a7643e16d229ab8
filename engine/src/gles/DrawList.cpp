/*
 * Records a frame's quads and clip marks as steps in one vector, in call order, and replays any
 * range of them into the quad batch and the stencil clips. Replaying leaves the list unchanged, so
 * sendFolded can send the same range twice, the second time limited to a box. The box functions
 * work out which pixels a quad may touch.
 */
#include "DrawList.h"

#include <algorithm>
#include <cmath>

namespace engine::gles {

// Boxes that don't overlap give crossed edges, which isEmpty reports: 0 to 4 within 6 to 9 becomes
// left 6, right 4.
PixelBox PixelBox::within(const PixelBox& other) const
{
    return {std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
            std::min(bottom, other.bottom)};
}

PixelBox PixelBox::joined(const PixelBox& other) const
{
    // Without this, a default box would drag the result to the origin: joined with 10 to 20 it
    // would give 0 to 20.
    if (isEmpty()) return other;
    if (other.isEmpty()) return *this;
    return {std::min(left, other.left), std::min(top, other.top), std::max(right, other.right),
            std::max(bottom, other.bottom)};
}

PixelBox boundsOf(const std::array<Vertex, 4>& corners)
{
    float left = corners[0].x, right = corners[0].x, top = corners[0].y, bottom = corners[0].y;
    for (const Vertex& corner : corners) {
        left = std::min(left, corner.x);
        right = std::max(right, corner.x);
        top = std::min(top, corner.y);
        bottom = std::max(bottom, corner.y);
    }
    // Far corners stay clear of int's limits; nothing beyond them is drawn.
    static constexpr float reach = 1 << 24;
    const auto whole = [](float value) { return static_cast<int>(std::clamp(value, -reach, reach)); };
    // Rounds outwards, so edges at 2.3 and 5.1 give 2 to 6.
    return {whole(std::floor(left)), whole(std::floor(top)), whole(std::ceil(right)), whole(std::ceil(bottom))};
}

void DrawList::add(GLuint texture, BlendMode blend, const std::array<Vertex, 4>& corners)
{
    // A new step is already a Quad, so the kind isn't set here.
    Step step;
    step.texture = texture;
    step.blend = blend;
    step.corners = corners;
    steps_.push_back(step);
}

void DrawList::beginClip(float alphaThreshold, bool inverted)
{
    Step step;
    step.kind = Kind::BeginClip;
    step.threshold = alphaThreshold;
    step.inverted = inverted;
    steps_.push_back(step);
}

void DrawList::clipContent()
{
    Step step;
    step.kind = Kind::ClipContent;
    steps_.push_back(step);
}

void DrawList::endClip()
{
    Step step;
    step.kind = Kind::EndClip;
    steps_.push_back(step);
}

void DrawList::send(std::size_t first, std::size_t last, QuadBatch& batch, StencilClips& clips,
                    const PixelBox* only) const
{
    last = std::min(last, steps_.size());
    for (std::size_t i = first; i < last; ++i) {
        const Step& step = steps_[i];
        switch (step.kind) {
        case Kind::Quad:
            // Only quads are left out; clip marks always go through, which keeps begins and ends
            // paired.
            if (!only || boundsOf(step.corners).meets(*only)) batch.add(step.texture, step.blend, step.corners);
            break;
        case Kind::BeginClip: clips.begin(step.threshold, step.inverted); break;
        case Kind::ClipContent: clips.content(); break;
        case Kind::EndClip: clips.end(); break;
        }
    }
}

} // namespace engine::gles
