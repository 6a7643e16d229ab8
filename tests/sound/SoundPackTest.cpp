// The generated sound pack as the game finds it. Every effect of the game's
// table and the background music resolve, through Files over the build's
// generated resources, to a 16-bit PCM WAV that is short (the music: long),
// not clipped, not silent, and at rest at both ends or, for the loops,
// joined end to start without a click. The generator writes the same bytes
// on every run, and only the pack's own file names.
#include "engine/Files.h"
#include "engine/Headless.h"
#include "support/TempDirectory.h"
#include "platform/HostServices.h"
#include "ui/Sound.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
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

// A PCM file as read back: interleaved frames.
struct Wav {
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

std::uint32_t le(const std::string& bytes, std::size_t at, int width)
{
    std::uint32_t value = 0;
    for (int k = width - 1; k >= 0; --k)
        value = value << 8 | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(k)]);
    return value;
}

// Walks the RIFF chunks as a strict reader would: the sizes must add up,
// "fmt " must say 16-bit PCM and come before "data".
std::optional<Wav> parseWav(const std::string& bytes, std::string& error)
{
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) {
        error = "not a RIFF/WAVE file";
        return std::nullopt;
    }
    if (le(bytes, 4, 4) + 8 != bytes.size()) {
        error = "RIFF size " + std::to_string(le(bytes, 4, 4)) + " does not match the file";
        return std::nullopt;
    }
    Wav wav;
    std::uint32_t blockAlign = 0;
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::string id = bytes.substr(at, 4);
        const std::uint32_t size = le(bytes, at + 4, 4);
        const std::size_t body = at + 8;
        if (body + size > bytes.size()) {
            error = "chunk " + id + " runs past the end";
            return std::nullopt;
        }
        if (id == "fmt ") {
            if (size < 16 || le(bytes, body, 2) != 1 || le(bytes, body + 14, 2) != 16) {
                error = "not 16-bit PCM";
                return std::nullopt;
            }
            wav.channels = static_cast<int>(le(bytes, body + 2, 2));
            wav.rate = static_cast<int>(le(bytes, body + 4, 4));
            blockAlign = le(bytes, body + 12, 2);
            if (wav.channels < 1 || blockAlign != 2u * wav.channels ||
                le(bytes, body + 8, 4) != static_cast<std::uint32_t>(wav.rate) * blockAlign) {
                error = "inconsistent format chunk";
                return std::nullopt;
            }
        } else if (id == "data") {
            if (blockAlign == 0 || size % blockAlign != 0) {
                error = "data before the format, or not whole frames";
                return std::nullopt;
            }
            for (std::size_t n = 0; n < size; n += 2)
                wav.samples.push_back(static_cast<std::int16_t>(le(bytes, body + n, 2)));
            return wav;
        }
        at = body + size + (size & 1);
    }
    error = "no data chunk";
    return std::nullopt;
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

TEST_P(EverySound, ResolvesToACleanPcmWav)
{
    const Expected& expected = GetParam();
    const std::string path = engine::Files::instance().fullPathForName(expected.name);
    ASSERT_EQ(path, (fs::path(generated) / (stem(expected.name) + ".wav")).string());
    const std::optional<std::string> bytes = engine::Files::instance().readAll(path);
    ASSERT_TRUE(bytes);
    std::string error;
    const std::optional<Wav> wav = parseWav(*bytes, error);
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
    EXPECT_EQ(audio->calls()[0].path, (fs::path(generated) / (stem(backgroundMusicFile) + ".wav")).string());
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

TEST(SoundGenerator, WritesTheSameBytesOnEveryRunAndOnlyThePacksNames)
{
    enginetest::TempDirectory dir;
    ASSERT_EQ(generate(dir.path().string()), 0);

    std::set<std::string> expected;
    for (const Expected& sound : expectations())
        expected.insert(stem(sound.name) + ".wav");
    std::set<std::string> written;
    for (const std::string& name : engine::Files::instance().listDirectory(dir.path().string()))
        written.insert(name);
    EXPECT_EQ(written, expected);

    for (const std::string& name : written) {
        const std::optional<std::string> fresh = engine::Files::instance().readAll(dir / name);
        const std::optional<std::string> built = engine::Files::instance().readAll(generated + "/" + name);
        ASSERT_TRUE(fresh && built) << name;
        EXPECT_TRUE(*fresh == *built) << name << " differs between two runs";
    }
}

} // namespace
