// The SDL_mixer output on SDL's dummy audio driver (no sound card needed):
// effects start and stop by id, a stale id stops nothing, missing files are
// logged once and stay silent, and without any device the program falls
// back to silence. Every sound the game asks for, found in the generated
// pack under its shipped extension, loads and plays, the music as a stream.
#include "support/CapturedLog.h"
#include "support/TempDirectory.h"

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/sdl/MixerAudio.h"
#include "ui/Sound.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Writes the low byte first, the order RIFF files use, whatever the byte order of the machine:
// 22050 is 0x5622 and goes out as 22 56.
void put16(std::string& out, std::uint16_t v)
{
    out += static_cast<char>(v & 0xff);
    out += static_cast<char>(v >> 8);
}

// Low half first, so that together with put16 all four bytes run from lowest to highest: 44100
// (0xAC44) becomes 44 AC 00 00.
void put32(std::string& out, std::uint32_t v)
{
    put16(out, static_cast<std::uint16_t>(v & 0xffff));
    put16(out, static_cast<std::uint16_t>(v >> 16));
}

// A mono 16-bit PCM WAV of a 440 Hz tone.
std::string toneWav(double seconds)
{
    const std::uint32_t rate = 22050;
    // Fractions of a sample are cut off; half a second gives 11025 samples, or 22050 bytes of
    // data.
    const auto samples = static_cast<std::uint32_t>(seconds * rate);
    std::string data;
    // The peak of 8000 stays well inside the signed 16-bit range, and the cast through int16_t
    // keeps negative samples in two's complement before put16 splits them.
    for (std::uint32_t i = 0; i < samples; ++i)
        put16(data, static_cast<std::uint16_t>(static_cast<std::int16_t>(8000 * std::sin(i * 440.0 * 6.2832 / rate))));
    std::string wav = "RIFF";
    // The RIFF size counts what follows this field: 4 bytes of "WAVE", 24 of the fmt chunk and 8
    // of the data header make 36, plus the samples. Adding a header field means changing this
    // number too.
    put32(wav, 36 + static_cast<std::uint32_t>(data.size()));
    wav += "WAVEfmt ";
    put32(wav, 16);
    put16(wav, 1); // PCM
    put16(wav, 1); // mono
    put32(wav, rate);
    // Bytes per second, then bytes per sample frame, then bits per sample. The three must agree:
    // one channel of 16 bits is 2 bytes a frame, so 22050 frames take 44100 bytes.
    put32(wav, rate * 2);
    put16(wav, 2);
    put16(wav, 16);
    wav += "data";
    put32(wav, static_cast<std::uint32_t>(data.size()));
    return wav + data;
}

class MixerAudioTest : public testing::Test {
protected:
    void SetUp() override
    {
        // SDL reads this variable when its audio starts, so it has to be set before open(). The
        // last argument replaces a value already in the environment.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        audio = engine::sdl::MixerAudio::open();
        ASSERT_NE(audio, nullptr) << "the dummy driver always opens";
        tone = scratch.write("tone.wav", toneWav(0.5));
    }
    void TearDown() override { audio.reset(); }

    // Counts lines, not occurrences: a line that names the fragment twice still counts once.
    long logCount(const std::string& fragment) const
    {
        const auto& lines = engine::logcapture::lines();
        return std::count_if(lines.begin(), lines.end(),
                             [&](const std::string& line) { return line.find(fragment) != std::string::npos; });
    }

    enginetest::CapturedLog log;
    enginetest::TempDirectory scratch;
    std::unique_ptr<engine::sdl::MixerAudio> audio;
    std::string tone;
};

TEST_F(MixerAudioTest, EffectsStartAndStopById)
{
    // No file called tone.mp3 exists. The sound has to come from the path, which leads to the WAV
    // in the scratch directory.
    audio->preloadEffect("tone.mp3", tone);
    audio->playEffect(1, "tone.mp3", tone, true, 1, 0, 1);
    audio->playEffect(2, "tone.mp3", tone, false, 1.5f, -0.5f, 0.5f);
    EXPECT_TRUE(audio->isPlaying(1));
    EXPECT_TRUE(audio->isPlaying(2));
    audio->stopEffect(1);
    EXPECT_FALSE(audio->isPlaying(1));
    EXPECT_TRUE(audio->isPlaying(2));
}

TEST_F(MixerAudioTest, AStaleIdStopsNothing)
{
    audio->playEffect(1, "tone.mp3", tone, true, 1, 0, 1);
    audio->stopEffect(1);
    // The freed channel goes to the next sound.
    audio->playEffect(2, "tone.mp3", tone, true, 1, 0, 1);
    // Id 1 ended before id 2 began, so this must not reach the channel by its old owner; 99 was
    // never given out at all.
    audio->stopEffect(1);
    audio->stopEffect(99);
    EXPECT_TRUE(audio->isPlaying(2));
}

