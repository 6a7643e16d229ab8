// The key-value store: values survive closing, reopening and a killed
// process; files that are not stores are moved aside, never lost; without a
// usable file the store still works in memory.
#include "engine/KeyValueStore.h"

#include "support/CapturedLog.h"
#include "support/TempDirectory.h"
#include "engine/Log.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sqlite3.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using engine::KeyValueStore;
using enginetest::CapturedLog;
using enginetest::TempDirectory;
namespace logcapture = engine::logcapture;

// Exercises a key-value store through real files, with helpers that read a file's raw bytes and
// edit a database through SQLite directly, so the store's own code is not the sole witness. The
// fixture gives each test its own directory and log capture. Persistence is shown by writing with
// one store object and reading with another, in some tests from another process that is killed.
// Checks pass defaults that differ from the stored value wherever a lost key has to show up as a
// failure.
std::string contentOf(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Runs SQL on a database file outside the store, as another program would.
void runSql(const std::string& path, const char* sql)
{
    sqlite3* db = nullptr;
    // Creates the file when there is none, so callers may start from an unused path. A failed
    // ASSERT leaves only this function; the calling test carries on.
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

class KeyValueStoreTest : public testing::Test {
protected:
    CapturedLog log;
    // Has to stay above path, whose initialiser uses it: members are built in order of
    // declaration.
    TempDirectory dir;
    // In a directory that does not exist yet: open must create it.
    const std::string path = dir / "data/settings/store.db";
};

TEST_F(KeyValueStoreTest, ValuesSurviveCloseAndReopen)
{
    {
        // The inner scope ends this store before the second one opens, so what is read below can
        // only come from the file.
        KeyValueStore store;
        ASSERT_TRUE(store.open(path));
        EXPECT_TRUE(store.isPersistent());
        EXPECT_EQ(store.getPath(), path);
        store.setInt("curLevel", 37);
        // The second set of a key replaces the first: 38 is expected after reopening, not 37.
        store.setInt("curLevel", 38);
        store.setInt("negative", -5);
        store.setBool("musicVolume", false);
        store.setBool("gameRated", true);
        store.close();
        EXPECT_FALSE(store.isPersistent());
        // Closing also empties the view: a stored key is no longer found until the file is opened
        // again.
        EXPECT_FALSE(store.has("curLevel"));
    }
    KeyValueStore store;
    ASSERT_TRUE(store.open(path));
    EXPECT_EQ(store.getInt("curLevel", 1), 38);
    EXPECT_EQ(store.getInt("negative", 0), -5);
    EXPECT_FALSE(store.getBool("musicVolume", true));
    EXPECT_TRUE(store.getBool("gameRated", false));
    EXPECT_TRUE(store.has("gameRated"));
    // Neither creating the file and its directories nor reopening it may log a line.
    EXPECT_TRUE(logcapture::lines().empty());
}

TEST_F(KeyValueStoreTest, AbsentKeysGiveTheDefault)
{
    KeyValueStore store;
    ASSERT_TRUE(store.open(path));
    EXPECT_FALSE(store.has("bombsCount"));
    EXPECT_EQ(store.getInt("bombsCount", 0), 0);
    EXPECT_EQ(store.getInt("curLevel", 1), 1);
    EXPECT_TRUE(store.getBool("effectVolume", true));
    EXPECT_FALSE(store.getBool("extrasUnblocked", false));
    // Keys are data, never SQL.
    store.setInt("x'); DROP TABLE kv; --", 3);
    EXPECT_EQ(store.getInt("x'); DROP TABLE kv; --", 0), 3);
    EXPECT_EQ(store.getInt("chartboostCounter3", 0), 0);
}

TEST_F(KeyValueStoreTest, BoolsAreStoredAsZeroAndOne)
{
    KeyValueStore store;
    ASSERT_TRUE(store.open(path));
    store.setBool("on", true);
    store.setBool("off", false);
    // The default 7 is neither 0 nor 1, so it can't pass for a stored bool.
    EXPECT_EQ(store.getInt("on", 7), 1);
    EXPECT_EQ(store.getInt("off", 7), 0);
    store.setInt("counted", 3);
    // An int other than 0 and 1 reads as true as well, here 3.
    EXPECT_TRUE(store.getBool("counted", false));
}

struct BadFile {
    const char* what;
    // Gets a path where nothing exists yet and must leave the bad file there.
    std::function<void(const std::string& path)> make;
};

TEST_F(KeyValueStoreTest, FilesThatAreNotStoresAreMovedAsideAndReplaced)
{
    const BadFile badFiles[] = {
        {"text", [](const std::string& p) { std::ofstream(p) << "curLevel=12\n"; }},
        {"truncated database",
         [](const std::string& p) {
             runSql(p, "CREATE TABLE kv(key TEXT PRIMARY KEY, value INTEGER); INSERT INTO kv VALUES('a', 1);");
             // Keeps the start of the file, with SQLite's header, but less than one page of 4096
             // bytes.
             std::filesystem::resize_file(p, 1000);
         }},
        {"database cut to one byte", [](const std::string& p) {
             runSql(p, "CREATE TABLE kv(key TEXT PRIMARY KEY, value INTEGER); INSERT INTO kv VALUES('a', 1);");
             std::filesystem::resize_file(p, 1);
         }},
        {"database one byte short", [](const std::string& p) {
             runSql(p, "CREATE TABLE kv(key TEXT PRIMARY KEY, value INTEGER); INSERT INTO kv VALUES('a', 1);");
             // Only the last page is incomplete; the header and the pages before it are intact.
             std::filesystem::resize_file(p, std::filesystem::file_size(p) - 1);
         }},
        {"database with a ruined page", [](const std::string& p) {
             runSql(p, "CREATE TABLE kv(key TEXT PRIMARY KEY, value INTEGER); INSERT INTO kv VALUES('a', 1);");
             // Opening for reading and writing keeps the content; out alone would empty the file.
             std::fstream file(p, std::ios::binary | std::ios::in | std::ios::out);
             // With pages of 4096 bytes this is 8 bytes into the second page, so the first page,
             // which holds the header and the schema, stays readable and the damage shows only
             // when the table's own data is checked.
             file.seekp(4096 + 8);
             file << std::string(64, '\x5a');
         }},
        {"other tables only", [](const std::string& p) { runSql(p, "CREATE TABLE scores(name TEXT, points INT);"); }},
        {"table with other columns", [](const std::string& p) { runSql(p, "CREATE TABLE kv(k TEXT, v REAL);"); }},
    };
    for (const BadFile& bad : badFiles) {
        SCOPED_TRACE(bad.what);
        // A fresh directory per round keeps the ".corrupt" name free; a second bad file beside the
        // first would get a numbered name.
        TempDirectory root;
        const std::string file = root / "store.db";
        bad.make(file);
        // Read before open, which moves the file away.
        const std::string original = contentOf(file);
        // Clears the lines of the round before, which would satisfy the checks below.
        logcapture::start();
        {
            KeyValueStore store;
            ASSERT_TRUE(store.open(file));
            EXPECT_TRUE(logcapture::contains("is not a valid store")) << testing::PrintToString(logcapture::lines());
            EXPECT_TRUE(logcapture::contains(file + ".corrupt"));
            // Several of the bad files held a row 'a' with value 1; the replacement starts empty,
            // so the default comes back.
            EXPECT_EQ(store.getInt("a", -1), -1);
            store.setInt("curLevel", 9);
        }
        EXPECT_EQ(contentOf(file + ".corrupt"), original);
        KeyValueStore reopened;
        ASSERT_TRUE(reopened.open(file));
        EXPECT_EQ(reopened.getInt("curLevel", 1), 9);
    }
}

TEST_F(KeyValueStoreTest, EarlierCorruptCopiesAreKept)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path + ".corrupt") << "first";
    std::ofstream(path) << "second";
    KeyValueStore store;
    ASSERT_TRUE(store.open(path));
    EXPECT_EQ(contentOf(path + ".corrupt"), "first");
    // Numbering starts at 2 once the plain ".corrupt" name is taken.
    EXPECT_EQ(contentOf(path + ".corrupt.2"), "second");
    store.setInt("k", 1);
    EXPECT_EQ(store.getInt("k", 0), 1);
}

