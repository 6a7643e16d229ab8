// A fingerprint of what a scene would draw: the graph is walked exactly as
// a renderer walks it, and every drawing call is hashed instead of drawn.
// Equal fingerprints mean the same pictures, textures, texts, colours and
// opacities in the same order, at the same places to the nearest device
// pixel, so a window can skip the frames in which nothing on screen moved
// by a pixel or changed otherwise.
#pragma once

#include <cstdint>

namespace engine {

class Node;

// `pixelsPerUnit` is the device pixels of one design unit; positions and
// sizes are compared to the nearest device pixel. A null root has the
// fingerprint 0.
std::uint64_t drawingFingerprint(Node* root, float pixelsPerUnit);

} // namespace engine
