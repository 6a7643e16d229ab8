// The zombies' roar: one of three roars now and then, re-armed by itself on
// the HUD bar, faster once the floor is over.
#include "app/LevelEditor.h"

#include "widgets/TouchableSprite.h"

#include "engine/Actions.h"
#include "engine/AudioEngine.h"
#include "engine/Random.h"

#include <string>

void LevelEditor::zombieRoar()
{
    engine::AudioEngine::instance().playEffect("z_roar" + std::to_string(1 + engine::random32() % 3) + ".mp3");
    if (!hudBar) return;
    hudBar->stopAllActions();
    const double wait = (playLocked ? 2.0 : 10.0) + static_cast<double>(engine::random32() % 500) / 1000.0;
    hudBar->runAction(engine::act::sequence({engine::act::delay(wait), engine::act::call([this] { zombieRoar(); })}));
}
