// The window the game is shown in: its frame in physical pixels and the
// design resolution that the game lays itself out in.
//
// With the show-all policy the whole design area is scaled uniformly to fit
// inside the frame, centred, with borders on two sides where the aspect
// ratios differ; nothing of the design area is cut off.
#pragma once

#include "engine/Geometry.h"

#include <string>

namespace engine {

enum class FitPolicy { ShowAll };

class View {
public:
    View(std::string title, Size frameSize) : title_(std::move(title)), frameSize_(frameSize) {}

    const std::string& getTitle() const { return title_; }
    void setFrameSize(Size frame);
    Size getFrameSize() const { return frameSize_; }

    void setDesignResolution(Size design, FitPolicy policy);
    // Equals the frame size until a design resolution is set.
    Size getDesignResolution() const;
    // Uniform scale from design units to pixels.
    float getScale() const;
    // Where the design area lands in the frame, in pixels (y down).
    Rect getViewport() const;

    // A point of the frame (pixels, y down) in view coordinates (design
    // units, y down). Points on the borders map outside 0..design size.
    Vec2 frameToView(Vec2 framePoint) const;

private:
    std::string title_;
    Size frameSize_;
    Size design_;
    bool hasDesign_ = false;
};

} // namespace engine
