// Frame animations: an ordered list of frames, each held by one reference,
// with the delay and loop count an animate action reads when it is made.
#include "engine/Animation.h"

#include "engine/FrameCache.h"
#include "engine/Log.h"
#include "engine/SpriteFrame.h"

namespace engine {

Animation* Animation::create(const std::vector<SpriteFrame*>& frames, float delayPerFrame, unsigned loops)
{
    auto* animation = new Animation;
    for (SpriteFrame* frame : frames) animation->addFrame(frame);
    animation->delay_ = delayPerFrame;
    animation->loops_ = loops;
    animation->autorelease();
    return animation;
}

Animation* Animation::createFromNames(const std::vector<std::string>& frameNames, float delayPerFrame,
                                      unsigned loops)
{
    // A missing frame keeps its place as a placeholder, so the animation
    // lasts as long as its author meant whatever art is missing.
    std::vector<SpriteFrame*> frames;
    for (const std::string& name : frameNames) {
        SpriteFrame* frame = FrameCache::instance().getFrame(name);
        frames.push_back(frame ? frame : SpriteFrame::createFromTexture(nullptr, name));
    }
    return create(frames, delayPerFrame, loops);
}

Animation::~Animation()
{
    for (SpriteFrame* frame : frames_) frame->release();
}

void Animation::addFrame(SpriteFrame* frame)
{
    if (!frame) {
        log("animation: no frame given, skipped");
        return;
    }
    frame->retain();
    frames_.push_back(frame);
}

double Animation::getDuration() const
{
    return static_cast<double>(frames_.size()) * delay_ * loops_;
}

} // namespace engine
