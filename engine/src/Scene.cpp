// Scenes, layers and colour layers: full-window nodes.
#include "engine/Scene.h"

#include "engine/Renderer.h"
#include "engine/Stage.h"

namespace engine {

Scene* Scene::create()
{
    return createNode<Scene>();
}

// The window size is read once, here, and not followed afterwards.
bool Scene::init()
{
    setContentSize(Stage::instance().getWinSize());
    return true;
}

Layer* Layer::create()
{
    return createNode<Layer>();
}

bool Layer::init()
{
    setContentSize(Stage::instance().getWinSize());
    return true;
}

ColorLayer* ColorLayer::create(Color3 color, std::uint8_t opacity)
{
    return createNode<ColorLayer>(color, opacity, Size(), true);
}

ColorLayer* ColorLayer::create(Color3 color, std::uint8_t opacity, Size size)
{
    return createNode<ColorLayer>(color, opacity, size, false);
}

// Only stores the values; init applies them. The flag, not the size, tells the two create forms
// apart, so an explicit zero size stays zero.
ColorLayer::ColorLayer(Color3 color, std::uint8_t opacity, Size size, bool fullWindow)
    : fill_(color), fillOpacity_(opacity), size_(size), fullWindow_(fullWindow)
{
}

bool ColorLayer::init()
{
    if (!Layer::init()) return false;
    // Layer::init has just set the window's size, so a given size must be applied after it.
    if (!fullWindow_) setContentSize(size_);
    setColor(fill_);
    setOpacity(fillOpacity_);
    return true;
}

// Uses the opacity passed by visit, which already includes that of cascading parents.
void ColorLayer::draw(Renderer& renderer, const Transform2& toWorld, std::uint8_t opacity)
{
    renderer.drawRect(getContentSize(), toWorld, getColor(), opacity);
}

} // namespace engine