TEST_F(KeyValueStoreTest, SetSurvivesAProcessKilledRightAfterIt)
{
    // The block runs in a child process, and SIGKILL can't be caught: no destructor or close runs
    // there, so each set must have reached the file by itself.
    EXPECT_EXIT(
        {
            KeyValueStore store;
            store.open(path);
            store.setInt("curLevel", 42);
            store.setBool("gameRated", true);
            std::raise(SIGKILL);
        },
        testing::KilledBySignal(SIGKILL), "");
    KeyValueStore store;
    ASSERT_TRUE(store.open(path));
    EXPECT_EQ(store.getInt("curLevel", 1), 42);
    EXPECT_TRUE(store.getBool("gameRated", false));
}

// A child sets 1, 2, 3, ... and reports each completed set down a pipe; the
// parent kills it mid-stream. Whatever the moment, the file opens cleanly
// and holds at least the last value reported.
TEST_F(KeyValueStoreTest, KillDuringSetsKeepsTheLastCompletedOne)
{
    int report[2];
    ASSERT_EQ(pipe(report), 0);
    // Forked before any store is open, since an SQLite connection must not be carried across a
    // fork.
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        close(report[0]);
        KeyValueStore store;
        store.open(path);
        for (int i = 1;; ++i) {
            // The number is reported only after setInt returns, so whatever the parent reads
            // stands for a finished set.
            store.setInt("counter", i);
            if (write(report[1], &i, sizeof i) != sizeof i)
                _exit(1);
        }
    }
    // Without this the parent would hold a write end itself, and read would wait forever if the
    // child died early.
    close(report[1]);
    int last = 0;
    while (last < 40 && read(report[0], &last, sizeof last) == sizeof last) {
    }
    kill(child, SIGKILL);
    int status = 0;
    // Waits until the child is really gone before the file is opened here.
    waitpid(child, &status, 0);
    close(report[0]);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_GE(last, 40);

    KeyValueStore store;
    ASSERT_TRUE(store.open(path));
    // The child may be ahead of the reader: with 40 read and 43 already set, the file holds 43.
    EXPECT_GE(store.getInt("counter", 0), last);
    EXPECT_FALSE(logcapture::contains("not a valid store"));
}

