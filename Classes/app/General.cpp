// The design-resolution choice and the shared screen values.
#include "app/General.h"

#include <cmath>

namespace General {

engine::Size windowSize;
engine::Vec2 centerPoint;

// Offsets of 3 and 4 give 25, not 5, so a limit compared with the result must be squared too.
double distWithoutSqrt(float x1, float y1, float x2, float y2)
{
    const float ddx = x2 - x1;
    const float ddy = y2 - y1;
    return static_cast<double>(ddx * ddx + ddy * ddy);
}

namespace {
// Clamps h into [960, 1136]; true when it had to.
bool clampHeight(float& h)
{
    if (h > 1136.0f) {
        h = 1136.0f;
        return true;
    }
    if (h < 960.0f) {
        h = 960.0f;
        return true;
    }
    return false;
}
} // namespace

// Fits the height first and lets the width follow, then the other way round when the width leaves
// its range. A 1536 × 2048 frame first gives 852 × 1136; the width is cut to 768, which makes the
// height 1024.
engine::Size designResolutionFor(engine::Size frame)
{
    const float fw = frame.width;
    const float fh = frame.height;
    if (fw <= 0 || fh <= 0) return {640.0f, 1136.0f}; // no frame to fit: the tallest supported design

    float h = fh;
    clampHeight(h);
    float r = h / fh;
    float w = std::floor(fw * r);
    bool clamped = false;
    float savedW = 0;
    if (w > 768.0f) {
        w = savedW = 768.0f;
        clamped = true;
    } else if (w < 640.0f) {
        w = savedW = 640.0f;
        clamped = true;
    }
    if (clamped) {
        const float savedH = h;
        r = w / fw;
        h = fh * r;
        // Fitting by width broke the height range, so the frame's own clamped width is tried; if
        // that fails too, the first pair stands: 750 × 1334 ends at 640 × 1136.
        if (clampHeight(h)) {
            w = fw < 640.0f ? 640.0f : (fw > 768.0f ? 768.0f : fw);
            r = w / fw;
            h = fh * r;
            if (clampHeight(h)) {
                w = savedW;
                h = savedH;
            }
        }
    }
    return {w, h};
}

} // namespace General
