// The key-value store against a file that refuses it: a lock held by a real
// second SQLite connection (at a write, at the opening, at a read), a
// read-only file and folder, a full disk (the process's file-size limit, as
// the kernel enforces it), a trigger that drops writes. Whatever the file
// does, every value set holds for the run, the refusal is logged once, the
// values reach the file as soon as it takes writes again, and a value the
// file could not give never ends up written over the one it holds.
#include "engine/KeyValueStore.h"

#include "support/CapturedLog.h"
#include "support/OtherConnection.h"
#include "support/TempDirectory.h"
#include "engine/Log.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

using engine::KeyValueStore;
using enginetest::CapturedLog;
using enginetest::OtherConnection;
using enginetest::TempDirectory;
namespace fs = std::filesystem;
namespace logcapture = engine::logcapture;

constexpr char kRefused[] = "cannot save progress to";
constexpr char kRecovered[] = "pending values saved";
constexpr char kLost[] = "could not be saved";

int linesWith(const std::string& fragment)
{
    int count = 0;
    for (const std::string& line : logcapture::lines())
        if (line.find(fragment) != std::string::npos) ++count;
    return count;
}

class KeyValueStoreRefusal : public testing::Test {
protected:
    CapturedLog log;
    TempDirectory dir;
    const std::string path = dir / "store.db";
};

TEST_F(KeyValueStoreRefusal, ALockHeldBrieflyIsWaitedFor)
{
    KeyValueStore store;
    ASSERT_TRUE(store.open(path));
    store.setInt("curLevel", 3);
    OtherConnection other(path);
    ASSERT_TRUE(other.exec("BEGIN EXCLUSIVE"));
    std::thread release([&other] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        other.exec("COMMIT");
    });
    store.setInt("curLevel", 4);
    release.join();
    EXPECT_FALSE(store.hasPendingWrites());
    EXPECT_EQ(linesWith(kRefused), 0) << testing::PrintToString(logcapture::lines());
    EXPECT_EQ(other.value("curLevel", -1), 4);
}

TEST_F(KeyValueStoreRefusal, ALockHeldThroughoutLosesNothingAndIsWrittenOnceReleased)
{
    KeyValueStore store;
    ASSERT_TRUE(store.open(path));
    store.setInt("curLevel", 7);
    OtherConnection other(path);
    ASSERT_TRUE(other.exec("BEGIN EXCLUSIVE"));

    store.setInt("curLevel", 8);
    store.setInt("bombsCount", 2);
    store.setBool("musicVolume", false);
    EXPECT_EQ(store.getInt("curLevel", 1), 8);
    EXPECT_EQ(store.getInt("bombsCount", 0), 2);
    EXPECT_FALSE(store.getBool("musicVolume", true));
    EXPECT_TRUE(store.hasPendingWrites());
    EXPECT_EQ(linesWith(kRefused), 1) << testing::PrintToString(logcapture::lines());
    EXPECT_TRUE(logcapture::contains("database is locked"));

    ASSERT_TRUE(other.exec("ROLLBACK"));
    EXPECT_EQ(other.value("curLevel", -1), 7) << "the refused write reached the file";
    store.flush();
    EXPECT_FALSE(store.hasPendingWrites());
    EXPECT_EQ(linesWith(kRecovered), 1);
    EXPECT_EQ(other.value("curLevel", -1), 8);
    EXPECT_EQ(other.value("bombsCount", -1), 2);
    EXPECT_EQ(other.value("musicVolume", -1), 0);

    // A lock that outlasts the run: close says what is lost.
    ASSERT_TRUE(other.exec("BEGIN EXCLUSIVE"));
    store.setInt("curLevel", 9);
    EXPECT_EQ(linesWith(kRefused), 2);
    store.close();
    EXPECT_EQ(linesWith(kLost), 1);
    ASSERT_TRUE(other.exec("ROLLBACK"));
    EXPECT_EQ(other.value("curLevel", -1), 8);
}

