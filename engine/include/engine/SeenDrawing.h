// What of a frame can be seen. Whatever is drawn before an opaque picture
// that covers the whole design area, outside any clip, cannot show (the
// main menu's background over the floor, the next-floor card over the
// menu's cloud); nor can a clip whose content draws nothing (a faded-out
// spotlight), stencil and all. Invisible nodes are never visited and
// transparent draws draw nothing, so what is left is what a player sees.
// Both renderers draw only that, and the drawing fingerprint counts only
// that, by the same rules (coversDesignArea, fillsItsContent).
#pragma once

#include "engine/Geometry.h"

#include <cstddef>
#include <functional>
#include <vector>

namespace engine {

class Node;
class Renderer;
class SpriteFrame;

// An untrimmed, upright frame of an image known to be opaque
// (Texture::isOpaque): it shows its whole content area at full alpha.
bool fillsItsContent(const SpriteFrame& frame);

// True when `size` placed by `toWorld` is upright (mirrored or not) and
// covers the design area, 0 to `design` in world units, entirely.
bool coversDesignArea(Size size, const Transform2& toWorld, Size design);

class SeenDrawing {
public:
    // Tells whether a frame fills its content; a renderer may decode the
    // frame's image first, so that a picture is a cover from its first frame.
    using FillTest = std::function<bool(const SpriteFrame&)>;

    // Walks the graph under `root` (null: nothing) as a renderer does and
    // notes what cannot be seen.
    SeenDrawing(Node* root, Size design, const FillTest& fills);

    // Whether a clip is among what is seen.
    bool hasClips() const { return hasClips_; }
    // Walks the graph again and hands `out` the calls that can be seen, in
    // order; the graph must not have changed since the first walk.
    void draw(Renderer& out) const;

private:
    Node* root_;
    std::size_t first_ = 0;      // the call of the last cover
    std::vector<bool> unseen_;   // by call: inside a clip that shows nothing
    bool hasClips_ = false;
};

} // namespace engine
