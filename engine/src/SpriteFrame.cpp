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

} // namespace engine
