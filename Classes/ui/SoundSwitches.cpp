// The sound and music switches: stored by the settings, acting through the
// effects volume and the host's mute alone, and shown on the main menu's
// and the pause window's buttons. The buttons and the volumes follow the
// stored switches at construction and after every toggle, and nothing else
// changes them.
#include "app/LevelEditor.h"

#include "platform/HostServices.h"
#include "platform/PlatformCalls.h"
#include "widgets/TouchableSprite.h"

#include "engine/AudioEngine.h"

void LevelEditor::applySoundSwitch()
{
    const bool on = PlatformCalls::isEffectVolume();
    engine::AudioEngine::instance().setEffectsVolume(on ? 1.0f : 0.0f);
    if (mainSoundButton) mainSoundButton->setNormalTexture(on ? "main_sound_on.png" : "main_sound_off.png");
    if (pauseSoundButton) pauseSoundButton->setNormalTexture(on ? "pause_sound_on.png" : "pause_sound_off.png");
}

void LevelEditor::applyMusicSwitch()
{
    const bool on = PlatformCalls::isMusicVolume();
    if (on)
        jni_unmuteBackgroundMusic();
    else
        jni_muteBackgroundMusic();
    if (mainMusicButton) mainMusicButton->setNormalTexture(on ? "main_music_on.png" : "main_music_off.png");
    if (pauseMusicButton) pauseMusicButton->setNormalTexture(on ? "pause_music_on.png" : "pause_music_off.png");
}

void LevelEditor::soundPressed()
{
    PlatformCalls::setEffectVolume(!PlatformCalls::isEffectVolume());
    applySoundSwitch();
    // After the volume change, so switching off is already silent.
    playTapSound();
}

void LevelEditor::musicPressed()
{
    PlatformCalls::setMusicVolume(!PlatformCalls::isMusicVolume());
    applyMusicSwitch();
    playTapSound();
}
