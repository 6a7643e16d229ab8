// Each call is one call into the page's player, with the file where the
// engine's look-up found the sound in the data pack. The player numbers
// nothing itself: an effect goes by the engine's id.
#include "WebAudio.h"

#include "engine/AudioEngine.h"

#include <memory>
#include <string>

extern "C" {
void upstairsAudioPreload(const char* path);
void upstairsAudioUnload(const char* path);
void upstairsAudioPlay(unsigned id, const char* path, int loop, float pitch, float pan, float gain);
void upstairsAudioStop(unsigned id);
void upstairsAudioEffectsVolume(float volume);
void upstairsAudioPauseEffects();
void upstairsAudioResumeEffects();
void upstairsAudioPlayMusic(const char* path, int loop);
void upstairsAudioStopMusic();
void upstairsAudioPauseMusic();
void upstairsAudioResumeMusic();
void upstairsAudioMusicVolume(float volume);
void upstairsAudioUnlock();
}

namespace web {
namespace {

class WebAudio final : public engine::AudioOutput {
public:
    void preloadEffect(const std::string&, const std::string& path) override { upstairsAudioPreload(path.c_str()); }
    void unloadEffect(const std::string&, const std::string& path) override { upstairsAudioUnload(path.c_str()); }
    unsigned playEffect(unsigned id, const std::string&, const std::string& path, bool loop, float pitch, float pan,
                        float gain) override
    {
        upstairsAudioPlay(id, path.c_str(), loop ? 1 : 0, pitch, pan, gain);
        return id;
    }
    void stopEffect(unsigned id) override { upstairsAudioStop(id); }
    void setEffectsVolume(float volume) override { upstairsAudioEffectsVolume(volume); }
    void pauseAllEffects() override { upstairsAudioPauseEffects(); }
    void resumeAllEffects() override { upstairsAudioResumeEffects(); }
    // The music streams from the pack when it plays; nothing to load before.
    void preloadBackgroundMusic(const std::string&, const std::string&) override {}
    void playBackgroundMusic(const std::string&, const std::string& path, bool loop) override
    {
        upstairsAudioPlayMusic(path.c_str(), loop ? 1 : 0);
    }
    void stopBackgroundMusic() override { upstairsAudioStopMusic(); }
    void pauseBackgroundMusic() override { upstairsAudioPauseMusic(); }
    void resumeBackgroundMusic() override { upstairsAudioResumeMusic(); }
    void setBackgroundMusicVolume(float volume) override { upstairsAudioMusicVolume(volume); }
};

} // namespace

void installWebAudio() { engine::AudioEngine::instance().setOutput(std::make_unique<WebAudio>()); }

void audioPressed() { upstairsAudioUnlock(); }

} // namespace web
