// Files: lookup over the search paths in order, the stand-in extensions of
// the same kind (each looked up once), and whole-file reads and listings
// that fail softly.
#include "engine/Files.h"

#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

using engine::Files;
using enginetest::TempDirectory;

// The two search paths as the program sets them: generated resources first.
class FilesTest : public testing::Test {
protected:
    // Files is one instance for the whole process, so its search paths are saved here and put back
    // in TearDown. Neither folder exists until a test writes into it.
    void SetUp() override
    {
        saved_ = files.getSearchPaths();
        files.setSearchPaths({dir / "generated", dir / "authored"});
    }
    void TearDown() override { files.setSearchPaths(saved_); }

    Files& files = Files::instance();
    TempDirectory dir;

private:
    std::vector<std::string> saved_;
};

// One row of the lookup table. An empty found means that nothing matches, in which case the lookup
// returns the asked name unchanged.
struct Lookup {
    const char* what;
    std::vector<std::string> present; // relative to the temporary directory
    std::string asked;
    std::string found; // relative to the temporary directory; empty: the name itself
};

TEST_F(FilesTest, ResolvesNamesInSearchPathOrderWithStandIns)
{
    const Lookup lookups[] = {
        {"first search path wins", {"generated/a.png", "authored/a.png"}, "a.png", "generated/a.png"},
        {"later search path", {"authored/a.png"}, "a.png", "authored/a.png"},
        {"sub-folder names", {"authored/levels/Level_001.xml"}, "levels/Level_001.xml",
         "authored/levels/Level_001.xml"},
        {"directory names", {"authored/levels/x"}, "levels", "authored/levels"},
        {"exact name anywhere beats a stand-in", {"generated/tap.ogg", "authored/tap.mp3"}, "tap.mp3",
         "authored/tap.mp3"},
        {"ogg before wav", {"authored/tap.wav", "authored/tap.ogg"}, "tap.mp3", "authored/tap.ogg"},
        {"wav when alone", {"authored/tap.wav"}, "tap.mp3", "authored/tap.wav"},
        {"mp3 stands in for ogg", {"authored/tap.mp3"}, "tap.ogg", "authored/tap.mp3"},
        {"search path before extension order", {"generated/tap.wav", "authored/tap.ogg"}, "tap.mp3",
         "generated/tap.wav"},
        {"png stands in for jpg", {"authored/bg.png"}, "bg.jpg", "authored/bg.png"},
        {"a sound never stands in for a level", {"authored/Level_001.ogg"}, "Level_001.xml", ""},
        {"a sound never stands in for an image", {"authored/a.ogg"}, "a.png", ""},
        {"missing name", {}, "missing.mp3", ""},
        {"empty name", {"authored/a.png"}, "", ""},
    };
    for (const Lookup& lookup : lookups) {
        SCOPED_TRACE(lookup.what);
        // A new folder for each row, so that files of earlier rows cannot satisfy a later lookup.
        TempDirectory root;
        files.setSearchPaths({root / "generated", root / "authored"});
        for (const std::string& file : lookup.present)
            root.write(file, "x");
        EXPECT_EQ(files.fullPathForName(lookup.asked), lookup.found.empty() ? lookup.asked : root / lookup.found);
    }
}

TEST_F(FilesTest, AFoundNameIsLookedUpOnceUntilTheSearchPathsChange)
{
    const std::string ogg = dir.write("authored/tap.ogg", "x");
    // Gives the number of filesystem probes one lookup costs, as the difference of the running
    // counter, and passes the path back through found.
    const auto probesFor = [&](const std::string& name, std::string& found) {
        const std::size_t before = files.lookupProbes();
        found = files.fullPathForName(name);
        return files.lookupProbes() - before;
    };
    // The first lookup probes tap.mp3 in generated and in authored, then generated/tap.ogg,
    // generated/tap.wav and authored/tap.ogg, where it hits: five in all.
    std::string found;
    // Both folders for the name itself, then the stand-ins in order up to the hit.
    EXPECT_EQ(probesFor("tap.mp3", found), 5u);
    EXPECT_EQ(found, ogg);
    for (int play = 0; play < 100; ++play) {
        ASSERT_EQ(probesFor("tap.mp3", found), 0u);
        ASSERT_EQ(found, ogg);
    }
    // A name not found is asked afresh each time, so a file that appears
    // later is found; from then on it is remembered too.
    EXPECT_EQ(probesFor("missing.mp3", found), 6u);
    // Six is the name in both folders plus ogg and wav in both, 2 + 2 × 2. The same cost a second
    // time shows that a miss is not remembered.
    EXPECT_EQ(probesFor("missing.mp3", found), 6u);
    const std::string late = dir.write("generated/missing.mp3", "x");
    // The new file lies in the first folder under its exact name, so the first probe already hits.
    EXPECT_EQ(probesFor("missing.mp3", found), 1u);
    EXPECT_EQ(found, late);
    EXPECT_EQ(probesFor("missing.mp3", found), 0u);
    const std::string plain = dir.write("authored/plain.png", "x");
    EXPECT_EQ(probesFor("plain.png", found), 2u);
    EXPECT_EQ(probesFor("plain.png", found), 0u);
    EXPECT_EQ(found, plain);

    // Setting the same search paths again keeps every answer.
    const std::size_t version = files.searchPathsVersion();
    files.setSearchPaths({dir / "generated", dir / "authored"});
    EXPECT_EQ(files.searchPathsVersion(), version);
    EXPECT_EQ(probesFor("tap.mp3", found), 0u);

    // A later search path may hold the name itself, which beats any stand-in.
    const std::string exact = dir.write("third/tap.mp3", "x");
    files.addSearchPath(dir / "third");
    EXPECT_NE(files.searchPathsVersion(), version);
    EXPECT_EQ(files.fullPathForName("tap.mp3"), exact);
    files.setSearchPaths({dir / "generated", dir / "authored"});
    // Taking the third folder away must drop the answers once more, or the lookup would go on
    // returning a file outside the search paths.
    EXPECT_GT(probesFor("tap.mp3", found), 0u);
    EXPECT_EQ(found, ogg);
}

