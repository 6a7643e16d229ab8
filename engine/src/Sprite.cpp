// Sprites: a node showing one frame. The sprite's content size always
// follows the frame it shows; while it stands in for a missing frame or
// image it is a 40 × 40 placeholder that still answers with the name it was
// asked for, so game logic reads the same names with or without the art.
//
// Missing art never makes an init fail: the placeholder is a usable sprite.
#include "engine/Sprite.h"

#include "engine/FrameCache.h"
#include "engine/Log.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture.h"

namespace engine {
namespace {
constexpr Size kPlaceholderSize{40, 40};
const std::string kNoName;
} // namespace

Sprite* Sprite::create() { return createNode<Sprite>(); }

Sprite* Sprite::createFromFile(const std::string& fileName)
{
    Sprite* sprite = create();
    sprite->initWithFile(fileName);
    return sprite;
}

Sprite* Sprite::createWithFrameName(const std::string& frameName)
{
    Sprite* sprite = create();
    sprite->initWithFrameName(frameName);
    return sprite;
}

Sprite* Sprite::createWithFrame(SpriteFrame* frame)
{
    Sprite* sprite = create();
    sprite->initWithFrame(frame);
    return sprite;
}

Sprite::Sprite() { setAnchorPoint(Vec2(0.5f, 0.5f)); }

Sprite::~Sprite()
{
    if (frame_) frame_->release();
}

bool Sprite::init() { return Node::init(); }

bool Sprite::initWithFile(const std::string& fileName)
{
    // The texture cache logs a missing file and hands back its 40 × 40 placeholder texture.
    setSpriteFrame(SpriteFrame::createFromTexture(TextureCache::instance().get(fileName), fileName));
    return true;
}

bool Sprite::initWithFrameName(const std::string& frameName)
{
    SpriteFrame* frame = nullptr;
    if (frameName.empty())
        log("sprite: no frame given, showing a placeholder");
    else
        frame = FrameCache::instance().getFrame(frameName);
    if (frame) {
        setSpriteFrame(frame);
        return true;
    }
    if (frame_) frame_->release();
    frame_ = nullptr;
    placeholder_ = true;
    missingName_ = frameName;
    setContentSize(kPlaceholderSize);
    return true;
}

bool Sprite::initWithFrame(SpriteFrame* frame)
{
    if (!frame) return initWithFrameName(kNoName);
    setSpriteFrame(frame);
    return true;
}

void Sprite::setSpriteFrame(SpriteFrame* frame)
{
    if (!frame) {
        log("sprite: asked to show no frame, keeping %s", getFrameName().c_str());
        return;
    }
    frame->retain();
    if (frame_) frame_->release();
    frame_ = frame;
    missingName_.clear();
    const Texture* texture = frame->getTexture();
    placeholder_ = !texture || texture->isPlaceholder();
    setContentSize(frame->getOriginalSize());
}

void Sprite::setSpriteFrame(const std::string& frameName)
{
    initWithFrameName(frameName);
}

const std::string& Sprite::getFrameName() const
{
    if (frame_) return frame_->getName();
    return missingName_;
}

void Sprite::draw(Renderer& renderer, const Transform2& toWorld, std::uint8_t opacity)
{
    if (!frame_ && !placeholder_) return;
    renderer.drawFrame(placeholder_ ? nullptr : frame_, getContentSize(), toWorld, isFlippedX(), isFlippedY(),
                       opacity, getColor(), blend_);
}

} // namespace engine
