// Drawing the Java host's frames: the GL ES renderer draws the stage into
// the GL context current on the host's GL thread, in the frame size the
// host last reported. A renderer lives as long as its context; when the
// host's context was lost and replaced (an Android surface recreated), the
// next frame makes a new one and uploads the pictures again.
#pragma once

namespace hostframe {

// Labels measure with the fonts the frames are drawn with; before start-up.
void useFrameFonts();
// The viewport for the frames that follow, in pixels.
void setFrameSize(int width, int height);
// One frame of the running scene; nothing (logged once) without a current
// context or before a frame size.
void drawFrame();

} // namespace hostframe
