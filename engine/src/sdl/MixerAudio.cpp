// SDL_mixer output. Effects are mixed on 32 channels; each channel remembers
// the id, gain and chunk it was last given, so volumes can be re-applied and
// a stale id never stops a newer sound. Pitch is made by resampling the
// chunk (16-bit output only; other formats play at pitch 1), and each
// resampled copy is kept beside its chunk.
#include "engine/sdl/MixerAudio.h"

#include "FileStream.h"

#include "engine/Log.h"
#include "engine/SilentAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine::sdl {
namespace {

constexpr int kMixChannels = 32;
constexpr int kFrequency = 44100;
// SDL_mixer counts this in sample frames: 1024 of them at 44100 Hz are about 23 ms of sound, the
// step in which effects start and stop.
constexpr int kChunkBytes = 1024;

int mixVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

// Pitch in hundredths, the key of a resampled copy.
int pitchKey(float pitch) { return static_cast<int>(std::lround(std::clamp(pitch, 0.25f, 4.0f) * 100)); }

} // namespace

// Brings up SDL's audio subsystem first and the mixer on top of it. Null means there is no sound
// to be had, and openAudioOutput then falls back to SilentAudio.
std::unique_ptr<MixerAudio> MixerAudio::open()
{
    if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log("audio: no sound (%s); the game plays silently", SDL_GetError());
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
    if (Mix_OpenAudio(kFrequency, AUDIO_S16SYS, 2, kChunkBytes) != 0) {
        log("audio: no sound device (%s); the game plays silently", Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    // The device may not open exactly as asked. Loaded chunks are converted to its real layout, so
    // pitched needs these values, not the requested ones, to step through samples.
    Mix_QuerySpec(&frequency, &format, &channels);
    // A mixer channel number is also an index into channels_, so both must have the same count.
    Mix_AllocateChannels(kMixChannels);
    return std::unique_ptr<MixerAudio>(new MixerAudio(format, channels));
}

MixerAudio::MixerAudio(unsigned short format, int channels)
    : format_(format), outputChannels_(channels), channels_(kMixChannels)
{
}

MixerAudio::~MixerAudio()
{
    // Playback stops before anything is freed, because the mixer reads chunks and music from its
    // own thread. The libraries are closed last, in the reverse of the order open used.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [key, copy] : resampled_) Mix_FreeChunk(copy.chunk);
    for (auto& [path, chunk] : chunks_)
        if (chunk) Mix_FreeChunk(chunk);
    for (auto& [path, music] : music_)
        if (music) Mix_FreeMusic(music);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// True only the first time a path is given. Effects and music share the set, and unloadEffect does
// not clear it, so a file that fails again after an unload stays quiet.
bool MixerAudio::reportOnce(const std::string& path) { return reported_.insert(path).second; }

// A failed load is cached as null too, so a bad file is not opened on each play. Only unloadEffect
// drops the entry and lets the file be tried again.
Mix_Chunk* MixerAudio::chunkFor(const std::string& path)
{
    if (auto found = chunks_.find(path); found != chunks_.end()) return found->second;
    SDL_RWops* stream = openFileStream(path);
    // The 1 hands the stream to SDL_mixer, which closes it whether or not the load succeeds.
    Mix_Chunk* chunk = stream ? Mix_LoadWAV_RW(stream, 1) : nullptr;
    if (!chunk && reportOnce(path)) log("audio: cannot load %s (%s)", path.c_str(), Mix_GetError());
    chunks_[path] = chunk;
    return chunk;
}

// Resamples by linear interpolation, so pitch and length change together: at pitch 2, 1000 frames
// become 500, and at 0.5 they become 2000. Where no copy can be made the base chunk is returned,
// so the sound still plays, at its own pitch.
Mix_Chunk* MixerAudio::pitched(const std::string& path, Mix_Chunk* base, float pitch)
{
    const int key = pitchKey(pitch);
    // The key is rounded to hundredths, so a pitch of 1.004 gives 100 and uses the base chunk
    // without a copy.
    if (key == 100 || format_ != AUDIO_S16SYS || outputChannels_ < 1) return base;
    Resampled& copy = resampled_[{path, key}];
    if (copy.chunk) return copy.chunk;
    const double ratio = key / 100.0;
    // A frame is one sample for each output channel: in 16-bit stereo that is 4 bytes, so a chunk
    // of 4000 bytes holds 1000 frames.
    const std::size_t frameBytes = sizeof(Sint16) * static_cast<std::size_t>(outputChannels_);
    const std::size_t frames = base->alen / frameBytes;
    if (frames == 0) return base;
    const auto outFrames = static_cast<std::size_t>(static_cast<double>(frames) / ratio);
    copy.samples.assign(outFrames * frameBytes, 0);
    const auto* in = reinterpret_cast<const Sint16*>(base->abuf);
    auto* out = reinterpret_cast<Sint16*>(copy.samples.data());
    for (std::size_t i = 0; i < outFrames; ++i) {
        const double at = static_cast<double>(i) * ratio;
        // At pitch 1.5, output frame 3 lies at 4.5, halfway between input frames 4 and 5. Both
        // neighbours are held to the last frame: at pitch 0.5 with 1000 frames, frame 1999 lies at
        // 999.5 and repeats frame 999 instead of reading past the end.
        const auto left = std::min(static_cast<std::size_t>(at), frames - 1);
        const std::size_t right = std::min(left + 1, frames - 1);
        const double mix = at - static_cast<double>(left);
        for (int c = 0; c < outputChannels_; ++c) {
            const double a = in[left * outputChannels_ + c];
            const double b = in[right * outputChannels_ + c];
            out[i * outputChannels_ + c] = static_cast<Sint16>(std::lround(a + (b - a) * mix));
        }
    }
    // SDL_mixer does not copy these samples, so the chunk points into copy.samples. That buffer
    // must not be resized or released while the chunk exists.
    copy.chunk = Mix_QuickLoad_RAW(copy.samples.data(), static_cast<Uint32>(copy.samples.size()));
    return copy.chunk ? copy.chunk : base;
}

Mix_Music* MixerAudio::musicFor(const std::string& path)
{
    // Failures are remembered as null here as well, so a missing track is looked for once.
    if (auto found = music_.find(path); found != music_.end()) return found->second;
    // The music streams from the file for as long as it lives.
    SDL_RWops* stream = openFileStream(path);
    Mix_Music* music = stream ? Mix_LoadMUS_RW(stream, 1) : nullptr;
    if (!music && reportOnce(path)) log("audio: cannot load music %s (%s)", path.c_str(), Mix_GetError());
    music_[path] = music;
    return music;
}

// Finds the channel still sounding for an id, or -1. A channel keeps its id after its sound ends,
// which is why Mix_Playing is asked too. Mix_Playing also counts paused channels, so a paused
// effect is still found and can be stopped.
int MixerAudio::channelOf(unsigned id) const
{
    if (id == 0) return -1;
    for (std::size_t i = 0; i < channels_.size(); ++i)
        if (channels_[i].id == id && Mix_Playing(static_cast<int>(i))) return static_cast<int>(i);
    return -1;
}

void MixerAudio::applyVolume(int channel)
{
    // The effects volume and the sound's own gain multiply: 0.5 and 0.5 give 0.25, which is 32 of
    // 128.
    Mix_Volume(channel, mixVolume(effectsVolume_ * channels_[static_cast<std::size_t>(channel)].gain));
}

void MixerAudio::preloadEffect(const std::string&, const std::string& path) { chunkFor(path); }

void MixerAudio::unloadEffect(const std::string&, const std::string& path)
{
    auto found = chunks_.find(path);
    if (found == chunks_.end()) return;
    Mix_Chunk* chunk = found->second;
    // The resampled copies go along with their base. Each channel that last played one is halted
    // first, since erasing the entry releases the samples the mixer would be reading.
    for (auto it = resampled_.begin(); it != resampled_.end();) {
        if (it->first.first != path) {
            ++it;
            continue;
        }
        for (std::size_t i = 0; i < channels_.size(); ++i)
            if (channels_[i].chunk == it->second.chunk) Mix_HaltChannel(static_cast<int>(i));
        Mix_FreeChunk(it->second.chunk);
        it = resampled_.erase(it);
    }
    for (std::size_t i = 0; i < channels_.size(); ++i)
        if (chunk && channels_[i].chunk == chunk) Mix_HaltChannel(static_cast<int>(i));
    if (chunk) Mix_FreeChunk(chunk);
    chunks_.erase(found);
}

// A sound that cannot start (no file, every channel busy) keeps its id: the
// game treats it as played, and stopping it stops nothing.
unsigned MixerAudio::playEffect(unsigned id, const std::string&, const std::string& path, bool loop, float pitch,
                                float pan, float gain)
{
    Mix_Chunk* base = chunkFor(path);
    if (!base) return id;
    // std::clamp does not catch NaN, so a pitch, gain or pan that is not finite is replaced by its
    // neutral value before it is used.
    Mix_Chunk* chunk = pitched(path, base, std::isfinite(pitch) ? pitch : 1.0f);
    // For effects the last argument counts repeats after the first play: 0 plays once, -1 loops
    // without end.
    const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 || channel >= static_cast<int>(channels_.size())) return id; // every channel busy
    channels_[static_cast<std::size_t>(channel)] = {id, std::isfinite(gain) ? std::clamp(gain, 0.0f, 1.0f) : 1.0f,
                                                    chunk};
    // A mixer channel keeps the volume of its previous sound, so the new gain has to be applied at
    // each start. It reads the entry written just above.
    applyVolume(channel);
    const float p = std::isfinite(pan) ? std::clamp(pan, -1.0f, 1.0f) : 0.0f;
    // Panning only lowers the far side: 0 gives 255 and 255, while 0.5 gives 128 on the left and
    // 255 on the right.
    Mix_SetPanning(channel, static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1 - p))),
                   static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1 + p))));
    return id;
}

