// Screen values every layout formula of the game uses. Written once during
// start-up, before the launch scene exists, and never changed afterwards.
#pragma once

#include "engine/Geometry.h"

namespace General {

// The window in design units: W × H.
extern engine::Size windowSize;
// (W / 2, H / 2).
extern engine::Vec2 centerPoint;

// Squared distance, computed in single precision and widened.
double distWithoutSqrt(float x1, float y1, float x2, float y2);

// The design resolution for a frame of fw × fh physical pixels: 640 to 768
// units wide, 960 to 1136 high, in single precision with strict comparisons.
engine::Size designResolutionFor(engine::Size frame);

} // namespace General
