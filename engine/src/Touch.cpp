// Touches in world coordinates, listeners by value.
#include "engine/Touch.h"

#include "engine/Stage.h"

namespace engine {

Vec2 Touch::getLocationInView() const
{
    return {location_.x, Stage::instance().getWinSize().height - location_.y};
}

TouchListener* TouchListener::create()
{
    auto* listener = new TouchListener();
    listener->autorelease();
    return listener;
}

} // namespace engine