void MixerAudio::stopEffect(unsigned id)
{
    if (const int channel = channelOf(id); channel >= 0) Mix_HaltChannel(channel);
}

bool MixerAudio::isPlaying(unsigned id) const { return channelOf(id) >= 0; }

void MixerAudio::setEffectsVolume(float volume)
{
    effectsVolume_ = std::clamp(volume, 0.0f, 1.0f);
    // Gains are kept apart from the master volume, so turning it to 0 and back up restores each
    // sound's own level.
    for (std::size_t i = 0; i < channels_.size(); ++i) applyVolume(static_cast<int>(i));
}

void MixerAudio::pauseAllEffects() { Mix_Pause(-1); }

void MixerAudio::resumeAllEffects() { Mix_Resume(-1); }

void MixerAudio::preloadBackgroundMusic(const std::string&, const std::string& path) { musicFor(path); }

void MixerAudio::playBackgroundMusic(const std::string&, const std::string& path, bool loop)
{
    // When the music cannot be loaded nothing is called, so whatever was playing goes on.
    if (Mix_Music* music = musicFor(path)) {
        Mix_VolumeMusic(mixVolume(musicVolume_));
        // Unlike the repeat count for effects, this one counts plays: 1 plays once, -1 loops.
        Mix_PlayMusic(music, loop ? -1 : 1);
    }
}

void MixerAudio::stopBackgroundMusic() { Mix_HaltMusic(); }

void MixerAudio::pauseBackgroundMusic() { Mix_PauseMusic(); }

void MixerAudio::resumeBackgroundMusic() { Mix_ResumeMusic(); }

void MixerAudio::setBackgroundMusicVolume(float volume)
{
    musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
    Mix_VolumeMusic(mixVolume(musicVolume_));
}

std::unique_ptr<AudioOutput> openAudioOutput()
{
    if (std::unique_ptr<MixerAudio> mixer = MixerAudio::open()) return mixer;
    return std::make_unique<SilentAudio>();
}

} // namespace engine::sdl
