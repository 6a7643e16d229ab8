// Timing of actions on the virtual clock: exact crossing of durations,
// hand-over of surplus time inside sequences and repeats, and order of
// call-backs within one tick.
#include "StageFixture.h"

#include "engine/Actions.h"

#include <string>
#include <vector>

using namespace engine;

using ActionTiming = StageTest;

TEST_F(ActionTiming, CallBackAfterDelayFiresOnTheTickThatCrossesIt)
{
    // Each row splits the 0.5 s delay into equal steps, where ticksBefore steps stay short of it
    // and one more reaches or passes it. With 0.2496, two ticks make 0.4992 and must not fire,
    // while the third makes 0.7488 and must.
    struct Case {
        double step;
        int ticksBefore; // ticks that must not fire yet
    };
    // The 1/60 row is about rounding. Thirty binary additions of 1/60 need not give exactly 0.5,
    // yet the call has to come on the thirtieth tick and not one later.
    const Case cases[] = {{0.25, 1}, {0.1, 4}, {0.2496, 2}, {0.5, 0}, {1.0 / 60, 29}};
    for (const Case& c : cases) {
        Node* node = nodeOnStage();
        int calls = 0;
        node->runAction(act::sequence({act::delay(0.5), act::call([&] { ++calls; })}));
        // For the 0.5 row the count is 0, so no tick runs here and the very first one below has to
        // fire.
        tick(c.step, c.ticksBefore);
        EXPECT_EQ(calls, 0) << "step " << c.step;
        tick(c.step);
        EXPECT_EQ(calls, 1) << "step " << c.step;
        // Three more ticks show that a finished sequence neither fires again nor stays registered
        // on its node.
        tick(c.step, 3);
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    }
}

TEST_F(ActionTiming, SurplusOfATickCarriesIntoTheNextPart)
{
    Node* node = nodeOnStage();
    node->setPosition(0, 0);
    // 0.3 s delay, then a 1 s move of 100 units: after one 0.8 s tick the move
    // has run for 0.5 s.
    node->runAction(act::sequence({act::delay(0.3), act::moveBy(1.0, {100, 0})}));
    tick(0.8);
    EXPECT_NEAR(node->getPositionX(), 50, 1e-3);
    // The move has 0.5 s left, so this tick ends it exactly (0.8 + 0.5 = 1.3 s in all). The end is
    // compared more tightly than the midway value because a finished move must land on its target.
    tick(0.5);
    EXPECT_FLOAT_EQ(node->getPositionX(), 100);
}

TEST_F(ActionTiming, CallBacksWithinOneTickRunInOrder)
{
    Node* first = nodeOnStage();
    Node* second = nodeOnStage();
    std::vector<std::string> order;
    // Run first although its call is due later, at 0.2 s against 0.1 s. The expected order
    // therefore proves that a tick finishes one action's whole share before the next action
    // starts, and does not sort calls by due time.
    second->runAction(act::sequence({act::delay(0.2), act::call([&] { order.push_back("second"); })}));
    first->runAction(act::sequence({act::delay(0.1), act::call([&] { order.push_back("first-a"); }),
                                    act::call([&] { order.push_back("first-b"); })}));
    // One tick longer than both delays, so all three calls fall into it.
    tick(0.5);
    // Actions advance in the order they were run, each as far as the tick goes.
    EXPECT_EQ(order, (std::vector<std::string>{"second", "first-a", "first-b"}));
}

