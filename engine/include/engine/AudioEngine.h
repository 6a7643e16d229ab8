// Sound effects and background music through the backend's audio output.
//
// Effects are identified by file name; play returns an id for stopping the
// sound (0 when the output could not start it). An effect started while the effects volume is 0 is silent. File
// names go through Files (another extension may stand in).
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

// What a backend implements (SDL_mixer, or the headless recorder). Calls
// that name a sound pass both `file`, the name the game asked for, and
// `path`, where Files found it (the name itself when nothing was found).
// A fresh output starts with both volumes at 1.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    virtual void preloadEffect(const std::string& file, const std::string& path) = 0;
    virtual void unloadEffect(const std::string& file, const std::string& path) = 0;
    // `id` is the engine's next number. Returns the id the sound goes by:
    // `id` itself, or, for an output whose platform numbers its own sounds
    // (the Java host's), that number, 0 when the platform started nothing.
    virtual unsigned playEffect(unsigned id, const std::string& file, const std::string& path, bool loop,
                                float pitch, float pan, float gain) = 0;
    virtual void stopEffect(unsigned id) = 0;
    virtual void setEffectsVolume(float volume) = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    virtual void preloadBackgroundMusic(const std::string& file, const std::string& path) = 0;
    virtual void playBackgroundMusic(const std::string& file, const std::string& path, bool loop) = 0;
    virtual void stopBackgroundMusic() = 0;
    virtual void pauseBackgroundMusic() = 0;
    virtual void resumeBackgroundMusic() = 0;
    virtual void setBackgroundMusicVolume(float volume) = 0;
};

class AudioEngine {
public:
    static AudioEngine& instance();

    // The engine owns the output; the headless recorder is installed at start.
    // A new output is brought to the engine's volumes where they are not 1.
    // A null output is refused (logged); the current one stays.
    void setOutput(std::unique_ptr<AudioOutput> output);
    AudioOutput& output() { return *output_; }

    void preloadEffect(const std::string& file);
    void unloadEffect(const std::string& file);
    unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                        float gain = 1.0f);
    void stopEffect(unsigned id);
    // Volumes are clamped to 0..1.
    void setEffectsVolume(float volume);
    float getEffectsVolume() const { return effectsVolume_; }
    void pauseAllEffects();
    void resumeAllEffects();

    void preloadBackgroundMusic(const std::string& file);
    void playBackgroundMusic(const std::string& file, bool loop = true);
    void stopBackgroundMusic();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void setBackgroundMusicVolume(float volume);
    float getBackgroundMusicVolume() const { return musicVolume_; }

    AudioEngine();
    ~AudioEngine();

private:
    std::unique_ptr<AudioOutput> output_;
    unsigned nextId_ = 1;
    float effectsVolume_ = 1;
    float musicVolume_ = 1;
};

} // namespace engine
