// Factories of the floor's tagged sprites.
#include "world/TaggedSprite.h"

TaggedSprite* TaggedSprite::createWithFrameName(const std::string& frameName)
{
    auto* sprite = new TaggedSprite();
    sprite->initWithFrameName(frameName);
    // The sprite is autoreleased, so a caller keeps it by adding it to a parent or a counted list,
    // not by the pointer alone.
    sprite->autorelease();
    return sprite;
}

TaggedSprite* TaggedSprite::createFromFile(const std::string& fileName)
{
    auto* sprite = new TaggedSprite();
    sprite->initWithFile(fileName);
    sprite->autorelease();
    return sprite;
}
