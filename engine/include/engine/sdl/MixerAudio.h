// Sound through SDL_mixer: effects on mixing channels (pitch by resampling,
// gain, pan, loops, stop by id) and one background music stream.
//
// Files are loaded once per path; one that cannot be loaded is logged once
// and stays silent. An id names the sound it was given to: stopping it after
// its channel went on to another sound stops nothing.
#pragma once

#include "engine/AudioEngine.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine::sdl {

class MixerAudio final : public AudioOutput {
public:
    // Opens the audio device (SDL's audio subsystem is started if needed);
    // null, with one log line, when no device opens.
    static std::unique_ptr<MixerAudio> open();
    ~MixerAudio() override;
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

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

    // Whether the effect of that id is still sounding.
    bool isPlaying(unsigned id) const;

private:
    struct Channel {
        unsigned id = 0;
        float gain = 1;
        const Mix_Chunk* chunk = nullptr;
    };
    struct Resampled {
        std::vector<unsigned char> samples;
        Mix_Chunk* chunk = nullptr;
    };

    MixerAudio(unsigned short format, int channels);
    Mix_Chunk* chunkFor(const std::string& path);
    Mix_Chunk* pitched(const std::string& path, Mix_Chunk* base, float pitch);
    Mix_Music* musicFor(const std::string& path);
    int channelOf(unsigned id) const;
    void applyVolume(int channel);
    bool reportOnce(const std::string& path);

    unsigned short format_;
    int outputChannels_;
    float effectsVolume_ = 1;
    float musicVolume_ = 1;
    std::map<std::string, Mix_Chunk*> chunks_;
    std::map<std::pair<std::string, int>, Resampled> resampled_;
    std::map<std::string, Mix_Music*> music_;
    std::vector<Channel> channels_;
    std::set<std::string> reported_;
};

// The output for a program with sound: SDL_mixer when a device opens,
// otherwise one that plays nothing.
std::unique_ptr<AudioOutput> openAudioOutput();

} // namespace engine::sdl
