// Progress in the game against a settings file that another program's
// SQLite connection locks, or that drops what is written to it. The file
// holds floor 40, 12 z-mines and the music switched off, as a player left
// it; the game starts on it, the player wins a floor and turns music on,
// and whatever the lock did, the file never ends up with a value the game
// built on a read that failed.
#include "support/OtherConnection.h"

#include "game/PlayFixture.h"
#include "platform/PlatformCalls.h"
#include "widgets/TouchableSprite.h"

#include "engine/KeyValueStore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using enginetest::OtherConnection;
namespace fs = std::filesystem;

// The hero at (1, 1) walks right over a z-mine into the exit cell (3, 1).
const char* const shortFloor = R"(<hero x="1" y="1"/>
<walls><w x="4" y="1"/></walls>
<doors><d x="4" y="1" type="0" direction="0"/></doors>
<exit x="3" y="1"/>
<bombs><a x="2" y="1" type="2"/></bombs>)";

class SettingsUnderLock : public PlayFloor {
protected:
    const std::string file = scratch / "player.db";

    void seedPlayer() { OtherConnection::seed(file, {{"curLevel", 40}, {"bombsCount", 12}, {"musicVolume", 0}}); }

    // A fresh game on the player's file, started up to its menu.
    void startOnFile()
    {
        HeadlessSetup setup;
        setup.frame = frame();
        setup.settingsFile = file;
        startFresh(setup);
        engine::Files::instance().setSearchPaths(searchPaths());
        game = launch();
        ASSERT_NE(game, nullptr);
        tick(4);
    }

    // Floor 3 won: the next floor and the mines found are stored.
    void winAFloor()
    {
        play(3, shortFloor);
        swipe(1, 0);
        tick(2.0);
        ASSERT_EQ(game->floor, 4);
    }

    void pressMusic() { pressButton(game->mainMusicButton); }

    void endTheGame() { headless.reset(); }
};

// Locked while the store opens, or while the game reads its settings: the
// game cannot know the player's floor and mines and plays with the defaults,
// but never stores what it builds on them over the player's progress. The
// music switch, read as off before, is turned on.
TEST_F(SettingsUnderLock, ALockAtTheStartNeverCostsTheStoredProgress)
{
    for (const bool atOpen : {true, false}) {
        SCOPED_TRACE(atOpen ? "locked at the opening" : "locked at the first reads");
        fs::remove(file);
        seedPlayer();
        OtherConnection other(file);
        if (atOpen) {
            ASSERT_TRUE(other.exec("BEGIN EXCLUSIVE"));
        }
        HeadlessSetup setup;
        setup.frame = frame();
        setup.settingsFile = file;
        startFresh(setup);
        engine::Files::instance().setSearchPaths(searchPaths());
        if (!atOpen) {
            ASSERT_TRUE(other.exec("BEGIN EXCLUSIVE"));
        }
        game = launch();
        ASSERT_NE(game, nullptr);
        ASSERT_TRUE(other.exec("ROLLBACK"));
        tick(4);
        EXPECT_EQ(game->minesOwned, 0) << "the mines could not be read";

        winAFloor();
        endTheGame();
        EXPECT_EQ(other.value("curLevel", -1), 40);
        EXPECT_EQ(other.value("bombsCount", -1), 12);
        EXPECT_TRUE(engine::logcapture::contains("were not written over")) << testing::PrintToString(engine::logcapture::lines());
    }
}

// The game read its settings before the lock came: what it read stands in
// for every read under the lock, and what it sets is saved once the lock is
// gone.
TEST_F(SettingsUnderLock, ALockInPlayKeepsTheValuesReadAndSavesTheSetsLater)
{
    seedPlayer();
    startOnFile();
    ASSERT_EQ(game->minesOwned, 12);
    OtherConnection other(file);
    ASSERT_TRUE(other.exec("BEGIN EXCLUSIVE"));
    pressMusic();
    EXPECT_STREQ(game->mainMusicButton->getNormalTextureName(), "main_music_on.png");
    winAFloor();
    EXPECT_EQ(game->minesOwned, 13);
    ASSERT_TRUE(other.exec("ROLLBACK"));
    app->applicationDidEnterBackground();
    EXPECT_EQ(other.value("musicVolume", -1), 1);
    EXPECT_EQ(other.value("curLevel", -1), 4);
    EXPECT_EQ(other.value("bombsCount", -1), 13);
}

// A settings file whose kv table has a trigger that ignores every insert:
// the first write that does not hold shows it; the file is moved aside as a
// damaged one and the game's progress goes on in a fresh one.
TEST_F(SettingsUnderLock, AFileThatDropsWritesIsFoundAndSetAside)
{
    seedPlayer();
    ASSERT_TRUE(OtherConnection(file).exec("CREATE TRIGGER keep BEFORE INSERT ON kv BEGIN SELECT RAISE(IGNORE); END"));
    startOnFile();
    ASSERT_EQ(game->minesOwned, 12);
    winAFloor();
    EXPECT_TRUE(engine::logcapture::contains("is not a valid store")) << testing::PrintToString(engine::logcapture::lines());
    endTheGame();
    ASSERT_TRUE(fs::exists(file + ".corrupt"));
    EXPECT_EQ(OtherConnection(file + ".corrupt").value("curLevel", -1), 40);
    OtherConnection fresh(file);
    EXPECT_EQ(fresh.value("curLevel", -1), 4);
    EXPECT_EQ(fresh.value("bombsCount", -1), 13);
    EXPECT_EQ(fresh.value("musicVolume", -1), 0) << "what the game read goes to the fresh file";
}

} // namespace