TEST_F(ActionTiming, DurationsOfCompositeActions)
{
    // make is a plain function pointer, which the lambdas below convert to because they capture
    // nothing. The actions are thus built inside the loop, just before they are used.
    struct Case {
        const char* name;
        Action* (*make)();
        double duration;
    };
    // Made per case: a drained release pool frees actions nobody holds.
    const Case cases[] = {
        {"sequence", [] { return static_cast<Action*>(act::sequence({act::delay(0.2), act::delay(0.3), act::call([] {})})); }, 0.5},
        {"together", [] { return static_cast<Action*>(act::together({act::delay(0.2), act::moveBy(0.7, {1, 1}), act::fadeOut(0.1)})); }, 0.7},
        {"repeat", [] { return static_cast<Action*>(act::repeat(act::delay(0.25), 4)); }, 1.0},
        {"nested", [] { return static_cast<Action*>(act::sequence({act::together({act::delay(0.5), act::delay(0.25)}), act::repeat(act::delay(0.1), 3)})); }, 0.8},
        // A missing part (an animation not built yet, say) is left out.
        {"sequence with a missing part", [] { return static_cast<Action*>(act::sequence({act::delay(0.2), nullptr, act::delay(0.3)})); }, 0.5},
        {"together from a list", [] {
             // A named vector goes through the list form of together, with a null in the middle.
             // The null is skipped and the longest remaining part, 0.4, gives the duration.
             const std::vector<Action*> parts{act::delay(0.4), nullptr, act::delay(0.1)};
             return static_cast<Action*>(act::together(parts));
         }, 0.4},
    };
    for (const Case& c : cases) {
        Action* action = c.make();
        // A sequence adds its parts and a call adds nothing, together takes its longest part, and
        // repeat multiplies. The nested row is max(0.5, 0.25) + 3 × 0.1 = 0.8.
        EXPECT_NEAR(action->getDuration(), c.duration, 1e-9) << c.name;
        Node* node = nodeOnStage();
        bool done = false;
        // The outer sequence sets done the moment the composite ends, so the reported duration is
        // also checked against the time it really takes.
        node->runAction(act::sequence({action, act::call([&] { done = true; })}));
        // Stops 0.01 s short of the end, 0.49 of 0.5 for the first row, so an action that ends
        // early is caught here and one that ends late is caught after the next tick.
        tick(c.duration - 0.01);
        EXPECT_FALSE(done) << c.name;
        tick(0.01);
        EXPECT_TRUE(done) << c.name;
    }
}

TEST_F(ActionTiming, SpawnRunsItsPartsTogether)
{
    Node* node = nodeOnStage();
    node->setOpacity(0);
    node->runAction(act::together({act::moveTo(1.0, {200, 0}), act::fadeIn(0.5)}));
    tick(0.5);
    // The fade is over while the move is only halfway, since each part keeps its own duration
    // inside the group.
    EXPECT_EQ(node->getOpacity(), 255);
    EXPECT_NEAR(node->getPositionX(), 100, 1e-3);
    // The group counts as one action and stays until its longest part is done, even though the
    // fade has ended.
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    tick(0.5);
    EXPECT_FLOAT_EQ(node->getPositionX(), 200);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTiming, RepeatForeverKeepsGoingAndCarriesSurplus)
{
    Node* node = nodeOnStage();
    int calls = 0;
    node->runAction(act::forever(act::sequence({act::delay(0.25), act::call([&] { ++calls; })})));
    // The calls fall due at 0.25, 0.5, 0.75 and 1.0 s, that is in ticks 3, 5, 8 and 10. If the
    // surplus of a round were dropped, each round would take three whole ticks and only three
    // calls would come.
    tick(0.1, 10); // 1.0 s
    EXPECT_EQ(calls, 4);
    // Rounds end at 1.25 and 1.5 s, so a single tick has to run the loop body twice.
    tick(0.6); // 1.6 s: two more rounds in one tick
    EXPECT_EQ(calls, 6);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionTiming, ForeverOfAnInstantPartRunsOncePerTick)
{
    Node* node = nodeOnStage();
    int calls = 0;
    // An instant part uses up no time, so a loop that ran until the tick's time was spent would
    // never return. One round per tick is the limit that prevents this.
    node->runAction(act::forever(act::call([&] { ++calls; })));
    tick(0.1, 3);
    EXPECT_EQ(calls, 3);
}

TEST_F(ActionTiming, ActionRunDuringATickFirstMovesInTheNext)
{
    Node* node = nodeOnStage();
    Node* other = nodeOnStage();
    other->setPosition(0, 0);
    // The move is added while the actions are being advanced. It must not receive any of the
    // current tick, or other would already stand at 5 after the first one.
    node->runAction(act::call([&] { other->runAction(act::moveBy(1.0, {10, 0})); }));
    tick(0.5);
    EXPECT_FLOAT_EQ(other->getPositionX(), 0);
    tick(0.5);
    EXPECT_NEAR(other->getPositionX(), 5, 1e-4);
}