TEST_F(KeyValueStoreRefusal, AStoreOpenedUnderALockWritesOnceItOpens)
{
    OtherConnection::seed(path, {{"curLevel", 40}});
    for (const bool releasedInTheRun : {true, false}) {
        SCOPED_TRACE(releasedInTheRun ? "released during the run" : "held past the close");
        logcapture::start();
        OtherConnection other(path);
        ASSERT_TRUE(other.exec("BEGIN EXCLUSIVE"));
        KeyValueStore store;
        EXPECT_FALSE(store.open(path));
        EXPECT_TRUE(logcapture::contains("saved as soon as it opens")) << testing::PrintToString(logcapture::lines());
        store.setInt("bombsCount", 3);
        store.setBool("musicVolume", false);
        EXPECT_TRUE(store.hasPendingWrites());
        EXPECT_EQ(store.getInt("bombsCount", 0), 3);
        ASSERT_TRUE(other.exec("ROLLBACK"));
        if (releasedInTheRun) {
            store.flush();
            EXPECT_TRUE(store.isPersistent());
            EXPECT_FALSE(store.hasPendingWrites());
            EXPECT_EQ(store.getInt("curLevel", 1), 40) << "the file's values are read once it opens";
            EXPECT_EQ(other.value("bombsCount", -1), 3);
            EXPECT_EQ(other.value("musicVolume", -1), 0);
            store.setInt("bombsCount", 4);
            EXPECT_EQ(other.value("bombsCount", -1), 4);
        } else {
            ASSERT_TRUE(other.exec("BEGIN EXCLUSIVE"));
            store.close();
            EXPECT_EQ(linesWith(kLost), 1) << testing::PrintToString(logcapture::lines());
            EXPECT_TRUE(logcapture::contains("\"bombsCount\", \"musicVolume\""));
            ASSERT_TRUE(other.exec("ROLLBACK"));
        }
        store.close();
        EXPECT_EQ(other.value("curLevel", -1), 40);
        ASSERT_TRUE(other.exec("DELETE FROM kv WHERE key <> 'curLevel'"));
    }
}

// The file holds floor 40 and 12 mines; the lock comes after the floor was
// read once, before the mines ever were.
TEST_F(KeyValueStoreRefusal, AReadUnderALockNeverBecomesAStoredValue)
{
    OtherConnection::seed(path, {{"curLevel", 40}, {"bombsCount", 12}, {"gameRated", 0}});
    KeyValueStore store;
    ASSERT_TRUE(store.open(path));
    ASSERT_EQ(store.getInt("curLevel", 1), 40);
    OtherConnection other(path);
    ASSERT_TRUE(other.exec("BEGIN EXCLUSIVE"));

    EXPECT_EQ(store.getInt("curLevel", 1), 40) << "the value read before stands in";
    EXPECT_EQ(store.getInt("bombsCount", 0), 0) << "nothing known: the default";
    EXPECT_FALSE(store.getBool("gameRated", false));
    EXPECT_EQ(store.getInt("lessAds", 0), 0);
    EXPECT_TRUE(logcapture::contains("cannot read \"bombsCount\"")) << testing::PrintToString(logcapture::lines());
    // What a game that took those answers stores.
    store.setInt("curLevel", 41);
    store.setInt("bombsCount", 0);
    store.setBool("gameRated", true);
    store.setInt("lessAds", 2);
    ASSERT_TRUE(other.exec("ROLLBACK"));
    store.flush();
    EXPECT_EQ(other.value("curLevel", -1), 41) << "a key read before is written as usual";
    EXPECT_EQ(other.value("bombsCount", -1), 12) << "the default was written over the stored mines";
    EXPECT_EQ(other.value("gameRated", -1), 1) << "the file held what the game was given";
    EXPECT_EQ(other.value("lessAds", -1), 2) << "an absent key, as the game was told";
    EXPECT_EQ(store.getInt("bombsCount", 0), 0) << "the run keeps what it set";
    store.setInt("bombsCount", 1);
    EXPECT_EQ(other.value("bombsCount", -1), 12);
    store.close();
    EXPECT_TRUE(logcapture::contains("were not written over") && logcapture::contains("(\"bombsCount\")"))
        << testing::PrintToString(logcapture::lines());

    // A read that fails and then succeeds gives the stored value, and a set
    // after it is written.
    ASSERT_TRUE(store.open(path));
    ASSERT_TRUE(other.exec("BEGIN EXCLUSIVE"));
    EXPECT_EQ(store.getInt("bombsCount", 0), 0);
    ASSERT_TRUE(other.exec("ROLLBACK"));
    EXPECT_EQ(store.getInt("bombsCount", 0), 12);
    store.setInt("bombsCount", 13);
    EXPECT_EQ(other.value("bombsCount", -1), 13);
}

