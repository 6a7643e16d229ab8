// Alpha-threshold clipping with the stencil buffer. Each open clip owns one
// stencil bit: its stencil's draws set the bit wherever their alpha passes
// the threshold (the marking shader discards the rest) with colour writes off, then
// its content draws where every open clip's bit reads as wanted: set for a
// plain clip, clear for an inverted one. So clips nest up to the buffer's
// eight bits; a deeper clip draws its content unclipped (logged once). A
// clip begun inside a stencil marks with everything it draws. The frame
// starts with the stencil cleared, so a bit is cleared again only when a
// second clip of the frame uses it.
#pragma once

#include "Program.h"
#include "QuadBatch.h"

#include <cstddef>
#include <vector>

namespace engine::gles {

class StencilClips {
public:
    // Stencils are drawn with `marking`, everything else with `drawing`.
    StencilClips(QuadBatch& batch, Program& drawing, Program& marking)
        : batch_(batch), drawing_(drawing), marking_(marking)
    {
    }

    // A frame starts with the stencil cleared (by the caller) and no clip open.
    void startFrame();
    void begin(float alphaThreshold, bool inverted);
    void content();
    // The innermost clip's content draws on the other side of its stencil
    // from here on: inside an inverted clip's stencil, outside a plain one's.
    void turnContentOver();
    void end();
    // Clips left open (logged); closes them.
    void endFrame();

private:
    struct Open {
        float threshold;
        bool inverted;
    };
    bool marking() const { return !open_.empty() && !inContent_; }
    void applyContentTest();

    QuadBatch& batch_;
    Program& drawing_;
    Program& marking_;
    std::vector<Open> open_;
    bool inContent_ = false;  // of the innermost open clip
    int heldInStencil_ = 0;   // clips begun while a stencil marks
    int tooDeep_ = 0;         // clips past the stencil's bits
    GLuint markedBits_ = 0;   // used since the frame started
    bool reportedTooDeep_ = false;
};

} // namespace engine::gles