TEST_F(KeyValueStoreTest, WorksInMemoryUntilOpened)
{
    KeyValueStore store;
    EXPECT_FALSE(store.isPersistent());
    EXPECT_EQ(store.getInt("curLevel", 1), 1);
    store.setInt("curLevel", 5);
    store.setBool("musicVolume", false);
    EXPECT_EQ(store.getInt("curLevel", 1), 5);
    EXPECT_FALSE(store.getBool("musicVolume", true));
    EXPECT_TRUE(store.has("curLevel"));
}

TEST_F(KeyValueStoreTest, FallsBackToMemoryWhenNoFileCanBeMade)
{
    const std::string blocker = dir.write("blocker", "a file where a directory should be");
    const std::string directory = dir / "a-directory";
    std::filesystem::create_directories(directory);
    const std::string fifo = dir / "fifo.db";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // In turn: a path below a regular file, a directory, a named pipe and an empty path.
    for (const std::string& unusable : {blocker + "/store.db", directory, fifo, std::string()}) {
        SCOPED_TRACE(unusable);
        logcapture::start();
        KeyValueStore store;
        // A false result still leaves a usable store, as the set and get below show.
        EXPECT_FALSE(store.open(unusable));
        EXPECT_FALSE(store.isPersistent());
        EXPECT_TRUE(logcapture::contains("kept in memory"));
        store.setInt("bombsCount", 4);
        EXPECT_EQ(store.getInt("bombsCount", 0), 4);
    }
    // Neither is mistaken for a broken store.
    EXPECT_EQ(contentOf(blocker), "a file where a directory should be");
    EXPECT_TRUE(std::filesystem::is_directory(directory));
    EXPECT_FALSE(std::filesystem::exists(directory + ".corrupt"));
    EXPECT_TRUE(std::filesystem::is_fifo(fifo));
    EXPECT_FALSE(std::filesystem::exists(fifo + ".corrupt"));
}

} // namespace
