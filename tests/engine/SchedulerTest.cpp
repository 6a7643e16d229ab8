// Scheduled calls on the virtual clock and the stage's frame-loop switch
// and scene replacement.
#include "StageFixture.h"

#include "engine/Actions.h"
#include "engine/Scheduler.h"

#include <vector>

using namespace engine;

using SchedulerRules = StageTest;

TEST_F(SchedulerRules, CallsEveryIntervalWithTheIntervalAsArgument)
{
    Node* node = nodeOnStage();
    std::vector<float> args;
    // The argument is the interval, 1.0, and not the 0.25 of the tick that completes it.
    node->schedule([&](float dt) { args.push_back(dt); }, 1.0f, "oneSec");
    tick(0.25, 3);
    EXPECT_TRUE(args.empty());
    tick(0.25);
    EXPECT_EQ(args, (std::vector<float>{1.0f}));
    // 2.5 seconds hold two whole intervals, so one tick makes two calls, three in all.
    tick(2.5); // two whole intervals fit
    EXPECT_EQ(args.size(), 3u);
}

TEST_F(SchedulerRules, RescheduleReplacesAndUnscheduleStops)
{
    Node* node = nodeOnStage();
    int a = 0, b = 0;
    node->schedule([&](float) { ++a; }, 1.0f, "key");
    // The same key on the same node replaces the first call, so after one second only b has
    // counted.
    node->schedule([&](float) { ++b; }, 1.0f, "key");
    tick(1.0);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
    node->unschedule("key");
    tick(2.0);
    EXPECT_EQ(b, 1);
    EXPECT_FALSE(node->isScheduled("key"));
}

TEST_F(SchedulerRules, PauseAndResumeWithTheTarget)
{
    Node* node = nodeOnStage();
    int calls = 0;
    node->schedule([&](float) { ++calls; }, 0.5f, "k");
    node->pause();
    // Time spent paused is not made up later: if this second counted, resuming and ticking 0.5
    // would give three calls instead of one.
    tick(1.0);
    EXPECT_EQ(calls, 0);
    node->resume();
    tick(0.5);
    EXPECT_EQ(calls, 1);
}

TEST_F(SchedulerRules, ScheduledCallsRunBeforeActionsInATick)
{
    Node* node = nodeOnStage();
    std::vector<char> order;
    // The action is started before the call is scheduled, so the expected order can't come from
    // the order of starting. Both fall due in the same tick.
    node->runAction(act::sequence({act::delay(0.5), act::call([&] { order.push_back('a'); })}));
    node->schedule([&](float) { order.push_back('s'); }, 0.5f, "k");
    tick(0.5);
    EXPECT_EQ(order, (std::vector<char>{'s', 'a'}));
}

TEST_F(SchedulerRules, ScheduleOnceFiresOnce)
{
    Node* node = nodeOnStage();
    int calls = 0;
    node->scheduleOnce([&](float) { ++calls; }, 0.3f, "once");
    // Ten ticks make one second, room for three calls at 0.3 if it repeated.
    tick(0.1, 10);
    EXPECT_EQ(calls, 1);
}

TEST_F(SchedulerRules, StoppedFrameLoopFreezesTime)
{
    Node* node = nodeOnStage();
    int calls = 0;
    node->runAction(act::sequence({act::delay(0.5), act::call([&] { ++calls; })}));
    Stage::instance().stopAnimation();
    tick(1.0);
    EXPECT_EQ(calls, 0);
    // The clock itself stands still, so the delay still needs its full 0.5 seconds after the
    // restart.
    EXPECT_DOUBLE_EQ(Stage::instance().getTime(), 0);
    Stage::instance().startAnimation();
    tick(0.5);
    EXPECT_EQ(calls, 1);
}

TEST_F(SchedulerRules, SceneReplacedFromACallBackSwapsAtTheEndOfTheTick)
{
    Node* node = nodeOnStage();
    Scene* next = Scene::create();
    bool ranAfterRequest = false;
    // Both calls run within the one tick; the second sees the old scene still running although the
    // replacement has been requested.
    node->runAction(act::sequence({act::call([&] { Stage::instance().replaceScene(next); }),
                                   act::call([&] { ranAfterRequest = Stage::instance().getRunningScene() == scene; })}));
    tick(0.1);
    EXPECT_TRUE(ranAfterRequest);
    EXPECT_EQ(Stage::instance().getRunningScene(), next);
    EXPECT_TRUE(next->isRunning());
}

TEST_F(SchedulerRules, RestoredPhasesGiveTheBeatTheyHadWhenTaken)
{
    Node* node = nodeOnStage();
    std::vector<double> at;
    node->schedule([&](float) { at.push_back(Stage::instance().getTime()); }, 1.0f, "oneSec");
    node->scheduleOnce([](float) {}, 5.0f, "once");
    tick(0.25, 3);
    Scheduler& scheduler = Stage::instance().scheduler();
    const std::vector<Scheduler::Phase> taken = scheduler.phases();
    ASSERT_EQ(taken.size(), 1u) << "only repeating calls have a beat";
    EXPECT_EQ(taken[0].key, "oneSec");
    EXPECT_DOUBLE_EQ(taken[0].elapsed, 0.75);

    // Scheduled afresh, the clock starts at zero; restored, it is due a quarter second on.
    node->schedule([&](float) { at.push_back(Stage::instance().getTime()); }, 1.0f, "oneSec");
    scheduler.restorePhases(taken);
    // Taken before the ticks. The calls record the clock with their own tick already added, so the
    // first can be at now + 0.25.
    const double now = Stage::instance().getTime();
    // With 0.75 restored, the first tick completes the interval and the other three only bring it
    // back to 0.75. Without the restore there would also be one call, but at now + 1, so the time
    // recorded is what tells the two apart.
    tick(0.25, 4);
    ASSERT_EQ(at.size(), 1u);
    EXPECT_DOUBLE_EQ(at[0], now + 0.25);
}
