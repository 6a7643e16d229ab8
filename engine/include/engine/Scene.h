// Scenes and layers: the roots of what the stage shows.
#pragma once

#include "engine/Node.h"

namespace engine {

// The root of a running graph; its content size is the window size.
class Scene : public Node {
public:
    static Scene* create();
    bool init() override;
};

class Touch;
class TouchEvent;

// A full-window node that game screens derive from. The touch handlers are
// there to be bound to a listener the layer registers itself; the layer does
// not receive touches on its own.
class Layer : public Node {
public:
    static Layer* create();
    bool init() override;

    virtual bool onTouchBegan(Touch*, TouchEvent*) { return false; }
    virtual void onTouchMoved(Touch*, TouchEvent*) {}
    virtual void onTouchEnded(Touch*, TouchEvent*) {}
    virtual void onTouchCancelled(Touch*, TouchEvent*) {}
};

// A layer filled with one colour (its opacity is the fill's alpha).
class ColorLayer : public Layer {
public:
    static ColorLayer* create(Color3 color, std::uint8_t opacity);
    static ColorLayer* create(Color3 color, std::uint8_t opacity, Size size);
    ColorLayer(Color3 color, std::uint8_t opacity, Size size, bool fullWindow);
    bool init() override;
    void draw(Renderer& renderer, const Transform2& toWorld, std::uint8_t opacity) override;

private:
    Color3 fill_;
    std::uint8_t fillOpacity_;
    Size size_;
    bool fullWindow_;
};

} // namespace engine