TEST_F(FilesTest, AbsolutePathsAreNotJoinedToSearchPaths)
{
    const std::string absolute = dir.write("elsewhere/a.png", "x");
    // Places a file exactly where joining the first search path to the absolute name would lead,
    // so an implementation that joins them finds the wrong one.
    dir.write("generated/" + absolute, "shadow");
    EXPECT_EQ(files.fullPathForName(absolute), absolute);
    EXPECT_EQ(files.fullPathForName(dir / "elsewhere/missing.png"), dir / "elsewhere/missing.png");
}

TEST_F(FilesTest, AbsoluteSoundPathsTakeStandInsBesideThem)
{
    const std::string ogg = dir.write("elsewhere/tap.ogg", "x");
    EXPECT_EQ(files.fullPathForName(dir / "elsewhere/tap.mp3"), ogg);
}

TEST_F(FilesTest, AddSearchPathAppends)
{
    files.setSearchPaths({});
    const std::string later = dir.write("third/only.png", "x");
    // With no search paths the file is out of reach although it is on disk. This miss must not
    // stick, since the same name has to be found once its folder is added.
    EXPECT_EQ(files.fullPathForName("only.png"), "only.png");
    // This folder is never created. It is still kept in the list, and the lookup passes over it to
    // the next.
    files.addSearchPath(dir / "first");
    files.addSearchPath(dir / "third");
    EXPECT_EQ(files.getSearchPaths(), (std::vector<std::string>{dir / "first", dir / "third"}));
    EXPECT_EQ(files.fullPathForName("only.png"), later);
}

TEST_F(FilesTest, ReadAllReturnsTheExactBytes)
{
    // The length is given because the text holds a zero byte, at which the plain constructor would
    // stop: 4 + 1 + 1 + 2 + 4 = 12 bytes. The \r\n would show any line-end conversion.
    const std::string bytes("head\0\xff\r\nbody", 12);
    std::string big(100000, 'z');
    big[54321] = '\0';
    EXPECT_EQ(files.readAll(dir.write("binary.bin", bytes)), bytes);
    EXPECT_EQ(files.readAll(dir.write("big.bin", big)), big);
    // An empty file is a successful read of nothing and gives an empty string, which callers can
    // tell from the nullopt of a failed read.
    EXPECT_EQ(files.readAll(dir.write("empty.txt", "")), std::string());
}

TEST_F(FilesTest, ReadAllOfWhatCannotBeReadIsNothing)
{
    EXPECT_EQ(files.readAll(dir / "missing.xml"), std::nullopt);
    // A folder can exist and even be opened on some systems, but it has no bytes to give, so it
    // counts as unreadable.
    EXPECT_EQ(files.readAll(dir.path().string()), std::nullopt);
    EXPECT_EQ(files.readAll(""), std::nullopt);
    // A FIFO with no writer would block the open for ever.
    ASSERT_EQ(mkfifo((dir / "fifo.xml").c_str(), 0600), 0);
    // A wrong implementation would hang here rather than fail, so reaching the next line is part
    // of the check.
    EXPECT_EQ(files.readAll(dir / "fifo.xml"), std::nullopt);
    EXPECT_FALSE(files.isRegularFile(dir / "fifo.xml"));
}

TEST_F(FilesTest, ExistsAndIsDirectory)
{
    const std::string file = dir.write("folder/file.txt", "x");
    EXPECT_TRUE(files.exists(file));
    // A folder counts as existing too, so code that needs a file has to ask further.
    EXPECT_TRUE(files.exists(dir / "folder"));
    EXPECT_FALSE(files.exists(dir / "folder/other.txt"));
    EXPECT_FALSE(files.exists(""));
    EXPECT_TRUE(files.isDirectory(dir / "folder"));
    EXPECT_FALSE(files.isDirectory(file));
    EXPECT_FALSE(files.isDirectory(dir / "missing"));
}

TEST_F(FilesTest, ListDirectoryGivesSortedNames)
{
    // Written out of order on purpose, since the filesystem promises no order of its own and the
    // sorting has to come from the listing.
    for (const char* name : {"Level_002.xml", "tiles.plist", "Level_001.xml", "notes.XML"})
        dir.write(std::string("levels/") + name, "x");
    // The listing is one level deep: sub appears by name, inner.xml does not. Names are not
    // filtered by extension either.
    dir.write("levels/sub/inner.xml", "x");
    EXPECT_EQ(files.listDirectory(dir / "levels"),
              (std::vector<std::string>{"Level_001.xml", "Level_002.xml", "notes.XML", "sub", "tiles.plist"}));
    EXPECT_TRUE(files.listDirectory(dir / "missing").empty());
    // A path that is a file gives an empty list just as a missing one does, so an empty result
    // alone does not prove an empty folder.
    EXPECT_TRUE(files.listDirectory(dir / "levels/tiles.plist").empty());
}

} // namespace
