// The store's file deleted, its folder with it, while the store is open:
// started again at its path on the host's word, the new file holds every
// value the run knows, those it set and those it only read.
#include "engine/KeyValueStore.h"

#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using engine::KeyValueStore;

TEST(KeyValueStoreDeleted, StartsAgainAtItsPathWithEveryValueOfTheRun)
{
    enginetest::TempDirectory dir;
    const std::string folder = dir / "settings";
    const std::string path = folder + "/settings.db";
    KeyValueStore& store = KeyValueStore::instance();
    ASSERT_TRUE(store.open(path));
    store.setInt("read", 7);
    store.close();

    ASSERT_TRUE(store.open(path));
    EXPECT_EQ(store.getInt("read", 0), 7);
    store.setInt("curLevel", 40);
    std::filesystem::remove_all(folder);
    store.setInt("bombsCount", 3);

    EXPECT_TRUE(store.startAgainAtPath());
    EXPECT_TRUE(std::filesystem::exists(path));
    store.setInt("after", 1);
    store.close();

    ASSERT_TRUE(store.open(path));
    EXPECT_EQ(store.getInt("curLevel", 0), 40);
    EXPECT_EQ(store.getInt("bombsCount", 0), 3);
    EXPECT_EQ(store.getInt("read", 0), 7);
    EXPECT_EQ(store.getInt("after", 0), 1);
    store.close();
}

} // namespace
