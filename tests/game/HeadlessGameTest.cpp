// The headless game every harness plays on: a fresh one finds the shared
// tables as a process starts with them, whatever the game before it left
// behind, and the clock moves in whole ticks, so a replay never depends on
// the replays before it.
#include "support/CapturedLog.h"

#include "app/HeadlessGame.h"
#include "app/GameFace.h"
#include "hero/Lee.h"
#include "world/Grid.h"

#include "engine/KeyValueStore.h"
#include "engine/Stage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

namespace {

std::vector<int> table(const int (&values)[4])
{
    return {std::begin(values), std::end(values)};
}

TEST(HeadlessGame, StartsFromWhatAProcessStartsWith)
{
    enginetest::CapturedLog log;
    {
        HeadlessGame first;
        LevelEditor* game = first.launch();
        ASSERT_NE(game, nullptr);
        // What a floor in play leaves behind.
        std::reverse(std::begin(dx), std::end(dx));
        std::swap(rdy[0], rdy[3]);
        grid[cellIndex(4, 7)] = gridBlocked;
        agrid[cellIndex(4, 7)] = 9;
        px = 3;
        py = 4;
        len = 7;
        engine::KeyValueStore::instance().setInt("curLevel", 12);
    }
    HeadlessGame second;
    EXPECT_EQ(table(dx), (std::vector<int>{1, 0, -1, 0}));
    EXPECT_EQ(table(dy), (std::vector<int>{0, 1, 0, -1}));
    EXPECT_EQ(table(rdx), (std::vector<int>{1, 0, -1, 0}));
    EXPECT_EQ(table(rdy), (std::vector<int>{0, 1, 0, -1}));
    EXPECT_TRUE(std::all_of(std::begin(grid), std::end(grid), [](int code) { return code == gridFree; }));
    EXPECT_TRUE(std::all_of(std::begin(agrid), std::end(agrid), [](int step) { return step == 0; }));
    EXPECT_EQ(std::vector<int>({px, py, len}), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(runningGame(), nullptr);
    EXPECT_EQ(engine::Stage::instance().getTime(), 0);
    EXPECT_FALSE(engine::KeyValueStore::instance().has("curLevel")) << "settings in memory start empty";
}

TEST(HeadlessGame, AdvancesTheStageInWholeTicks)
{
    struct Case {
        double seconds;
        double step;
        unsigned long long ticks;
    };
    const Case cases[] = {
        {launchSceneSeconds, frameSeconds, 90}, {100 * frameSeconds, frameSeconds, 100},
        {0.2496, 0.0312, 8},                    {0.25, 0.25, 1},
        {0, frameSeconds, 0},
    };
    for (const Case& c : cases) {
        HeadlessGame game;
        advanceStage(c.seconds, c.step);
        EXPECT_EQ(engine::Stage::instance().getTickCount(), c.ticks) << c.seconds << " s in steps of " << c.step;
    }
}

} // namespace
