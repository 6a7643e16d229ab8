// A fingerprint of what a scene would show: the graph is walked exactly as
// a renderer walks it, and every drawing call that can be seen
// (engine/SeenDrawing.h) is hashed instead of drawn. Equal fingerprints
// mean the same pictures, textures, texts, colours and opacities in the
// same order, at the same places to the nearest device pixel, so a window
// can skip the frames in which nothing on screen moved by a pixel or
// changed otherwise. What is hidden, transparent, under an opaque picture
// over the whole design area or inside a clip that shows nothing does not
// count. A picture counts as opaque once a renderer has decoded its image
// (Texture::isOpaque): a window's first frame tells.
#pragma once

#include <cstdint>

namespace engine {

class Node;

// `pixelsPerUnit` is the device pixels of one design unit; positions and
// sizes are compared to the nearest device pixel. Covers are judged against
// the stage's design resolution. A null root has the fingerprint 0.
std::uint64_t drawingFingerprint(Node* root, float pixelsPerUnit);

} // namespace engine
