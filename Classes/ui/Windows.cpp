// Building and fading the parts of the scene's windows. Every fade stops the
// node's earlier actions first, so a window closed while it is still opening
// ends up closed.
#include "ui/Windows.h"

#include "app/General.h"
#include "ui/Layout.h"
#include "ui/ZOrderTable.h"
#include "widgets/TouchableSprite.h"

#include "engine/Actions.h"

#include <vector>

// Makes the touchable parts of a window and runs the action sequences that show and hide them.
// Window images and hot-spots both start as the button made here, and an empty handler leaves it
// without an ended action. Opening and closing fade the image and its ordinary children, while
// children tagged as hot-spots only switch visibility. The handlers passed to a fade sit at the
// end of its sequence, so stopping the fade also drops them.
TouchableSprite* makeButton(const char* name, bool fromFile, engine::Size area, int priority, Handler handler)
{
    TouchableSprite* button = fromFile ? TouchableSprite::createWithFile(name, 0, 0, 0, true, true, 10, true)
                                       : TouchableSprite::createWithFrame(name, 0, 0, 0, true, true, 10, true);
    button->setAdditionalTouchArea(area.width, area.height);
    button->setPriority(priority);
    button->setSwallow(true);
    if (handler) button->setEndedAction([handler = std::move(handler)](engine::Node*) { handler(); });
    return button;
}

TouchableSprite* makeWindowImage(const char* name, bool fromFile, int priority)
{
    TouchableSprite* image = makeButton(name, fromFile, General::windowSize, priority);
    image->setPosition(General::centerPoint.x, General::centerPoint.y + layerLift());
    // With opacity control on, a closed image lets touches through. Opening, it starts to block
    // them at opacity 50, about 0.06 s into the 0.3 s fade.
    image->setOpacity(0);
    return image;
}

TouchableSprite* addHotSpot(engine::Node* image, engine::Vec2 position, engine::Size area, int priority,
                            Handler handler)
{
    // The picture is never seen; its frame only gives the hot-spot a size, which the area then
    // grows or shrinks.
    TouchableSprite* spot = makeButton("pause_music_on.png", false, area, priority, std::move(handler));
    // Without this the zero opacity would make the spot inert; visibility alone decides whether it
    // takes touches.
    spot->setAllowOpacityControl(false);
    spot->setOpacity(0);
    spot->setVisible(false);
    spot->setPosition(position);
    image->addChild(spot, 0, hotSpotTag);
    return spot;
}

TouchableSprite* addCloseHotSpot(engine::Node* image, int priority, Handler handler)
{
    TouchableSprite* spot = addHotSpot(image, {}, {0, -30}, priority, std::move(handler));
    // The spot must exist before its size is known. On a 600 by 400 image, an 80 by 80 spot is
    // centred at (560, 360).
    const engine::Size size = image->getContentSize();
    const engine::Size own = spot->getContentSize();
    spot->setPosition(size.width - own.width / 2, size.height - own.height / 2);
    return spot;
}

engine::Node* windowImage(engine::Node* window)
{
    if (!window) return nullptr;
    if (engine::Node* tagged = window->getChildByTag(windowImageTag)) return tagged;
    return window->getChildrenCount() > 0 ? window->getChildren()[0] : nullptr;
}

namespace {

engine::Action* fadeThen(double delay, double duration, std::uint8_t opacity, std::initializer_list<Handler> then)
{
    std::vector<engine::Action*> steps;
    if (delay > 0) steps.push_back(engine::act::delay(delay));
    steps.push_back(engine::act::fadeTo(duration, opacity));
    for (const Handler& step : then) steps.push_back(engine::act::call(step));
    return engine::act::sequence(steps);
}

} // namespace

void fadeNode(engine::Node* node, std::uint8_t opacity, std::initializer_list<Handler> then)
{
    // A null node also means the handlers never run.
    if (!node) return;
    node->stopAllActions();
    node->runAction(fadeThen(0, windowFade, opacity, then));
}

void runFade(engine::Node* node, std::uint8_t opacity, std::initializer_list<Handler> then)
{
    if (node) node->runAction(fadeThen(0, windowFade, opacity, then));
}

void fadeMenuChild(engine::Node* node, std::uint8_t opacity, double delay, double duration,
                   std::initializer_list<Handler> then)
{
    if (!node) return;
    while (node->getActionByTag(menuFadeTag)) node->stopActionByTag(menuFadeTag);
    engine::Action* fade = fadeThen(delay, duration, opacity, then);
    // The tag covers the whole sequence, so a later menu fade cancels the delay, the fade and the
    // handlers together.
    fade->setTag(menuFadeTag);
    node->runAction(fade);
}

void showHotSpots(engine::Node* image)
{
    if (!image) return;
    for (engine::Node* child : image->getChildren())
        if (child->getTag() == hotSpotTag) {
            child->stopAllActions();
            child->runAction(engine::act::sequence({engine::act::delay(windowFade), engine::act::show()}));
        }
}

void hideHotSpots(engine::Node* image)
{
    if (!image) return;
    for (engine::Node* child : image->getChildren())
        if (child->getTag() == hotSpotTag) {
            // Cancels a show still waiting: closed 0.1 s after opening, the spot would otherwise
            // reappear 0.2 s later.
            child->stopAllActions();
            child->setVisible(false);
        }
}

void openWindowImage(engine::Node* image, std::initializer_list<Handler> then)
{
    if (!image) return;
    fadeNode(image, 255, then);
    showHotSpots(image);
    for (engine::Node* child : image->getChildren())
        if (child->getTag() != hotSpotTag) fadeNode(child, 255);
}

void closeWindowImage(engine::Node* image, std::initializer_list<Handler> then)
{
    if (!image) return;
    // The image keeps swallowing touches until it falls below opacity 50, about 0.24 s into the
    // fade.
    fadeNode(image, 0, then);
    hideHotSpots(image);
    for (engine::Node* child : image->getChildren())
        if (child->getTag() != hotSpotTag) fadeNode(child, 0);
}
