// Effects through the engine's audio engine. The scene never checks the
// sound switch before playing: the switch acts through the effects volume.
#include "ui/Sound.h"

#include "app/LevelEditor.h"

#include "engine/AudioEngine.h"

// The array's size is fixed by soundCount. A name too many does not compile, but raising the count
// without adding a name leaves a null pointer that the loops below would pass on.
const char* const soundNames[soundCount] = {
    "bomb_timer.mp3",     "door_close.mp3",   "door_open.mp3",  "explosion.mp3",   "lattice_door.mp3",
    "pickup.mp3",         "timer_tick.mp3",   "trigger.mp3",    "z_roar1.mp3",     "z_roar2.mp3",
    "z_roar3.mp3",        "z_roar4.mp3",      "Zgameover1.mp3", "Zgameover2.mp3",  "Zgameover3.mp3",
    "zombie_sees_you.mp3", "death1.mp3",      "death2.mp3",     "GameOver.mp3",    "drop_bomb.mp3",
    "win.mp3",            "scream_fall.mp3",  "timer.mp3",      "tap.mp3",         "helicopter.mp3",
};

void preloadSoundEffects()
{
    for (const char* name : soundNames) engine::AudioEngine::instance().preloadEffect(name);
}

// Walks the same table as the preloading, so the two sets cannot drift apart.
void unloadSoundEffects()
{
    for (const char* name : soundNames) engine::AudioEngine::instance().unloadEffect(name);
}

void LevelEditor::playTapSound()
{
    engine::AudioEngine::instance().playEffect("tap.mp3", false, 1.0f, 0.0f, 1.0f);
}

// Plays at once; any wait has to come before the call. The values are the file name and the number
// passed where playTapSound gives 1.0; with fewer than two nothing plays.
void LevelEditor::playEffectAfterDelay(engine::Node*, const engine::ValueList& values)
{
    if (values.size() < 2) return;
    engine::AudioEngine::instance().playEffect(values[0].asString(), false, values[1].asFloat(), 0.0f, 1.0f);
}
