// The frame and the design resolution, under the show-all policy.
#include "engine/View.h"

#include <algorithm>

namespace engine {

// Fits the design area into the frame at one uniform scale, centred, and maps frame points back to
// design units. The results are worked out from the two stored sizes on each call, so the setters
// may come in either order.
void View::setFrameSize(Size frame)
{
    frameSize_ = frame;
}

void View::setDesignResolution(Size design, FitPolicy)
{
    design_ = design;
    hasDesign_ = design.width > 0 && design.height > 0;
}

Size View::getDesignResolution() const
{
    return hasDesign_ ? design_ : frameSize_;
}

float View::getScale() const
{
    const Size design = getDesignResolution();
    if (design.width <= 0 || design.height <= 0) return 1;
    // The smaller ratio fits both sides: a 480 × 320 design in an 800 × 600 frame gets min(1.67,
    // 1.88) = 1.67.
    return std::min(frameSize_.width / design.width, frameSize_.height / design.height);
}

Rect View::getViewport() const
{
    const Size design = getDesignResolution();
    const float scale = getScale();
    const float w = design.width * scale;
    const float h = design.height * scale;
    return Rect((frameSize_.width - w) / 2, (frameSize_.height - h) / 2, w, h);
}

Vec2 View::frameToView(Vec2 framePoint) const
{
    const Rect viewport = getViewport();
    const float scale = getScale();
    if (scale <= 0) return {};
    return {(framePoint.x - viewport.origin.x) / scale, (framePoint.y - viewport.origin.y) / scale};
}

} // namespace engine
