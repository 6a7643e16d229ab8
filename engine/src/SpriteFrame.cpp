// Sprite frames: a named rectangle of a texture. A frame keeps its texture
// alive for as long as the frame lives; a null texture is allowed and draws
// as a placeholder.
#include "engine/SpriteFrame.h"

#include "engine/Texture.h"

namespace engine {

SpriteFrame* SpriteFrame::create(Texture* texture, Rect rect, bool rotated, Vec2 offset, Size originalSize,
                                 std::string name)
{
    auto* frame = new SpriteFrame(texture, rect, rotated, offset, originalSize, std::move(name));
    frame->autorelease();
    return frame;
}

SpriteFrame* SpriteFrame::createFromTexture(Texture* texture, std::string name)
{
    const Size size = texture ? texture->getSize() : Size();
    return create(texture, Rect(0, 0, size.width, size.height), false, Vec2(), size, std::move(name));
}

SpriteFrame::SpriteFrame(Texture* texture, Rect rect, bool rotated, Vec2 offset, Size originalSize,
                         std::string name)
    : texture_(texture), rect_(rect), rotated_(rotated), offset_(offset), originalSize_(originalSize),
      name_(std::move(name))
{
    if (texture_) texture_->retain();
}

SpriteFrame::~SpriteFrame()
{
    if (texture_) texture_->release();
}

Rect SpriteFrame::placeIn(Size contentSize, bool flipX, bool flipY) const
{
    // The trimmed rectangle inside the untrimmed picture (offset: from the
    // picture's centre to the rectangle's, y up), mirrored with the picture.
    float x = (originalSize_.width - rect_.size.width) / 2 + offset_.x;
    float y = (originalSize_.height - rect_.size.height) / 2 + offset_.y;
    if (flipX) x = originalSize_.width - x - rect_.size.width;
    if (flipY) y = originalSize_.height - y - rect_.size.height;
    const float kx = originalSize_.width > 0 ? contentSize.width / originalSize_.width : 1;
    const float ky = originalSize_.height > 0 ? contentSize.height / originalSize_.height : 1;
    return Rect(x * kx, y * ky, rect_.size.width * kx, rect_.size.height * ky);
}

} // namespace engine
