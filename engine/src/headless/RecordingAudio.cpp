// The headless audio output: plays nothing and records every call, in order,
// stamped with the stage's virtual time and with the effects volume in force
// when it was made, so tests can tell audible effects from silent ones. The
// journal is bounded (Headless.h), so a run of any length stays flat.
#include "engine/Headless.h"

#include "engine/Stage.h"

namespace engine::headless {

using Kind = AudioCall::Kind;

void RecordingAudio::record(AudioCall call)
{
    call.effectsVolume = effectsVolume_;
    call.time = Stage::instance().getTime();
    // Dropping the oldest half when the journal is twice its size keeps
    // each call's share of the copying constant.
    if (calls_.size() >= 2 * keptCalls) {
        const std::size_t old = calls_.size() - keptCalls;
        calls_.erase(calls_.begin(), calls_.begin() + static_cast<std::ptrdiff_t>(old));
        dropped_ += old;
    }
    calls_.push_back(std::move(call));
}

void RecordingAudio::preloadEffect(const std::string& file, const std::string& path)
{
    record({.kind = Kind::PreloadEffect, .file = file, .path = path});
}

void RecordingAudio::unloadEffect(const std::string& file, const std::string& path)
{
    record({.kind = Kind::UnloadEffect, .file = file, .path = path});
}

// The caller's id comes back unchanged, so a later stopEffect entry can be matched to this one by
// id.
unsigned RecordingAudio::playEffect(unsigned id, const std::string& file, const std::string& path, bool loop,
                                    float pitch, float pan, float gain)
{
    record({.kind = Kind::PlayEffect, .file = file, .path = path, .id = id, .loop = loop, .pitch = pitch, .pan = pan,
            .gain = gain});
    return id;
}

void RecordingAudio::stopEffect(unsigned id) { record({.kind = Kind::StopEffect, .id = id}); }

void RecordingAudio::setEffectsVolume(float volume)
{
    // Stored before recording, so the entry carries the new volume twice: going from 1 to 0.5
    // records volume 0.5 and effectsVolume 0.5.
    effectsVolume_ = volume;
    record({.kind = Kind::SetEffectsVolume, .volume = volume});
}

void RecordingAudio::pauseAllEffects() { record({.kind = Kind::PauseAllEffects}); }

void RecordingAudio::resumeAllEffects() { record({.kind = Kind::ResumeAllEffects}); }

void RecordingAudio::preloadBackgroundMusic(const std::string& file, const std::string& path)
{
    record({.kind = Kind::PreloadMusic, .file = file, .path = path});
}

void RecordingAudio::playBackgroundMusic(const std::string& file, const std::string& path, bool loop)
{
    record({.kind = Kind::PlayMusic, .file = file, .path = path, .loop = loop});
}

void RecordingAudio::stopBackgroundMusic() { record({.kind = Kind::StopMusic}); }

void RecordingAudio::pauseBackgroundMusic() { record({.kind = Kind::PauseMusic}); }

void RecordingAudio::resumeBackgroundMusic() { record({.kind = Kind::ResumeMusic}); }

// Recorded only; effectsVolume_ stays as it is, so music volume has no bearing on which effects
// count as audible.
void RecordingAudio::setBackgroundMusicVolume(float volume) { record({.kind = Kind::SetMusicVolume, .volume = volume}); }

// Files come in the order played, repeats included. Audible means that the effects volume was
// above 0 at the time of the call: an effect played at volume 0 stays left out even if the volume
// is raised later, and the effect's own gain is not looked at.
std::vector<std::string> RecordingAudio::playedEffects(bool audibleOnly) const
{
    std::vector<std::string> files;
    for (const AudioCall& call : calls_)
        if (call.kind == Kind::PlayEffect && (!audibleOnly || call.effectsVolume > 0))
            files.push_back(call.file);
    return files;
}

} // namespace engine::headless