TEST_F(ActionTiming, PropertyActionsReachTheirTargets)
{
    Node* node = nodeOnStage();
    // From 350 to 10 the plain difference is −340 while the short way is +20. Halfway is therefore
    // 360 and not 180, and the end still has to read as 10 rather than 370.
    node->setRotation(350);
    node->setScale(1);
    node->setOpacity(255);
    node->runAction(act::together({act::rotateTo(1, 10), act::scaleTo(1, 0.5f), act::fadeTo(1, 40)}));
    tick(0.5);
    EXPECT_NEAR(node->getRotation(), 360, 1e-3); // the short way round, through 360
    EXPECT_NEAR(node->getScale(), 0.75f, 1e-5);
    tick(0.5);
    EXPECT_FLOAT_EQ(node->getRotation(), 10);
    EXPECT_FLOAT_EQ(node->getScale(), 0.5f);
    EXPECT_EQ(node->getOpacity(), 40);
}

TEST_F(ActionTiming, EasesRemapProgressButEndExactly)
{
    struct Case {
        const char* name;
        IntervalAction* (*ease)(IntervalAction*);
        float halfway; // fraction of the way after half the time
    };
    // The fractions are the sine curves at half time: 1 − cos 45° = 0.2929 for the way in, sin 45°
    // = 0.7071 for the way out, and the symmetric curve passes through 0.5.
    const Case cases[] = {
        {"sine in", act::easeSineIn, 1 - 0.70710678f},
        {"sine out", act::easeSineOut, 0.70710678f},
        {"sine in-out", act::easeSineInOut, 0.5f},
    };
    for (const Case& c : cases) {
        Node* node = nodeOnStage();
        node->setPosition(0, 0);
        node->runAction(c.ease(act::moveTo(2.0, {100, 0})));
        tick(1.0);
        EXPECT_NEAR(node->getPositionX(), 100 * c.halfway, 1e-3) << c.name;
        tick(1.0);
        // An ease changes only the path, so at full time the node must be on the target itself,
        // with no remainder from the curve.
        EXPECT_FLOAT_EQ(node->getPositionX(), 100) << c.name;
    }
    Node* node = nodeOnStage();
    node->setOpacity(255);
    node->runAction(act::easeOut(act::fadeTo(1.0, 0), 2.0f));
    // A quarter of the time with rate 2 is already half of the fade. The exact value is 127.5, and
    // the test pins 128 as the whole number it becomes.
    tick(0.25);
    EXPECT_EQ(node->getOpacity(), 128); // 255 × (1 − √0.25)
}

TEST_F(ActionTiming, ShowHideAndBoundValues)
{
    Node* node = nodeOnStage();
    // Hidden at first, so that being visible after the first tick can only come from show().
    node->setVisible(false);
    ValueList seen;
    node->runAction(act::sequence({act::show(), act::delay(0.1), act::hide(),
                                   act::callWithValues([&](Node*, const ValueList& v) { seen = v; },
                                                       {Value("door_close.mp3"), Value(1)})}));
    tick(0.05);
    EXPECT_TRUE(node->isVisible());
    // Reaches 0.1 s, where the delay ends. The hide and the call behind it take no time and so
    // both run within this same tick.
    tick(0.05);
    EXPECT_FALSE(node->isVisible());
    // An assert, because the lines below index the list and a shorter one must end the test first.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].asString(), "door_close.mp3");
    EXPECT_FLOAT_EQ(seen[1].asFloat(), 1.0f);
}

TEST_F(ActionTiming, ActionsOfNodesOffStageOrPausedWait)
{
    Node* loose = Node::create();
    loose->setPosition(0, 0);
    loose->runAction(act::moveBy(1.0, {10, 0}));
    tick(0.5);
    EXPECT_FLOAT_EQ(loose->getPositionX(), 0);
    scene->addChild(loose);
    // The move starts from its beginning: the 0.5 s spent off the stage is not made up, or the
    // node would already be at 10.
    tick(0.5);
    EXPECT_NEAR(loose->getPositionX(), 5, 1e-4);
    loose->pause();
    // Without the pause this tick would add 2.5 units.
    tick(0.25);
    EXPECT_NEAR(loose->getPositionX(), 5, 1e-4);
    loose->resume();
    // Only the ticks on stage and unpaused count, 0.5 + 0.5 = 1.0 s, which completes the move
    // although 1.75 s have passed.
    tick(0.5);
    EXPECT_FLOAT_EQ(loose->getPositionX(), 10);
}
