// Progress survives a game killed at any moment. A child process writes
// settings through PlatformCalls (the floor, the mines, both switches, the
// interstitial counters) in a seeded stream and reports each completed set
// down a pipe before it starts the next; the test kills it with SIGKILL at
// seeded moments, 200 times over the same settings file. After every kill
// the file opens as a valid store and holds every reported set: each key has
// the value the stream gave it last, or the value of the one set that was
// under way when the kill came.
#include "support/CapturedLog.h"
#include "support/TempDirectory.h"

#include "platform/PlatformCalls.h"

#include "engine/KeyValueStore.h"
#include "engine/Log.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

// The settings the stream writes, read back the way the game reads them.
struct Settings {
    int floor = 1;
    int mines = 0;
    bool effects = true;
    bool music = true;
    int counter3 = 0;
    int counter5 = 0;

    bool operator==(const Settings&) const = default;

    static Settings stored()
    {
        Settings s;
        s.floor = PlatformCalls::getCurLevel();
        s.mines = PlatformCalls::getBombsCount();
        s.effects = PlatformCalls::isEffectVolume();
        s.music = PlatformCalls::isMusicVolume();
        s.counter3 = engine::KeyValueStore::instance().getInt("chartboostCounter3", 0);
        s.counter5 = engine::KeyValueStore::instance().getInt("chartboostCounter5", 0);
        return s;
    }
};

void PrintTo(const Settings& s, std::ostream* out)
{
    *out << "{floor " << s.floor << ", mines " << s.mines << ", effects " << s.effects << ", music " << s.music
         << ", counters " << s.counter3 << "/" << s.counter5 << "}";
}

// Set number i of the stream that starts with `seed`: what it does to the
// settings, and the same through PlatformCalls.
class SetStream {
public:
    explicit SetStream(std::uint32_t seed) : seed_(seed) {}

    void apply(std::uint64_t i, Settings& s) const { run(i, &s); }
    void write(std::uint64_t i) const { run(i, nullptr); }

private:
    // With a model, changes the model; without, writes the settings.
    void run(std::uint64_t i, Settings* model) const
    {
        std::mt19937 pick(seed_ ^ static_cast<std::uint32_t>(i * 2654435761u));
        const int value = static_cast<int>(pick() % 101);
        const bool on = value % 2 != 0;
        switch (pick() % 6) {
        // Floors as the game stores them: a 0 would read back as floor 1.
        case 0: model ? void(model->floor = 1 + value % 100) : PlatformCalls::setCurLevel(1 + value % 100); break;
        case 1: model ? void(model->mines = value) : PlatformCalls::setBombsCount(value); break;
        case 2: model ? void(model->effects = on) : PlatformCalls::setEffectVolume(on); break;
        case 3: model ? void(model->music = on) : PlatformCalls::setMusicVolume(on); break;
        case 4: model ? void(++model->counter3) : void(PlatformCalls::getInterstitialApperance(3)); break;
        default: model ? void(model->counter5 = 0) : PlatformCalls::clearInterstitialApperance(5); break;
        }
    }

    std::uint32_t seed_;
};

// Writes the stream until killed, reporting each set once it has returned.
[[noreturn]] void writeForever(const std::string& path, const SetStream& stream, int report)
{
    engine::KeyValueStore::instance().open(path);
    for (std::uint64_t i = 0;; ++i) {
        stream.write(i);
        if (::write(report, &i, sizeof i) != sizeof i) _exit(3);
    }
}

TEST(SettingsKill, EverySetThatReturnedSurvivesAKill)
{
    enginetest::CapturedLog log;
    enginetest::TempDirectory dir;
    const std::string path = dir / "settings.db";
    std::mt19937 moments(20260101);
    engine::KeyValueStore& store = engine::KeyValueStore::instance();

    Settings known; // what the file holds before the next child starts
    for (int kill = 0; kill < 200; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        const SetStream stream(static_cast<std::uint32_t>(kill) * 7919u + 1);
        const std::uint64_t before = moments() % 24;
        const auto extra = std::chrono::microseconds(moments() % 1500);

        int report[2];
        ASSERT_EQ(pipe(report), 0);
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            close(report[0]);
            writeForever(path, stream, report[1]);
        }
        close(report[1]);
        std::uint64_t last = 0;
        std::uint64_t reported = 0;
        while (reported < before && read(report[0], &last, sizeof last) == sizeof last) reported = last + 1;
        std::this_thread::sleep_for(extra);
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer ended on its own";
        while (read(report[0], &last, sizeof last) == sizeof last) reported = last + 1;
        close(report[0]);

        Settings done = known;
        for (std::uint64_t i = 0; i < reported; ++i) stream.apply(i, done);
        Settings inFlight = done;
        stream.apply(reported, inFlight);

        engine::logcapture::start();
        ASSERT_TRUE(store.open(path));
        const Settings found = Settings::stored();
        store.close();
        EXPECT_FALSE(engine::logcapture::contains("not a valid store")) << "the kill damaged the file";
        EXPECT_FALSE(std::filesystem::exists(path + ".corrupt"));
        ASSERT_TRUE(found == done || found == inFlight)
            << "after " << reported << " reported sets: found " << testing::PrintToString(found) << ", expected "
            << testing::PrintToString(done) << " or " << testing::PrintToString(inFlight);
        known = found;
    }
}

} // namespace
