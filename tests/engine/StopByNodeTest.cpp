// Stopping the actions and scheduled calls of some nodes among many: the
// rest keep running in the order they were started, across enough
// removals that the lists are swept, and what was stopped lets go of its
// node at once.
#include "StageFixture.h"

#include "engine/Actions.h"

#include <memory>
#include <string>
#include <vector>

using namespace engine;

using StopByNode = StageTest;

namespace {

// Each entry names the node (a letter) and its own number on that node.
using Log = std::vector<std::string>;

std::string mark(int node, int k)
{
    std::string text(1, static_cast<char>('a' + node));
    text += std::to_string(k);
    return text;
}

std::string key(int k)
{
    std::string text = "k";
    text += std::to_string(k);
    return text;
}

} // namespace

TEST_F(StopByNode, ActionsLeftRunKeepTheirOrder)
{
    constexpr int nodes = 5;
    constexpr int perNode = 4;
    std::vector<Node*> node;
    for (int n = 0; n < nodes; ++n) node.push_back(nodeOnStage());
    Log log;
    std::vector<std::vector<Action*>> action(nodes);
    // Started round-robin, so every node's entries lie spread over the list.
    for (int k = 0; k < perNode; ++k)
        for (int n = 0; n < nodes; ++n) {
            Action* a = act::forever(act::call([&log, n, k] { log.push_back(mark(n, k)); }));
            a->setTag(k % 2);
            action[n].push_back(node[n]->runAction(a));
        }
    tick(0.1);
    ASSERT_EQ(log.size(), static_cast<std::size_t>(nodes * perNode));

    node[1]->stopAllActions();
    node[3]->stopAllActions();
    node[2]->stopActionByTag(1);      // its first with tag 1: number 1
    KeepAlive again(action[0][2]);
    node[0]->stopAction(action[0][2]);
    node[4]->stopAction(action[4][0]);
    node[4]->stopAction(action[4][0]); // twice is once
    // Run again after a stop, it goes to the end of the order.
    node[0]->runAction(action[0][2]);
    EXPECT_EQ(Stage::instance().actions().size(), 10u);
    EXPECT_EQ(node[1]->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(node[2]->getNumberOfRunningActions(), 3u);
    EXPECT_EQ(node[2]->getActionByTag(1), action[2][3]);
    EXPECT_EQ(node[3]->getActionByTag(0), nullptr);

    log.clear();
    tick(0.1);
    EXPECT_EQ(log, (Log{"a0", "c0", "a1", "e1", "c2", "e2", "a3", "c3", "e3", "a2"}));
}

TEST_F(StopByNode, StoppedActionsLetGoOfTheirNodeAtOnce)
{
    Node* node = nodeOnStage();
    const int held = node->referenceCount();
    for (int k = 0; k < 3; ++k) node->runAction(act::delay(10));
    EXPECT_EQ(node->referenceCount(), held + 3);
    node->stopAllActions();
    EXPECT_EQ(node->referenceCount(), held);
}

TEST_F(StopByNode, ActionStoppedMidTickByAnEarlierOneDoesNotRun)
{
    Node* first = nodeOnStage();
    Node* second = nodeOnStage();
    Log log;
    first->runAction(act::call([&] {
        log.push_back("first");
        second->stopAllActions();
    }));
    second->runAction(act::forever(act::call([&] { log.push_back("second"); })));
    tick(0.1, 2);
    EXPECT_EQ(log, (Log{"first"}));
    EXPECT_EQ(Stage::instance().actions().size(), 0u);
}

TEST_F(StopByNode, ScheduledCallsLeftKeepTheirOrder)
{
    constexpr int nodes = 4;
    std::vector<Node*> node;
    for (int n = 0; n < nodes; ++n) node.push_back(nodeOnStage());
    Log log;
    for (int k = 0; k < 3; ++k)
        for (int n = 0; n < nodes; ++n)
            node[n]->schedule([&log, n, k](float) { log.push_back(mark(n, k)); }, 0, key(k));

    node[1]->unscheduleAll();
    node[2]->unschedule("k1");
    node[2]->unschedule("k9"); // no such key
    node[3]->unschedule("k0");
    node[3]->unschedule("k2");
    // Scheduled again under its key, a call moves to the end.
    node[0]->schedule([&log](float) { log.push_back("a0 again"); }, 0, "k0");
    EXPECT_EQ(Stage::instance().scheduler().entryCount(), 6u);
    EXPECT_FALSE(node[1]->isScheduled("k0"));
    EXPECT_TRUE(node[2]->isScheduled("k2"));
    EXPECT_FALSE(node[2]->isScheduled("k1"));

    tick(0.1);
    EXPECT_EQ(log, (Log{"c0", "a1", "d1", "a2", "c2", "a0 again"}));
}

TEST_F(StopByNode, UnscheduledCallsGoAtOnceWithWhatTheyHold)
{
    Node* node = nodeOnStage();
    const int held = node->referenceCount();
    auto captured = std::make_shared<int>(0);
    node->schedule([captured](float) { ++*captured; }, 1.0f, "a");
    node->schedule([captured](float) { ++*captured; }, 1.0f, "b");
    EXPECT_EQ(captured.use_count(), 3);
    node->unscheduleAll();
    EXPECT_EQ(captured.use_count(), 1);
    EXPECT_EQ(node->referenceCount(), held);
}
