// Frame animations: frames from the cache by name (missing ones skipped),
// held by reference, and the duration an animate action will read.
#include "support/VisualFixture.h"

#include "engine/Animation.h"
#include "engine/SpriteFrame.h"

namespace {

using engine::Animation;
using engine::FrameCache;
using engine::SpriteFrame;

// Builds animations from frame names and reads back their frames, duration and log lines. Each
// test starts from a cache seeded with three named frames that have no texture, since names and
// counts are all the tests look at. The animation comes from the cache by name, and from then on
// it must stand on its own.
class AnimationTest : public enginetest::VisualTest {
protected:
    void SetUp() override
    {
        VisualTest::SetUp();
        for (const char* name : {"walk_1.png", "walk_2.png", "walk_3.png"})
            FrameCache::instance().addFrame(SpriteFrame::createFromTexture(nullptr, name), name);
    }
};

TEST_F(AnimationTest, TakesFramesByNameKeepingPlaceholdersForMissingOnes)
{
    Animation* walk = Animation::createFromNames({"walk_1.png", "walk_9.png", "walk_2.png", "walk_3.png"}, 0.1f);

    ASSERT_EQ(walk->getFrameCount(), 4u);
    EXPECT_EQ(walk->getFrames()[0]->getName(), "walk_1.png");
    EXPECT_EQ(walk->getFrames()[1]->getName(), "walk_9.png");
    EXPECT_EQ(walk->getFrames()[1]->getTexture(), nullptr);
    // The missing walk_9.png keeps its slot, so the sum is 4 × 0.1 = 0.4. The tolerance is there
    // because 0.1f is not exactly 0.1.
    EXPECT_NEAR(walk->getDuration(), 0.4, 1e-6);
    EXPECT_EQ(logCount("walk_9.png"), 1);
}

TEST_F(AnimationTest, DurationIsFramesTimesDelayTimesLoops)
{
    Animation* walk = Animation::createFromNames({"walk_1.png", "walk_2.png", "walk_3.png"}, 0.25f, 2);
    EXPECT_DOUBLE_EQ(walk->getDuration(), 1.5);

    walk->setDelayPerUnit(0.5f);
    walk->setLoops(1);
    walk->addFrame(nullptr);
    // The null frame adds no time: 3 × 0.5 × 1 = 1.5, where a counted one would give 2.0.
    EXPECT_DOUBLE_EQ(walk->getDuration(), 1.5);
}

TEST_F(AnimationTest, HoldsItsFramesAfterTheCacheLetsGo)
{
    Animation* walk = Animation::createFromNames({"walk_1.png", "walk_2.png"}, 0.1f);
    walk->retain();
    FrameCache::instance().clear();
    engine::PendingReleases::drain();

    EXPECT_EQ(walk->getFrames()[1]->getName(), "walk_2.png");
    walk->release();
}

} // namespace
