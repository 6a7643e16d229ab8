// The generated sound pack as the game finds it. Every effect of the game's
// table and the background music resolve, through Files over the build's
// generated resources, to an Ogg Vorbis file that decodes to a sound that is
// short (the music: long), not clipped, not silent, and at rest at both ends
// or, for the loops, joined end to start without a click. The generator
// writes the same bytes on every run, only the pack's own file names, and
// few enough of them to ship: the whole pack within 1 MB.
#include "engine/Files.h"
#include "engine/Headless.h"
#include "support/TempDirectory.h"
#include "platform/HostServices.h"
#include "ui/Sound.h"

#include <vorbis/vorbisfile.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <ostream>
#include <set>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

const std::string generated = UPSTAIRS_GENERATED_RESOURCES;
constexpr double fullScale = 32768.0;

// A decoded sound: interleaved 16-bit frames.
struct Pcm {
    int channels = 0;
    int rate = 0;
    std::vector<std::int16_t> samples;

    std::size_t frames() const { return samples.size() / static_cast<std::size_t>(channels); }
    double seconds() const { return static_cast<double>(frames()) / rate; }
    std::vector<std::int16_t> channel(int index) const
    {
        std::vector<std::int16_t> out;
        for (std::size_t n = static_cast<std::size_t>(index); n < samples.size(); n += channels)
            out.push_back(samples[n]);
        return out;
    }
};

// libvorbisfile reading from bytes in memory rather than from a file.
struct Reader {
    const std::string& bytes;
    std::size_t at = 0;
};

std::size_t readBytes(void* into, std::size_t size, std::size_t count, void* source)
{
    auto* reader = static_cast<Reader*>(source);
    const std::size_t n = std::min(size * count, reader->bytes.size() - reader->at);
    std::memcpy(into, reader->bytes.data() + reader->at, n);
    reader->at += n;
    return size ? n / size : 0;
}

// Decodes as a strict player would: one logical Vorbis stream, whose every
// packet decodes (a hole in the stream is an error, not a skip).
std::optional<Pcm> decodeOgg(const std::string& bytes, std::string& error)
{
    Reader reader{bytes};
    OggVorbis_File file;
    const ov_callbacks callbacks{readBytes, nullptr, nullptr, nullptr};
    if (ov_open_callbacks(&reader, &file, nullptr, 0, callbacks) != 0) {
        error = "not an Ogg Vorbis stream";
        return std::nullopt;
    }
    const vorbis_info* info = ov_info(&file, -1);
    Pcm pcm;
    pcm.channels = info->channels;
    pcm.rate = static_cast<int>(info->rate);
    char buffer[8192];
    for (;;) {
        int section = 0;
        const long got = ov_read(&file, buffer, sizeof buffer, 0, 2, 1, &section);
        if (got == 0)
            break;
        if (got < 0 || section != 0) {
            error = got < 0 ? "a damaged packet" : "more than one stream";
            ov_clear(&file);
            return std::nullopt;
        }
        for (long n = 0; n + 1 < got; n += 2) {
            std::int16_t sample = 0;
            std::memcpy(&sample, buffer + n, 2);
            pcm.samples.push_back(sample);
        }
    }
    ov_clear(&file);
    return pcm;
}

double rms(const std::vector<std::int16_t>& samples, std::size_t from, std::size_t to)
{
    double sum = 0;
    for (std::size_t n = from; n < to; ++n)
        sum += static_cast<double>(samples[n]) * samples[n];
    return to > from ? std::sqrt(sum / static_cast<double>(to - from)) / fullScale : 0.0;
}

// The step across the loop point against the steps the sound takes in the
// 10 ms either side of it: a seam shows as a step far above them.
void expectSeamless(const std::vector<std::int16_t>& x, int rate, const std::string& where)
{
    const std::size_t window = static_cast<std::size_t>(rate / 100);
    ASSERT_GT(x.size(), 2 * window + 1) << where;
    double sum = 0;
    const auto step = [&](std::size_t n) { return std::abs(static_cast<double>(x[n + 1]) - x[n]); };
    for (std::size_t n = 0; n < window; ++n)
        sum += step(n) * step(n) + step(x.size() - 2 - n) * step(x.size() - 2 - n);
    const double around = std::sqrt(sum / (2.0 * window));
    const double seam = std::abs(static_cast<double>(x.front()) - x.back());
    EXPECT_LE(seam, 1.5 * around + 16) << where << ": the last sample does not run on into the first";
}

struct Expected {
    std::string name; // as the game asks for it
    bool loops;
    double minSeconds, maxSeconds;
    bool mono;
};

void PrintTo(const Expected& expected, std::ostream* out) { *out << expected.name; }

