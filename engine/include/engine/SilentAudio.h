// An audio output that plays nothing: what a backend falls back to when no
// sound device opens, so the game goes on in silence.
#pragma once

#include "engine/AudioEngine.h"

namespace engine {

class SilentAudio final : public AudioOutput {
public:
    void preloadEffect(const std::string&, const std::string&) override {}
    void unloadEffect(const std::string&, const std::string&) override {}
    unsigned playEffect(unsigned id, const std::string&, const std::string&, bool, float, float, float) override
    {
        return id;
    }
    void stopEffect(unsigned) override {}
    void setEffectsVolume(float) override {}
    void pauseAllEffects() override {}
    void resumeAllEffects() override {}
    void preloadBackgroundMusic(const std::string&, const std::string&) override {}
    void playBackgroundMusic(const std::string&, const std::string&, bool) override {}
    void stopBackgroundMusic() override {}
    void pauseBackgroundMusic() override {}
    void resumeBackgroundMusic() override {}
    void setBackgroundMusicVolume(float) override {}
};

} // namespace engine
