// Away and back.
#include "Presence.h"

#include "Screens.h"

#include "app/LevelEditor.h"

#include "engine/AudioEngine.h"

namespace desktop {

// Pauses play and sound when the player leaves, and brings back only the sound on return. isAway_
// changes first in both directions, so a repeated call stops at the first line.
void Presence::away()
{
    if (isAway_) return;
    isAway_ = true;
    LevelEditor* game = LevelEditor::getInstance();
    if (game && currentScreen(game) == Screen::Playing) game->pausePressed();
    engine::AudioEngine::instance().pauseBackgroundMusic();
    engine::AudioEngine::instance().pauseAllEffects();
}

void Presence::back()
{
    if (!isAway_) return;
    isAway_ = false;
    engine::AudioEngine::instance().resumeBackgroundMusic();
    engine::AudioEngine::instance().resumeAllEffects();
}

} // namespace desktop
