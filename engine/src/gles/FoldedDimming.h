// "Dim everything but a shape", drawn without a pass of its own. An
// inverted clip whose content is one quad of black, partly transparent,
// over the whole drawn area darkens everything drawn before it by the same
// factor outside its stencil: by 1 - the quad's alpha. Blending is linear
// in the colours drawn, and the frame starts black, so drawing those
// earlier quads with their colours scaled by that factor gives the same
// picture, up to rounding, without filling every pixel of the frame once
// more. So such a frame is sent as: the clip's stencil; everything before
// the clip, shaded, outside the stencil; what of it reaches the stencil's
// bounds again, unshaded, inside the stencil, scissored to those bounds;
// then whatever follows the clip as it came. Any other frame, and a clip
// that lies inside another or whose stencil holds clips of its own, is
// sent as it came.
#pragma once

#include "DrawList.h"
#include "Program.h"
#include "QuadBatch.h"
#include "StencilClips.h"
#include "Textures.h"

#include <cstddef>
#include <optional>

namespace engine::gles {

struct FoldedDimming {
    std::size_t begin = 0;   // the clip's steps
    std::size_t content = 0;
    std::size_t end = 0;
    float shade = 1;         // what the colours before the clip are scaled by
    PixelBox hole;           // the stencil's pixels within the area; may be empty
};

// The first clip of `frame` that can be folded so, with `area` the pixels
// the frame is drawn in (and scissored to).
std::optional<FoldedDimming> findFoldedDimming(const DrawList& frame, const Textures& textures, PixelBox area);

// Sends `frame` folded; `frameHeight` places the scissor, which is `area`
// again afterwards.
void sendFolded(const DrawList& frame, const FoldedDimming& dimming, PixelBox area, int frameHeight,
                QuadBatch& batch, StencilClips& clips, Program& drawing);

} // namespace engine::gles
