// A node that shows one sprite frame. Its content size is the frame's
// original size and its anchor point defaults to the centre.
//
// A sprite asked for an image or frame that does not exist shows a visible
// placeholder (the name is logged once) instead of failing.
#pragma once

#include "engine/Node.h"
#include "engine/Renderer.h"

#include <string>

namespace engine {

class SpriteFrame;

class Sprite : public Node {
public:
    // Empty: no frame, zero size.
    static Sprite* create();
    // From a whole image file.
    static Sprite* createFromFile(const std::string& fileName);
    // From the frame cache; a missing frame gives a placeholder.
    static Sprite* createWithFrameName(const std::string& frameName);
    static Sprite* createWithFrame(SpriteFrame* frame);

    Sprite();
    ~Sprite() override;
    bool init() override;
    bool initWithFile(const std::string& fileName);
    bool initWithFrameName(const std::string& frameName);
    bool initWithFrame(SpriteFrame* frame);

    // Shows another frame; the content size follows it. A missing name
    // shows the placeholder under that name (logged once by the cache), so
    // the sprite still answers with the frame it was asked for.
    void setSpriteFrame(SpriteFrame* frame);
    void setSpriteFrame(const std::string& frameName);
    SpriteFrame* getSpriteFrame() const { return frame_; }
    // The name of the frame shown; empty when none.
    const std::string& getFrameName() const;
    // True while the sprite stands in for a missing image or frame.
    bool isPlaceholder() const { return placeholder_; }

    void setBlendMode(BlendMode mode) { blend_ = mode; }
    BlendMode getBlendMode() const { return blend_; }

    void draw(Renderer& renderer, const Transform2& toWorld, std::uint8_t opacity) override;

private:
    SpriteFrame* frame_ = nullptr; // holds a reference
    bool placeholder_ = false;
    std::string missingName_;
    BlendMode blend_ = BlendMode::Normal;
};

} // namespace engine
