// Packing frames into one atlas texture, and the property list that tells
// the engine's frame cache where each frame lies.
//
// Frames are stored untrimmed and unrotated: a frame's rect is its whole
// picture, so the content size the game reads is the size that was drawn.
#pragma once

#include <string>
#include <vector>

namespace art {

struct Rect {
    int x = 0, y = 0, width = 0, height = 0;
};

struct AtlasLayout {
    int width = 0;
    int height = 0;
    std::vector<Rect> rects; // in the order of the sizes given
};

// Shelves of frames, tallest first, `padding` transparent pixels around
// each. Fails (empty layout) when a frame is wider than the atlas.
AtlasLayout packShelves(const std::vector<Rect>& sizes, int atlasWidth, int padding);

struct AtlasFrame {
    std::string name;
    Rect rect;
};

// The atlas as a format-2 property list naming its texture file.
std::string atlasPlist(const std::vector<AtlasFrame>& frames, const std::string& textureFile, int textureWidth,
                       int textureHeight);

} // namespace art
