// The settings store on a page's local storage (engine/src/web/): values
// survive a reopen, stores opened under different names keep apart, a
// refused write keeps the value for the run and is written once the
// storage takes writes again, and an item edited by hand into something
// that is not a number reads as absent.
#include "engine/KeyValueStore.h"

#include "support/CapturedLog.h"

#include "engine/Log.h"

#include <emscripten.h>
#include <gtest/gtest.h>

namespace {

void refuseWrites(bool refuse)
{
    EM_ASM({ localStorage.refuseWrites = !!$0; }, refuse);
}

int storedItem(const char* name)
{
    return EM_ASM_INT({
        const text = localStorage.getItem(UTF8ToString($0));
        return text === null ? -1 : Number(text);
    }, name);
}

class WebStoreTest : public ::testing::Test {
protected:
    void SetUp() override { EM_ASM({ localStorage.clear(); }); }
    void TearDown() override
    {
        refuseWrites(false);
        store.close();
    }
    engine::KeyValueStore store;
};

TEST_F(WebStoreTest, AValueSurvivesAReopenUnderItsOwnName)
{
    ASSERT_TRUE(store.open("upstairs"));
    EXPECT_TRUE(store.isPersistent());
    store.setInt("curLevel", 7);
    store.setBool("sound", false);
    EXPECT_EQ(storedItem("upstairs:curLevel"), 7);
    store.close();

    ASSERT_TRUE(store.open("upstairs"));
    EXPECT_EQ(store.getInt("curLevel", 1), 7);
    EXPECT_FALSE(store.getBool("sound", true));
    store.close();
    ASSERT_TRUE(store.open("another"));
    EXPECT_FALSE(store.has("curLevel"));
}

TEST_F(WebStoreTest, ARefusedWriteIsKeptAndWrittenOnceTheStorageTakesWrites)
{
    const enginetest::CapturedLog log;
    ASSERT_TRUE(store.open("upstairs"));
    refuseWrites(true);
    store.setInt("curLevel", 12);
    store.setInt("bombs", 3);
    EXPECT_EQ(store.getInt("curLevel", 1), 12) << "the run keeps what it set";
    EXPECT_TRUE(store.hasPendingWrites());
    EXPECT_EQ(storedItem("upstairs:curLevel"), -1);
    EXPECT_TRUE(engine::logcapture::contains("the browser refuses to save progress (QuotaExceededError)"));

    refuseWrites(false);
    store.flush();
    EXPECT_FALSE(store.hasPendingWrites());
    EXPECT_EQ(storedItem("upstairs:curLevel"), 12);
    EXPECT_EQ(storedItem("upstairs:bombs"), 3);
    EXPECT_TRUE(engine::logcapture::contains("the browser takes writes again"));
}

TEST_F(WebStoreTest, AnItemThatIsNotANumberReadsAsAbsent)
{
    EM_ASM({
        localStorage.setItem("upstairs:curLevel", "forty");
        localStorage.setItem("upstairs:bombs", "99999999999");
    });
    const enginetest::CapturedLog log;
    ASSERT_TRUE(store.open("upstairs"));
    EXPECT_EQ(store.getInt("curLevel", 1), 1);
    EXPECT_EQ(store.getInt("bombs", 0), 2147483647) << "clamped to int";
    EXPECT_TRUE(engine::logcapture::contains("the stored \"curLevel\" is not a number"));
}

} // namespace
