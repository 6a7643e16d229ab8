// A settings file that is damaged or holds values no game wrote. Damage
// (truncation at every interesting length, garbage, a ruined page) is
// either harmless, so that every value reads back as written, or is found
// when the store opens: logged, the file moved aside byte for byte (never
// deleted), a fresh store with the defaults in its place, and the game
// starts on it and keeps what it stores from then on. Values out of any
// range the game writes (floors below 1 or past 100, negative or huge mine
// counts) read as the nearest ones the game can hold, and give a game that
// starts and plays under the monkey without breaking a floor invariant.
#include "FloorInvariants.h"
#include "Monkey.h"
#include "SoakFloors.h"

#include "game/GameFixture.h"
#include "platform/PlatformCalls.h"

#include "engine/Files.h"
#include "engine/KeyValueStore.h"
#include "engine/Stage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes exactly as they are on disk, which the byte for byte comparison of
// the moved file rests on. A file that can't be opened reads as an empty string.
std::string contentOf(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void overwrite(const fs::path& path, std::size_t at, const std::string& bytes)
{
    // Opening for both reading and writing keeps the bytes around the patch; an output stream
    // alone would empty the file first. The file must already exist.
    std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
    file.seekp(static_cast<std::streamoff>(at));
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string noise(std::size_t size, std::uint32_t seed)
{
    // A fixed seed gives the same bytes on every run, so a failing case can be repeated.
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& byte : bytes) byte = static_cast<char>(random());
    return bytes;
}

class SettingsFile : public GameTest {
protected:
    // Progress as a player leaves it, written through the game's accessors.
    void writeProgress(const fs::path& path)
    {
        engine::KeyValueStore& store = engine::KeyValueStore::instance();
        ASSERT_TRUE(store.open(path.string()));
        // Each value checked later differs from its default (37 against 1, 5 against 0, music off,
        // extras open), so progressIntact() and defaults() can't both hold for one store.
        PlatformCalls::setCurLevel(37);
        PlatformCalls::setBombsCount(5);
        PlatformCalls::setMusicVolume(false);
        PlatformCalls::unblockExtras();
        // Named like a getter, yet it stores something: SettingsKillTest models the same call with
        // 3 as adding one to a counter. progressIntact() does not look at it.
        PlatformCalls::getInterstitialApperance(4);
        // Closed here because the callers measure or damage the file itself next.
        store.close();
    }
    static bool progressIntact()
    {
        return PlatformCalls::getCurLevel() == 37 && PlatformCalls::getBombsCount() == 5 &&
               !PlatformCalls::isMusicVolume() && PlatformCalls::isExtrasUnblocked();
    }
    static bool defaults()
    {
        return PlatformCalls::getCurLevel() == 1 && PlatformCalls::getBombsCount() == 0 &&
               PlatformCalls::isMusicVolume() && !PlatformCalls::isExtrasUnblocked();
    }
    LevelEditor* relaunch()
    {
        // The old stage goes first, then a new headless host is installed, then the game launches
        // on it. Callers must replace their game pointer with the result.
        engine::Stage::instance().reset();
        audio = &engine::headless::install(frame());
        return launch();
    }
};

// One way to ruin a closed settings file; `what` names the case in a failure's trace.
struct Damage {
    std::string what;
    std::function<void(const fs::path&)> apply;
};

std::vector<Damage> damages(std::size_t size)
{
    std::vector<Damage> out;
    // The lengths sit on both sides of the 100 bytes that a later case zeroes and of offset 4096,
    // where the second page starts. Lengths not below `size` are dropped, since resize_file would
    // then pad the file instead of cutting it. A repeated length, such as size / 2 for a file of
    // 8192 bytes, only runs twice.
    for (std::size_t length : {std::size_t{1}, std::size_t{16}, std::size_t{99}, std::size_t{100}, std::size_t{512},
                               std::size_t{4095}, std::size_t{4096}, std::size_t{4097}, size / 2, size - 1})
        if (length > 0 && length < size)
            out.push_back({"truncated to " + std::to_string(length) + " bytes",
                           [length](const fs::path& p) { fs::resize_file(p, length); }});
    // `size` is captured by value because the lambda runs after this function has returned. The
    // stream empties the file first, so the noise replaces all of it at the same length.
    out.push_back({"garbage", [size](const fs::path& p) { std::ofstream(p, std::ios::binary) << noise(size, 7); }});
    out.push_back({"text", [](const fs::path& p) { std::ofstream(p) << "curLevel=37\nbombsCount=5\n"; }});
    out.push_back({"zeros over the header", [](const fs::path& p) { overwrite(p, 0, std::string(100, '\0')); }});
    out.push_back({"a ruined second page", [](const fs::path& p) { overwrite(p, 4096, noise(4096, 11)); }});
    // Four equal bytes read as 0x7f7f7f7f, or 2139062143, in either byte order, far more pages
    // than the file has.
    out.push_back({"a ruined page count", [](const fs::path& p) { overwrite(p, 28, std::string(4, '\x7f')); }});
    return out;
}

TEST_F(SettingsFile, DamageIsHarmlessOrFoundMovedAsideAndReplaced)
{
    // Written only to learn the size of an undamaged file; the cases damage their own copies.
    const fs::path sample = scratch.path() / "sample.db";
    writeProgress(sample);
    const std::size_t size = fs::file_size(sample);
    ASSERT_GT(size, 4096u) << "the store should span more than one page";

    int replaced = 0;
    int index = 0;
    for (const Damage& damage : damages(size)) {
        SCOPED_TRACE(damage.what);
        // A folder for each case keeps one case's .corrupt file from being taken for another's.
        const fs::path dir = scratch.path() / ("case-" + std::to_string(++index));
        fs::create_directories(dir);
        const fs::path path = dir / "settings.db";
        writeProgress(path);
        damage.apply(path);
        // Read before the store opens, because opening may move the file away.
        const std::string damaged = contentOf(path);

        engine::logcapture::start();
        // Opening must succeed whether or not the damage is found, so the .corrupt file tells the
        // two outcomes apart.
        ASSERT_TRUE(engine::KeyValueStore::instance().open(path.string())) << "no store could be made";
        const bool movedAside = fs::exists(path.string() + ".corrupt");
        if (!movedAside) {
            EXPECT_TRUE(progressIntact()) << "the damage was not found, yet the progress is gone";
            continue;
        }
        ++replaced;
        EXPECT_TRUE(engine::logcapture::contains("is not a valid store")) << "the damage is not logged";
        EXPECT_EQ(contentOf(path.string() + ".corrupt"), damaged) << "the damaged file was not kept as it was";
        EXPECT_TRUE(defaults());

        LevelEditor* game = relaunch();
        ASSERT_NE(game, nullptr) << "the game did not start on a fresh store";
        EXPECT_EQ(game->floor, 1);
        EXPECT_EQ(game->minesOwned, 0);
        tick(1);
        // 4 is neither the default 1 nor the old 37, and closing and reopening makes the value
        // come back from the file.
        PlatformCalls::setCurLevel(4);
        engine::KeyValueStore::instance().close();
        ASSERT_TRUE(engine::KeyValueStore::instance().open(path.string()));
        EXPECT_EQ(PlatformCalls::getCurLevel(), 4) << "the fresh store does not keep what is set";
        EXPECT_FALSE(fs::exists(path.string() + ".corrupt.2")) << "the fresh store was taken for a damaged one";
        engine::KeyValueStore::instance().close();
    }
    // Without this the test would pass even if no damage were ever detected.
    EXPECT_GT(replaced, 0);
}

struct StoredValues {
    int floor;
    int mines;
    int effects;
};

TEST_F(SettingsFile, ValuesNoGameWroteStillGiveAPlayableGame)
{
    constexpr int top = std::numeric_limits<int>::max();
    constexpr int bottom = std::numeric_limits<int>::min();
    // The floors lie below, above and on the edges of 1 to 100, and the mine counts reach both
    // ends of int.
    const StoredValues cases[] = {
        {bottom, 0, 1}, {-1, -1, 1}, {0, 3, 0}, {101, top, 7}, {top, bottom, -1}, {100, top - 1, 1}, {18, -7, 1},
    };
    const fs::path resources = UPSTAIRS_RESOURCES;
    const fs::path generated = scratch.path() / "generated";
    fs::create_directories(generated);
    reliability::writeGeneratedFloors(generated);
    engine::Files::instance().setSearchPaths({resources.string(), (resources / "levels").string(), generated.string()});
    // Given the same folders in the same order as the search paths, so a floor's zombies are
    // counted in the first folder that holds its file.
    reliability::FileZombies zombies({resources, resources / "levels", generated});
    desktophost::setUrlOpener([](const std::string&) { return true; });

    for (const StoredValues& values : cases) {
        SCOPED_TRACE("curLevel " + std::to_string(values.floor) + ", bombsCount " + std::to_string(values.mines));
        engine::KeyValueStore& store = engine::KeyValueStore::instance();
        // Set by key, not through PlatformCalls, so the raw value is what the relaunched game
        // finds.
        store.setInt("curLevel", values.floor);
        store.setInt("bombsCount", values.mines);
        store.setInt("effectVolume", values.effects);
        LevelEditor* game = relaunch();
        ASSERT_NE(game, nullptr);

        std::string broken;
        // The seed follows from the stored floor, so each case plays its own repeatable gestures.
        // `game` is captured by reference, so the check follows a relaunch to the new game.
        reliability::Monkey monkey(static_cast<std::uint32_t>(values.floor) ^ 0x5eed, [&] {
            if (!broken.empty()) return;
            // The bound is the largest count among the floor and its two neighbours: with
            // generated floors alone, floor 3 gives 4 and floor 5 gives 5, as floor 6 has no file.
            // Outside 1 to 100 it stays 0.
            std::size_t fileZombies = 0;
            if (game->floor >= 1 && game->floor <= 100)
                for (int f : {game->floor - 1, game->floor, game->floor + 1})
                    fileZombies = std::max(fileZombies, zombies.of(f));
            if (const auto rules = reliability::brokenInvariants(*game, fileZombies); !rules.empty()) broken = rules.front();
        });
        // Play stops after 60 played seconds or at the first broken rule, which is the one
        // reported.
        while (monkey.playedSeconds() < 60 && broken.empty())
            if (monkey.act(*game, *app) == reliability::Monkey::Outcome::LeftTheGame) game = relaunch();
        // The host's reports that count mines, whatever the monkey met.
        LevelEditor::didCompleteRewardedVideo(3);
        LevelEditor::didCompleteRewardedVideo(3);
        tick(1);
        EXPECT_TRUE(broken.empty()) << broken << "; the last gestures: " << monkey.recentGestures();
        desktophost::clearCalls();
    }
    // The opener outlives the test's loop, so it is taken out again at the end.
    desktophost::setUrlOpener(nullptr);
}

} // namespace
