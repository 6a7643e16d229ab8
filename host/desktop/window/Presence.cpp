// Away and back.
#include "Presence.h"

#include "app/GameFace.h"

#include "engine/AudioEngine.h"

namespace desktop {

void Presence::away()
{
    if (isAway_) return;
    isAway_ = true;
    // Null while the launch scene shows; the sound below still stops then.
    if (LevelEditor* game = runningGame()) pauseForHost(*game);
    engine::AudioEngine::instance().pauseBackgroundMusic();
    engine::AudioEngine::instance().pauseAllEffects();
}

void Presence::back()
{
    // A focus gain with no loss before it must not resume sound paused elsewhere.
    if (!isAway_) return;
    isAway_ = false;
    engine::AudioEngine::instance().resumeBackgroundMusic();
    engine::AudioEngine::instance().resumeAllEffects();
}

} // namespace desktop
