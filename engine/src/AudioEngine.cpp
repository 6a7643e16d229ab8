// The audio engine: resolves sound names through Files, hands out effect ids
// (counting from 1; an output may answer with its own) and forwards every
// call to the installed output. It
// always has an output: the headless recorder until a backend installs its
// own, and the output's volumes always equal the engine's.
#include "engine/AudioEngine.h"

#include "engine/Files.h"
#include "engine/Headless.h"
#include "engine/Log.h"

namespace engine {

namespace {

// NaN counts as silence.
float clampVolume(float volume)
{
    if (!(volume >= 0))
        return 0;
    return volume > 1 ? 1 : volume;
}

std::string resolve(const std::string& file) { return Files::instance().fullPathForName(file); }

} // namespace

AudioEngine& AudioEngine::instance()
{
    static AudioEngine engine;
    return engine;
}

AudioEngine::AudioEngine() : output_(std::make_unique<headless::RecordingAudio>()) {}

AudioEngine::~AudioEngine() = default;

void AudioEngine::setOutput(std::unique_ptr<AudioOutput> output)
{
    if (!output) {
        log("AudioEngine: refusing a null audio output; keeping the current one");
        return;
    }
    output_ = std::move(output);
    if (effectsVolume_ != 1)
        output_->setEffectsVolume(effectsVolume_);
    if (musicVolume_ != 1)
        output_->setBackgroundMusicVolume(musicVolume_);
}

void AudioEngine::preloadEffect(const std::string& file) { output_->preloadEffect(file, resolve(file)); }

void AudioEngine::unloadEffect(const std::string& file) { output_->unloadEffect(file, resolve(file)); }

unsigned AudioEngine::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain)
{
    return output_->playEffect(nextId_++, file, resolve(file), loop, pitch, pan, gain);
}

void AudioEngine::stopEffect(unsigned id) { output_->stopEffect(id); }

void AudioEngine::setEffectsVolume(float volume)
{
    effectsVolume_ = clampVolume(volume);
    output_->setEffectsVolume(effectsVolume_);
}

void AudioEngine::pauseAllEffects() { output_->pauseAllEffects(); }

void AudioEngine::resumeAllEffects() { output_->resumeAllEffects(); }

void AudioEngine::preloadBackgroundMusic(const std::string& file)
{
    output_->preloadBackgroundMusic(file, resolve(file));
}

void AudioEngine::playBackgroundMusic(const std::string& file, bool loop)
{
    output_->playBackgroundMusic(file, resolve(file), loop);
}

void AudioEngine::stopBackgroundMusic() { output_->stopBackgroundMusic(); }

void AudioEngine::pauseBackgroundMusic() { output_->pauseBackgroundMusic(); }

void AudioEngine::resumeBackgroundMusic() { output_->resumeBackgroundMusic(); }

void AudioEngine::setBackgroundMusicVolume(float volume)
{
    musicVolume_ = clampVolume(volume);
    output_->setBackgroundMusicVolume(musicVolume_);
}

} // namespace engine
