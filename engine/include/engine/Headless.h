// The headless backend: no window, no sound card. Time moves only when the
// program ticks the stage; every audio call is recorded for tests to read.
#pragma once

#include "engine/AudioEngine.h"
#include "engine/Geometry.h"

#include <cstddef>
#include <string>
#include <vector>

namespace engine::headless {

struct AudioCall {
    enum class Kind {
        PreloadEffect, UnloadEffect, PlayEffect, StopEffect, SetEffectsVolume, PauseAllEffects,
        ResumeAllEffects, PreloadMusic, PlayMusic, StopMusic, PauseMusic, ResumeMusic, SetMusicVolume
    };
    Kind kind;
    std::string file{}; // as asked for (not the resolved path)
    std::string path{}; // where Files resolved it
    unsigned id = 0;
    bool loop = false;
    float pitch = 1, pan = 0, gain = 1;
    float volume = 1;       // for the volume calls
    float effectsVolume = 1; // the effects volume when the call was made
    double time = 0;        // the stage's virtual time of the call
};

class RecordingAudio : public AudioOutput {
public:
    void preloadEffect(const std::string& file, const std::string& path) override;
    void unloadEffect(const std::string& file, const std::string& path) override;
    unsigned playEffect(unsigned id, const std::string& file, const std::string& path, bool loop, float pitch,
                        float pan, float gain) override;
    void stopEffect(unsigned id) override;
    void setEffectsVolume(float volume) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void preloadBackgroundMusic(const std::string& file, const std::string& path) override;
    void playBackgroundMusic(const std::string& file, const std::string& path, bool loop) override;
    void stopBackgroundMusic() override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    void setBackgroundMusicVolume(float volume) override;

    // The journal keeps at least the last `keptCalls` calls: a game played
    // for hours (a soak, a fuzzer, a long headless run) makes millions, and
    // no reader looks that far back. Older calls go a batch at a time.
    static constexpr std::size_t keptCalls = 20'000;
    const std::vector<AudioCall>& calls() const { return calls_; }
    // Calls made but no longer in the journal.
    std::size_t droppedCalls() const { return dropped_; }
    void clear()
    {
        calls_.clear();
        dropped_ = 0;
    }
    // File names of the effects played, in order (optionally only audible
    // ones: started while the effects volume was above 0).
    std::vector<std::string> playedEffects(bool audibleOnly = false) const;

private:
    void record(AudioCall call);
    std::vector<AudioCall> calls_;
    std::size_t dropped_ = 0;
    float effectsVolume_ = 1;
};

// Installs the headless backend: a view of the given frame size on the
// stage, the recording audio output. Returns the recorder (owned by the
// audio engine).
RecordingAudio& install(Size frameSize, const std::string& title = "headless");
// The recording output in place (install()'s, or the one the audio engine
// starts with); null when another output is in place.
RecordingAudio* recorder();

} // namespace engine::headless
