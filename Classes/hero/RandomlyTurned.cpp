// Random turn and mirroring of decal sprites.
#include "hero/RandomlyTurned.h"

#include "engine/Random.h"
#include "engine/Sprite.h"

engine::Sprite* createRandomlyTurned(const std::string& frameName)
{
    engine::Sprite* sprite = engine::Sprite::createWithFrameName(frameName);
    // A draw of 725 leaves 5, so the sprite turns 5 degrees; swapping these three statements would
    // give a seeded run different decals.
    sprite->setRotation(static_cast<float>(engine::random32() % 360));
    sprite->setFlippedX(engine::random32() % 2 == 1);
    sprite->setFlippedY(engine::random32() % 2 == 1);
    return sprite;
}
