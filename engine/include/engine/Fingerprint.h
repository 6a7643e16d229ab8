// A fingerprint of what a scene would draw: the graph is walked exactly as
// a renderer walks it, and every drawing call is hashed instead of drawn.
// Two equal fingerprints mean the same picture, up to movements smaller
// than a device pixel, so a window can skip the frames in
// which nothing on screen changed without ever missing a change a player
// could see.
#pragma once

#include <cstdint>

namespace engine {

class Node;

// `pixelsPerUnit` is the device pixels of one design unit; positions are
// compared to the nearest device pixel. A null root has the fingerprint 0.
std::uint64_t drawingFingerprint(Node* root, float pixelsPerUnit);

} // namespace engine