// Triggers that make the file drop what is written, silently or not.
TEST_F(KeyValueStoreRefusal, AFileThatDropsWritesIsMovedAsideAndReplaced)
{
    const char* const triggers[] = {
        "CREATE TRIGGER keep BEFORE INSERT ON kv BEGIN SELECT RAISE(IGNORE); END",
        "CREATE TRIGGER reset AFTER INSERT ON kv BEGIN UPDATE kv SET value = 1 WHERE key = NEW.key; END",
        "CREATE TRIGGER refuse BEFORE INSERT ON kv BEGIN SELECT RAISE(ABORT, 'no'); END",
    };
    int index = 0;
    for (const char* trigger : triggers) {
        SCOPED_TRACE(trigger);
        logcapture::start();
        const std::string file = dir / ("settings-" + std::to_string(++index) + ".db");
        OtherConnection::seed(file, {{"curLevel", 40}, {"bombsCount", 12}});
        ASSERT_TRUE(OtherConnection(file).exec(trigger));
        KeyValueStore store;
        ASSERT_TRUE(store.open(file));
        ASSERT_EQ(store.getInt("curLevel", 1), 40);
        store.setInt("bombsCount", 13);
        EXPECT_FALSE(store.hasPendingWrites());
        EXPECT_TRUE(logcapture::contains("is not a valid store")) << testing::PrintToString(logcapture::lines());
        store.close();
        ASSERT_TRUE(fs::exists(file + ".corrupt"));
        EXPECT_EQ(OtherConnection(file + ".corrupt").value("bombsCount", -1), 12) << "the old file is kept as it was";
        OtherConnection fresh(file);
        EXPECT_EQ(fresh.value("bombsCount", -1), 13);
        EXPECT_EQ(fresh.value("curLevel", -1), 40) << "what the run read goes to the fresh file";
        store.open(file);
        store.setInt("curLevel", 2);
        EXPECT_EQ(fresh.value("curLevel", -1), 2);
        EXPECT_FALSE(fs::exists(file + ".corrupt.2"));
    }
}

// Runs `body` in a child process (as the unprivileged user "nobody" when the
// tests run as root, for whom permissions do not hold); its failures are
// printed there and fail the test through its exit status.
struct ChildChecks {
    bool ok = true;
    void expect(bool condition, const std::string& what)
    {
        if (!condition) {
            std::fprintf(stderr, "failed: %s\n", what.c_str());
            ok = false;
        }
    }
};

