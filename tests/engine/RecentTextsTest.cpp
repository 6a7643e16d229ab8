// The renderers' text store: a text is made once per set of inputs, kept
// while it is drawn, and dropped once it has gone unused for the keeping
// time; dropAll hands over every one still kept.
#include "engine/RecentTexts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

using engine::RecentTexts;

namespace {

struct Store {
    RecentTexts<int> texts;
    int made = 0;
    std::vector<int> dropped;

    int get(const std::string& text, float size = 20, int alignment = 0, int wrap = 0)
    {
        return texts.get(text, "font.ttf", size, alignment, wrap, [this] { return ++made; });
    }
    void endFrames(std::uint64_t count)
    {
        for (std::uint64_t i = 0; i < count; ++i) texts.endFrame([this](int value) { dropped.push_back(value); });
    }
};

} // namespace

TEST(RecentTexts, EachInputMakesItsOwnTextAndAHitMakesNone)
{
    Store store;
    EXPECT_EQ(store.get("10"), 1);
    EXPECT_EQ(store.get("10"), 1);
    EXPECT_EQ(store.get("10", 20.2f), 1) << "sizes are kept by the whole pixel";
    EXPECT_EQ(store.get("10", 21), 2);
    EXPECT_EQ(store.get("10", 20, 1), 3);
    EXPECT_EQ(store.get("10", 20, 0, 100), 4);
    EXPECT_EQ(store.get(std::string("1\0" "0", 3)), 5) << "a text with a zero byte is not another's key";
    EXPECT_EQ(store.made, 5);
}

TEST(RecentTexts, UnusedTextsAreDroppedAfterTheKeepingTimeAndUsedOnesKept)
{
    Store store;
    store.get("9");
    store.get("shown");
    for (std::uint64_t frame = 0; frame < RecentTexts<int>::kKeepFrames; ++frame) {
        store.get("shown");
        store.endFrames(1);
    }
    EXPECT_TRUE(store.dropped.empty());
    store.get("shown");
    store.endFrames(1);
    EXPECT_EQ(store.dropped, std::vector<int>{1});
    EXPECT_EQ(store.get("9"), 3) << "a dropped text is made again";

    store.dropped.clear();
    store.texts.dropAll([&](int value) { store.dropped.push_back(value); });
    std::sort(store.dropped.begin(), store.dropped.end());
    EXPECT_EQ(store.dropped, (std::vector<int>{2, 3}));
    EXPECT_EQ(store.get("shown"), 4);
}