std::vector<Expected> expectations()
{
    std::vector<Expected> all;
    for (const char* name : soundNames) {
        const bool loops = std::string(name) == "helicopter.mp3";
        all.push_back({name, loops, 0.03, loops ? 6.0 : 3.0, true});
    }
    all.push_back({backgroundMusicFile, true, 30.0, 120.0, false});
    return all;
}

std::string stem(const std::string& name) { return fs::path(name).stem().string(); }

class GeneratedSounds : public testing::Test {
protected:
    void SetUp() override
    {
        saved_ = engine::Files::instance().getSearchPaths();
        engine::Files::instance().setSearchPaths({generated});
    }
    void TearDown() override { engine::Files::instance().setSearchPaths(saved_); }

private:
    std::vector<std::string> saved_;
};

class EverySound : public GeneratedSounds, public testing::WithParamInterface<Expected> {};

TEST_P(EverySound, ResolvesToACleanOggVorbis)
{
    const Expected& expected = GetParam();
    const std::string path = engine::Files::instance().fullPathForName(expected.name);
    ASSERT_EQ(path, (fs::path(generated) / (stem(expected.name) + ".ogg")).string());
    const std::optional<std::string> bytes = engine::Files::instance().readAll(path);
    ASSERT_TRUE(bytes);
    std::string error;
    const std::optional<Pcm> wav = decodeOgg(*bytes, error);
    ASSERT_TRUE(wav) << path << ": " << error;

    EXPECT_TRUE(wav->rate == 22050 || wav->rate == 44100) << wav->rate;
    if (expected.mono)
        EXPECT_EQ(wav->channels, 1);
    else
        EXPECT_LE(wav->channels, 2);
    EXPECT_GE(wav->seconds(), expected.minSeconds);
    EXPECT_LE(wav->seconds(), expected.maxSeconds);

    const auto [low, high] = std::minmax_element(wav->samples.begin(), wav->samples.end());
    EXPECT_GT(*low, -32767) << "clipped";
    EXPECT_LT(*high, 32767) << "clipped";
    EXPECT_GT(rms(wav->samples, 0, wav->samples.size()), 0.02) << "all but silent";

    for (int c = 0; c < wav->channels; ++c) {
        const std::vector<std::int16_t> x = wav->channel(c);
        const std::string where = expected.name + " channel " + std::to_string(c);
        if (expected.loops) {
            expectSeamless(x, wav->rate, where);
        } else {
            EXPECT_LE(std::abs(x.front()) / fullScale, 0.01) << where << " starts with a click";
            EXPECT_LE(rms(x, x.size() - static_cast<std::size_t>(wav->rate / 100), x.size()), 0.01)
                << where << " is cut off while still sounding";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(SoundPack, EverySound, testing::ValuesIn(expectations()),
                         [](const testing::TestParamInfo<Expected>& info) { return stem(info.param.name); });

TEST_F(GeneratedSounds, TheDesktopHostPlaysTheGeneratedMusic)
{
    engine::headless::RecordingAudio* audio = engine::headless::recorder();
    ASSERT_NE(audio, nullptr);
    audio->clear();
    jni_playBackgroundMusic();
    ASSERT_EQ(audio->calls().size(), 1u);
    EXPECT_EQ(audio->calls()[0].path, (fs::path(generated) / (stem(backgroundMusicFile) + ".ogg")).string());
    audio->clear();
}

// Runs the generator the build used; its exit status, or -1 when it could
// not be started or did not exit by itself.
int generate(const std::string& directory)
{
    const std::string program = UPSTAIRS_SOUND_GENERATOR;
    std::vector<char*> argv{const_cast<char*>(program.c_str()), const_cast<char*>(directory.c_str()), nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0)
        return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

TEST(SoundGenerator, WritesTheSameBytesOnEveryRunOnlyThePacksNamesWithin1MB)
{
    enginetest::TempDirectory dir;
    // A build tree that held an earlier WAV pack, and a file of someone else's.
    dir.write("tap.wav", "old pack");
    dir.write("notes.wav", "not the pack's");
    ASSERT_EQ(generate(dir.path().string()), 0);

    std::set<std::string> expected{"notes.wav"};
    for (const Expected& sound : expectations())
        expected.insert(stem(sound.name) + ".ogg");
    std::set<std::string> written;
    for (const std::string& name : engine::Files::instance().listDirectory(dir.path().string()))
        written.insert(name);
    EXPECT_EQ(written, expected);
    written.erase("notes.wav");

    std::size_t packBytes = 0;
    for (const std::string& name : written) {
        const std::optional<std::string> fresh = engine::Files::instance().readAll(dir / name);
        const std::optional<std::string> built = engine::Files::instance().readAll(generated + "/" + name);
        ASSERT_TRUE(fresh && built) << name;
        EXPECT_TRUE(*fresh == *built) << name << " differs between two runs";
        packBytes += fresh->size();
    }
    RecordProperty("pack_bytes", std::to_string(packBytes));
    EXPECT_LE(packBytes, 1u << 20);
}

} // namespace