void runInChild(const fs::path& folder, bool unprivileged, const std::function<void(ChildChecks&)>& body)
{
    EXPECT_EXIT(
        {
            if (unprivileged && geteuid() == 0) {
                constexpr uid_t nobody = 65534;
                std::error_code error;
                for (const auto& entry : fs::recursive_directory_iterator(folder, error))
                    if (chown(entry.path().c_str(), nobody, nobody) != 0) std::exit(3);
                if (chown(folder.c_str(), nobody, nobody) != 0 || setgid(nobody) != 0 || setuid(nobody) != 0)
                    std::exit(3);
            }
            ChildChecks checks;
            body(checks);
            for (const std::string& line : logcapture::lines()) std::fprintf(stderr, "log: %s\n", line.c_str());
            std::exit(checks.ok ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

void storeSome(const std::string& path)
{
    KeyValueStore store;
    ASSERT_TRUE(store.open(path));
    store.setInt("curLevel", 5);
    store.setInt("bombsCount", 1);
}

TEST_F(KeyValueStoreRefusal, AReadOnlyFileIsReadAndItsRunKeepsEveryValue)
{
    storeSome(path);
    ASSERT_EQ(chmod(path.c_str(), 0444), 0);
    runInChild(dir.path(), true, [this](ChildChecks& check) {
        KeyValueStore store;
        check.expect(store.open(path), "a read-only store opens");
        check.expect(store.getInt("curLevel", 1) == 5, "its progress is read");
        store.setInt("curLevel", 6);
        store.setInt("bombsCount", 4);
        check.expect(store.getInt("curLevel", 1) == 6 && store.getInt("bombsCount", 0) == 4,
                     "the run keeps what it set");
        check.expect(linesWith(kRefused) == 1, "the refusal is logged once");
        store.close();
        check.expect(linesWith(kLost) == 1, "close says what is lost");
    });
    OtherConnection other(path);
    EXPECT_EQ(other.value("curLevel", -1), 5);
}

// SQLite cannot make its journal in a read-only folder; once the folder is
// writable again the next set writes everything the run kept.
TEST_F(KeyValueStoreRefusal, AReadOnlyFolderIsWrittenOnceItIsWritableAgain)
{
    storeSome(path);
    runInChild(dir.path(), true, [this](ChildChecks& check) {
        KeyValueStore store;
        check.expect(store.open(path), "the store opens");
        check.expect(chmod(dir.path().c_str(), 0555) == 0, "the folder is made read-only");
        store.setInt("curLevel", 6);
        check.expect(store.hasPendingWrites(), "a set in a read-only folder is pending");
        check.expect(store.getInt("curLevel", 1) == 6, "the run keeps it");
        check.expect(chmod(dir.path().c_str(), 0755) == 0, "the folder is made writable");
        store.setInt("bombsCount", 3);
        check.expect(!store.hasPendingWrites(), "both values are written");
        check.expect(linesWith(kRefused) == 1 && linesWith(kRecovered) == 1, "refusal and recovery are logged");
    });
    KeyValueStore reopened;
    ASSERT_TRUE(reopened.open(path));
    EXPECT_EQ(reopened.getInt("curLevel", 1), 6);
    EXPECT_EQ(reopened.getInt("bombsCount", 0), 3);
}

// The file-size limit makes every write past the file's end fail as on a
// full disk; raising it again is the disk getting room.
TEST_F(KeyValueStoreRefusal, AFullDiskLosesNothingAndIsWrittenOnceThereIsRoom)
{
    storeSome(path);
    runInChild(dir.path(), false, [this](ChildChecks& check) {
        std::signal(SIGXFSZ, SIG_IGN);
        KeyValueStore store;
        check.expect(store.open(path), "the store opens");
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        rlimit full = limit;
        full.rlim_cur = static_cast<rlim_t>(fs::file_size(path));
        check.expect(setrlimit(RLIMIT_FSIZE, &full) == 0, "the disk is full");
        // A key too long for the pages the file has.
        const std::string longKey(6000, 'k');
        store.setInt(longKey, 11);
        store.setInt("curLevel", 12);
        check.expect(store.hasPendingWrites(), "sets on a full disk are pending");
        check.expect(store.getInt(longKey, 0) == 11 && store.getInt("curLevel", 1) == 12, "the run keeps them");
        check.expect(linesWith(kRefused) == 1, "the refusal is logged once");
        check.expect(setrlimit(RLIMIT_FSIZE, &limit) == 0, "the disk has room again");
        store.flush();
        check.expect(!store.hasPendingWrites(), "the values are written");
        store.close();
        KeyValueStore reopened;
        check.expect(reopened.open(path), "the store reopens");
        check.expect(reopened.getInt(longKey, 0) == 11 && reopened.getInt("curLevel", 1) == 12,
                     "the file holds them");
        check.expect(linesWith("not a valid store") == 0, "the file was never damaged");
    });
}

} // namespace
