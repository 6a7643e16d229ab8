// A rectangle of a texture, as sprites show it: one picture of an atlas, or
// the whole of an image file.
#pragma once

#include "engine/Counted.h"
#include "engine/Geometry.h"

#include <string>

namespace engine {

class Texture;

class SpriteFrame : public Counted {
public:
    // The frame holds a reference to its texture.
    static SpriteFrame* create(Texture* texture, Rect rect, bool rotated, Vec2 offset, Size originalSize,
                               std::string name);
    // The whole image.
    static SpriteFrame* createFromTexture(Texture* texture, std::string name);
    ~SpriteFrame() override;

    Texture* getTexture() const { return texture_; }
    // In the texture's pixels; when rotated the picture is stored turned 90°
    // clockwise and the rect gives its unrotated size.
    Rect getRect() const { return rect_; }
    bool isRotated() const { return rotated_; }
    Vec2 getOffset() const { return offset_; }
    // The size of the picture before trimming: the content size of a sprite.
    Size getOriginalSize() const { return originalSize_; }
    const std::string& getName() const { return name_; }
    // Where the trimmed picture lies in a sprite of `contentSize` (y up),
    // mirrored with the sprite: what every renderer draws it into.
    Rect placeIn(Size contentSize, bool flipX, bool flipY) const;

private:
    SpriteFrame(Texture* texture, Rect rect, bool rotated, Vec2 offset, Size originalSize, std::string name);

    Texture* texture_;
    Rect rect_;
    bool rotated_;
    Vec2 offset_;
    Size originalSize_;
    std::string name_;
};

} // namespace engine
