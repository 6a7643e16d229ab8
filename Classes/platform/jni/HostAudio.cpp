// Each call is one static call through the bridge's calling procedure, with
// the file where the engine's lookup found the sound (the name as asked when
// nothing was found, so the host's player reports it missing). The host
// numbers its own effects: its answer to playEffect is the id the game keeps
// and later hands to stopEffect; anything below 1 means nothing started.
#include "HostAudio.h"

#include "HostBridge.h"
#include "engine/AudioEngine.h"

#include <memory>
#include <string>

namespace hostbridge {

namespace {

class HostAudio final : public engine::AudioOutput {
public:
    void preloadEffect(const std::string&, const std::string& path) override { withPath("preloadEffect", path); }
    void unloadEffect(const std::string&, const std::string& path) override { withPath("unloadEffect", path); }

    unsigned playEffect(unsigned, const std::string&, const std::string& path, bool loop, float pitch, float pan,
                        float gain) override
    {
        JavaString file(path.c_str());
        const int id = callInt(hostActivity, "playEffect", "(Ljava/lang/String;ZFFF)I",
                               {file.value(), boolArg(loop), floatArg(pitch), floatArg(pan), floatArg(gain)});
        return id > 0 ? static_cast<unsigned>(id) : 0;
    }

    void stopEffect(unsigned id) override
    {
        callVoid(hostActivity, "stopEffect", "(I)V", {intArg(static_cast<int>(id))});
    }
    void setEffectsVolume(float volume) override
    {
        callVoid(hostActivity, "setEffectsVolume", "(F)V", {floatArg(volume)});
    }
    void pauseAllEffects() override { callVoid(hostActivity, "pauseAllEffects", "()V"); }
    void resumeAllEffects() override { callVoid(hostActivity, "resumeAllEffects", "()V"); }

    void preloadBackgroundMusic(const std::string&, const std::string& path) override
    {
        withPath("preloadMusic", path);
    }
    void playBackgroundMusic(const std::string&, const std::string& path, bool loop) override
    {
        JavaString file(path.c_str());
        callVoid(hostActivity, "playMusic", "(Ljava/lang/String;Z)V", {file.value(), boolArg(loop)});
    }
    void stopBackgroundMusic() override { callVoid(hostActivity, "stopMusic", "()V"); }
    void pauseBackgroundMusic() override { callVoid(hostActivity, "pauseMusic", "()V"); }
    void resumeBackgroundMusic() override { callVoid(hostActivity, "resumeMusic", "()V"); }
    void setBackgroundMusicVolume(float volume) override
    {
        callVoid(hostActivity, "setMusicVolume", "(F)V", {floatArg(volume)});
    }

private:
    static void withPath(const char* method, const std::string& path)
    {
        JavaString file(path.c_str());
        callVoid(hostActivity, method, "(Ljava/lang/String;)V", {file.value()});
    }
};

} // namespace

void installHostAudio() { engine::AudioEngine::instance().setOutput(std::make_unique<HostAudio>()); }

} // namespace hostbridge