TEST_F(MixerAudioTest, PitchedCopiesPlayAndUnloadStopsThem)
{
    // The id is derived from the pitch to keep the copies apart: 0.5 gives 51 and 2 gives 201. The
    // extreme pitches 0.01 and 100 only have to be accepted, as nothing is checked about how they
    // play.
    for (float pitch : {0.5f, 2.0f, 0.01f, 100.0f})
        audio->playEffect(static_cast<unsigned>(pitch * 100) + 1, "tone.mp3", tone, true, pitch, 0, 1);
    EXPECT_TRUE(audio->isPlaying(51));
    EXPECT_TRUE(audio->isPlaying(201));
    // One unload by name and path has to stop the copies at both pitches, though each was started
    // under its own id.
    audio->unloadEffect("tone.mp3", tone);
    EXPECT_FALSE(audio->isPlaying(51));
    EXPECT_FALSE(audio->isPlaying(201));
}

TEST_F(MixerAudioTest, MissingFilesAreLoggedOnceAndSilent)
{
    const std::string missing = scratch / "nothing.ogg";
    // One preload and two plays ask for the same absent file, yet a single line may name it. The
    // music is asked for twice under the same rule.
    audio->preloadEffect("nothing.mp3", missing);
    audio->playEffect(1, "nothing.mp3", missing, false, 1, 0, 1);
    audio->playEffect(2, "nothing.mp3", missing, false, 1, 0, 1);
    audio->playBackgroundMusic("music.mp3", scratch / "music.ogg", true);
    audio->playBackgroundMusic("music.mp3", scratch / "music.ogg", true);
    EXPECT_FALSE(audio->isPlaying(1));
    EXPECT_EQ(logCount("nothing.ogg"), 1);
    EXPECT_EQ(logCount("music.ogg"), 1);
}

TEST_F(MixerAudioTest, MusicPlaysFromAFile)
{
    const std::string music = scratch.write("music.wav", toneWav(1));
    audio->preloadBackgroundMusic("music.mp3", music);
    audio->playBackgroundMusic("music.mp3", music, true);
    audio->setBackgroundMusicVolume(0.5f);
    audio->pauseBackgroundMusic();
    audio->resumeBackgroundMusic();
    audio->stopBackgroundMusic();
    EXPECT_EQ(logCount("music.wav"), 0);
}

TEST_F(MixerAudioTest, EverySoundOfTheGeneratedPackPlays)
{
    // The search paths belong to the one Files instance of the process, so they are put back at
    // the end for later tests. The checks in between are EXPECTs, which let the test run on to
    // that point.
    const std::vector<std::string> saved = engine::Files::instance().getSearchPaths();
    engine::Files::instance().setSearchPaths({UPSTAIRS_GENERATED_RESOURCES});
    unsigned id = 0;
    for (const char* name : soundNames) {
        const std::string path = engine::Files::instance().fullPathForName(name);
        EXPECT_EQ(path.substr(path.size() - 4), ".ogg") << name;
        audio->playEffect(++id, name, path, true, 1, 0, 1);
        EXPECT_TRUE(audio->isPlaying(id)) << name;
        // Stopping each sound before the next keeps them from using up the mixer's channels.
        audio->stopEffect(id);
    }
    const std::string music = engine::Files::instance().fullPathForName(backgroundMusicFile);
    audio->playBackgroundMusic(backgroundMusicFile, music, true);
    // Asks SDL_mixer itself, because isPlaying() takes an effect's id and music has none.
    EXPECT_EQ(Mix_PlayingMusic(), 1) << music;
    audio->stopBackgroundMusic();
    engine::Files::instance().setSearchPaths(saved);
    EXPECT_EQ(logCount("cannot load"), 0);
}

TEST(AudioFallbackTest, WithoutADeviceTheGamePlaysSilently)
{
    enginetest::CapturedLog log;
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    std::unique_ptr<engine::AudioOutput> output = engine::sdl::openAudioOutput();
    // The driver's name has served its purpose once the output is open; the dummy is put back for
    // whatever opens audio next in this process.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_NE(output, nullptr);
    EXPECT_EQ(dynamic_cast<engine::sdl::MixerAudio*>(output.get()), nullptr);
    // Playing and stopping on the silent output must add no message: the count below allows one
    // "audio:" line for the opening and these calls together.
    output->playEffect(1, "tap.mp3", "tap.ogg", false, 1, 0, 1);
    output->stopEffect(1);
    const auto& lines = engine::logcapture::lines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& line) { return line.find("audio:") != std::string::npos; }),
              1);
}

} // namespace
