// Replacing a file whole: the new bytes or the old file, a followed link,
// and nothing left behind when it fails.
#include "engine/FileReplace.h"

#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Replaces files in a temporary folder, then reads back the bytes, the permissions and the number
// of entries. The two helpers do the reading: one returns a file's exact bytes in binary mode, the
// other counts what a folder holds directly. The count is what reveals a leftover working file, on
// success as well as on failure.
std::string content(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

std::size_t entries(const fs::path& folder)
{
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

} // namespace

TEST(FileReplace, WritesNewAndExistingFilesWithNothingLeftBeside)
{
    enginetest::TempDirectory dir;
    std::string error;
    ASSERT_TRUE(engine::replaceFile(dir / "a.xml", "one", error)) << error;
    EXPECT_EQ(content(dir / "a.xml"), "one");
    // Set between the two writes, so the second shows that a replaced file keeps its permissions
    // and does not take those of a newly created one.
    fs::permissions(dir / "a.xml", fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_TRUE(engine::replaceFile(dir / "a.xml", std::string(100000, 'x'), error)) << error;
    EXPECT_EQ(content(dir / "a.xml"), std::string(100000, 'x'));
    EXPECT_EQ(fs::status(dir / "a.xml").permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(entries(dir.path()), 1u);
}

TEST(FileReplace, FollowsALinkSoTheFileItNamesChanges)
{
    enginetest::TempDirectory dir;
    dir.write("authored/Level_001.xml", "old");
    fs::create_directories(dir.path() / "run");
    fs::create_symlink(dir.path() / "authored/Level_001.xml", dir.path() / "run/Level_001.xml");
    std::string error;
    ASSERT_TRUE(engine::replaceFile(dir / "run/Level_001.xml", "new", error)) << error;
    // Renaming over the link itself would turn it into a plain file and leave the authored one
    // unchanged.
    EXPECT_TRUE(fs::is_symlink(dir.path() / "run/Level_001.xml"));
    EXPECT_EQ(content(dir.path() / "authored/Level_001.xml"), "new");
    EXPECT_EQ(entries(dir.path() / "authored"), 1u);
    EXPECT_EQ(entries(dir.path() / "run"), 1u);
}

TEST(FileReplace, FailureLeavesTheOldFileAndSaysWhy)
{
    enginetest::TempDirectory dir;
    std::string error;
    EXPECT_FALSE(engine::replaceFile(dir / "missing/a.xml", "x", error));
    EXPECT_NE(error.find("missing"), std::string::npos) << error;

    // A folder in the way of the rename: the write succeeds, the rename fails.
    fs::create_directories(dir.path() / "a.xml" / "inside");
    // A file cannot be renamed over a folder, and this one is not empty either.
    EXPECT_FALSE(engine::replaceFile(dir / "a.xml", "x", error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(fs::is_directory(dir.path() / "a.xml"));
    // Only the folder remains, so the file written before the failed rename was removed.
    EXPECT_EQ(entries(dir.path()), 1u);

    // The link's target does not exist. The call fails and leaves the link as it was.
    fs::create_symlink(dir.path() / "nowhere", dir.path() / "dangling.xml");
    EXPECT_FALSE(engine::replaceFile(dir / "dangling.xml", "x", error));
    EXPECT_TRUE(fs::is_symlink(dir.path() / "dangling.xml"));
}
