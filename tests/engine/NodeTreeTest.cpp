// The scene graph: child order, removal with clean-up, call-backs that
// remove their own node, coordinate conversion and reference counting.
#include "StageFixture.h"

#include "engine/Actions.h"

#include <algorithm>
#include <functional>
#include <vector>

using namespace engine;

using NodeTree = StageTest;

namespace {
// Tags stand for the children's identities, so a test can compare the whole child order with one
// list of numbers.
std::vector<int> tagsOf(const Node* parent)
{
    std::vector<int> tags;
    for (Node* child : parent->getChildren()) tags.push_back(child->getTag());
    return tags;
}

// A 40 × 20 node anchored at its centre at (100, 200) in `parent`, which is
// moved to (0, -100).
Node* centredChild(Node* parent)
{
    // The shift makes parent space and world space differ: the node's lower left corner is (80,
    // 190) in the parent and (80, 90) in the world.
    parent->setPosition(0, -100);
    Node* node = Node::create();
    node->setContentSize({40, 20});
    node->setAnchorPoint({0.5f, 0.5f});
    node->setPosition(100, 200);
    parent->addChild(node);
    return node;
}
} // namespace

TEST_F(NodeTree, ChildrenInZOrderThenArrival)
{
    Node* parent = nodeOnStage();
    parent->addChild(Node::create(), 5, 1);
    parent->addChild(Node::create(), -1, 2);
    parent->addChild(Node::create(), 5, 3);
    parent->addChild(Node::create(), 0, 4);
    // The z-orders of tags 1 to 4 are 5, −1, 5 and 0; tags 1 and 3 tie, and the earlier arrival
    // goes first.
    EXPECT_EQ(tagsOf(parent), (std::vector<int>{2, 4, 1, 3}));
    // A new z-order makes the child the latest arrival of that z-order.
    parent->getChildByTag(1)->setLocalZOrder(5);
    // Tag 1 already had z-order 5, yet setting it again moves it behind tag 3.
    EXPECT_EQ(tagsOf(parent), (std::vector<int>{2, 4, 3, 1}));
    parent->getChildByTag(2)->setLocalZOrder(505);
    EXPECT_EQ(tagsOf(parent), (std::vector<int>{4, 3, 1, 2}));
}

// Children removed one by one, in any order and between reads, additions
// and z-order changes: the others keep their order, the count is right, and
// every removed child is let go at once.
TEST_F(NodeTree, RemovalsOneByOneKeepTheOrderOfTheRest)
{
    Node* parent = nodeOnStage();
    std::vector<Node*> nodes;
    for (int tag = 0; tag < 12; ++tag) {
        Node* child = Node::create();
        // The test's own reference keeps a removed child alive, so its count can be checked and it
        // can be added again.
        child->retain();
        nodes.push_back(child);
        parent->addChild(child, tag % 3, tag);
    }
    // Drops the references left from creation. Each child now has two: the test's and the
    // parent's.
    PendingReleases::drain();
    EXPECT_EQ(tagsOf(parent), (std::vector<int>{0, 3, 6, 9, 1, 4, 7, 10, 2, 5, 8, 11}));
    for (int tag : {3, 0, 11}) parent->removeChildByTag(tag);
    EXPECT_EQ(parent->getChildrenCount(), 9u);
    // Tag 6 leaves z-order 0 and becomes the last of z-order 2, after 2, 5 and 8.
    parent->getChildByTag(6)->setLocalZOrder(2);
    // Tag 0 was removed above and returns in z-order 1, behind 1, 4, 7 and 10.
    parent->addChild(nodes[0], 1, 0);
    for (int tag : {9, 10, 1, 2}) parent->removeChild(nodes[static_cast<std::size_t>(tag)]);
    EXPECT_EQ(parent->getChildrenCount(), 6u);
    // Z-order 0 is empty by now; 4, 7 and 0 remain in z-order 1, and 5, 8 and 6 in z-order 2.
    EXPECT_EQ(tagsOf(parent), (std::vector<int>{4, 7, 0, 5, 8, 6}));
    for (Node* node : nodes) {
        const bool inTree = node->getParent() == parent;
        // A removed child has only the test's reference left, without another drain: the parent
        // gives up its own at the removal.
        EXPECT_EQ(node->referenceCount(), inTree ? 2 : 1) << node->getTag();
        EXPECT_EQ(node->isRunning(), inTree) << node->getTag();
        node->release();
    }
}

TEST_F(NodeTree, RemovingANodeStopsItsActionsAndScheduledCalls)
{
    Node* node = nodeOnStage();
    Node* child = Node::create();
    node->addChild(child);
    int calls = 0;
    child->runAction(act::sequence({act::delay(0.5), act::call([&] { ++calls; })}));
    child->schedule([&](float) { ++calls; }, 0.1f, "tick");
    // Only the parent is removed, so the clean-up has to reach the child's action and scheduled
    // call as well.
    node->removeFromParent();
    // Long enough for both the delay of 0.5 and the interval of 0.1 to have fired.
    tick(1.0);
    EXPECT_EQ(calls, 0);
    // Zero entries show that both were taken out, not just paused.
    EXPECT_EQ(Stage::instance().actions().size(), 0u);
    EXPECT_EQ(Stage::instance().scheduler().entryCount(), 0u);
}

TEST_F(NodeTree, RemovalWithoutCleanupKeepsActionsForALaterReturn)
{
    Node* node = nodeOnStage();
    // Keeps the node alive while it has no parent.
    node->retain();
    node->setPosition(0, 0);
    node->runAction(act::moveBy(1.0, {10, 0}));
    node->removeFromParentAndCleanup(false);
    tick(0.5);
    EXPECT_FLOAT_EQ(node->getPositionX(), 0); // off stage: waits
    scene->addChild(node);
    // The move still needs its full second, as the time spent off stage didn't count.
    tick(1.0);
    EXPECT_FLOAT_EQ(node->getPositionX(), 10);
    node->release();
}

TEST_F(NodeTree, CallBackMayRemoveItsOwnNodeMidSequence)
{
    Node* node = nodeOnStage();
    int after = 0;
    // The node is removed from inside its own running sequence, so the action manager must cope
    // with losing the sequence it is stepping through.
    node->runAction(act::sequence({act::delay(0.1), act::call([node] { node->removeFromParent(); }),
                                   act::call([&] { ++after; })}));
    node->runAction(act::sequence({act::delay(0.2), act::call([&] { ++after; })}));
    tick(0.3);
    // The rest of the sequence and the node's other actions are stopped.
    EXPECT_EQ(after, 0);
    EXPECT_TRUE(scene->getChildren().empty());
    EXPECT_EQ(Stage::instance().actions().size(), 0u);
}

TEST_F(NodeTree, RemoveSelfEndsTheNode)
{
    Node* node = nodeOnStage();
    Node* doomed = Node::create();
    node->addChild(doomed);
    doomed->runAction(act::sequence({act::delay(0.1), act::removeSelf()}));
    // Half the delay: the node must still be there. The second half reaches 0.1 and removes it.
    tick(0.05);
    EXPECT_EQ(node->getChildrenCount(), 1u);
    tick(0.05);
    EXPECT_EQ(node->getChildrenCount(), 0u);
}

TEST_F(NodeTree, CallBackMayRemoveOtherNodesWithRunningActions)
{
    Node* a = nodeOnStage();
    Node* b = nodeOnStage();
    int bCalls = 0;
    // This action was started first, so it removes `b` before b's action gets its turn in the same
    // step; b's call must not run even once.
    a->runAction(act::call([&] { scene->removeAllChildren(); }));
    b->runAction(act::forever(act::call([&] { ++bCalls; })));
    tick(0.1, 3);
    EXPECT_EQ(bCalls, 0);
    EXPECT_TRUE(scene->getChildren().empty());
}

namespace {
// A node that runs `leaving` as it leaves the stage, after its subtree left.
struct NodeWithExit : Node {
    std::function<void()> leaving;
    void onExit() override
    {
        Node::onExit();
        if (leaving) leaving();
    }
};

NodeWithExit* nodeWithExit(Node* parent, int tag)
{
    auto* node = createNode<NodeWithExit>();
    parent->addChild(node, 0, tag);
    return node;
}
} // namespace

// Emptying a parent runs each child's onExit; what that code does to the
// parent meanwhile (remove a sibling that is leaving too, add new children)
// neither ends the program nor loses a child it added.
TEST_F(NodeTree, RemoveAllChildrenSurvivesWhatTheLeavingChildrenDo)
{
    struct Case {
        const char* what;
        int added;        // children the first one's onExit adds to the parent
        int removedTag;   // the child it then removes
        std::vector<int> left;
    };
    const Case cases[] = {
        {"a later sibling removed", 0, 3, {}},
        {"a sibling removed after two were added", 2, 2, {10, 11}},
        {"the first child itself removed again", 1, 1, {10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Node* parent = nodeOnStage();
        NodeWithExit* first = nodeWithExit(parent, 1);
        Node* second = nodeWithExit(parent, 2);
        Node* third = nodeWithExit(parent, 3);
        first->leaving = [&] {
            for (int i = 0; i < c.added; ++i) parent->addChild(Node::create(), 0, 10 + i);
            Node* sibling = c.removedTag == 2 ? second : c.removedTag == 3 ? third : first;
            sibling->removeFromParent();
        };
        EXPECT_NO_THROW(parent->removeAllChildren());
        EXPECT_EQ(tagsOf(parent), c.left);
        EXPECT_EQ(parent->getChildrenCount(), c.left.size());
        for (Node* gone : {static_cast<Node*>(first), second, third}) {
            EXPECT_EQ(gone->getParent(), nullptr) << gone->getTag();
            EXPECT_FALSE(gone->isRunning()) << gone->getTag();
        }
        for (Node* child : parent->getChildren()) {
            EXPECT_EQ(child->getParent(), parent);
            EXPECT_TRUE(child->isRunning());
        }
        PendingReleases::drain();
    }
}

// A walk over a parent's children while the walk's own code removes some:
// it meets every child that was there when it began, never an empty entry,
// and a child removed meanwhile is still a whole node until the walk ends.
TEST_F(NodeTree, WalkingChildrenWhileTheyAreRemovedIsSafe)
{
    struct Case {
        const char* what;
        std::vector<int> removedAtFirst; // removed when the walk meets the first child
        bool removeEachWhenMet;
    };
    const Case cases[] = {
        {"a later sibling", {3}, false},
        {"most of the list, so it is squeezed mid-walk", {1, 2, 3, 4, 5}, false},
        {"each child as it is met", {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Node* parent = nodeOnStage();
        for (int tag = 0; tag < 6; ++tag) parent->addChild(Node::create(), 0, tag);
        PendingReleases::drain();
        std::vector<int> met;
        for (Node* child : parent->getChildren()) {
            ASSERT_NE(child, nullptr) << "after " << met.size() << " children";
            if (met.empty())
                for (int tag : c.removedAtFirst) parent->removeChildByTag(tag);
            if (c.removeEachWhenMet) child->removeFromParent();
            met.push_back(child->getTag());
        }
        EXPECT_EQ(met, (std::vector<int>{0, 1, 2, 3, 4, 5}));
        std::vector<int> left;
        for (int tag = 0; tag < 6; ++tag)
            if (!c.removeEachWhenMet && std::find(c.removedAtFirst.begin(), c.removedAtFirst.end(), tag) ==
                                            c.removedAtFirst.end())
                left.push_back(tag);
        EXPECT_EQ(tagsOf(parent), left);
        parent->removeFromParent();
    }
}

TEST_F(NodeTree, StageEntryAndExitReachTheWholeSubtree)
{
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    // Having a parent isn't enough to run: the parent itself is still off stage.
    EXPECT_FALSE(child->isRunning());
    scene->addChild(parent);
    EXPECT_TRUE(child->isRunning());
    parent->removeFromParent();
    EXPECT_FALSE(child->isRunning());
}

TEST_F(NodeTree, ConversionBetweenWorldAndNodeSpace)
{
    Node* node = centredChild(nodeOnStage());
    // The anchor is at (100, 200 − 100) in the world, and the corner lies half the size, 20 and
    // 10, to its lower left.
    EXPECT_EQ(node->convertToWorldSpace({0, 0}), Vec2(80, 90));
    EXPECT_EQ(node->convertToNodeSpace({80, 90}), Vec2(0, 0));
    // The AR variants measure from the anchor instead of the corner.
    EXPECT_EQ(node->convertToNodeSpaceAR({100, 100}), Vec2(0, 0));

    node->setScale(2);
    node->setRotation(90); // clockwise: the node's x axis points down the screen
    // Scaling makes (10, 0) into (20, 0) and the turn makes that (0, −20), which from the anchor
    // at (100, 100) gives (100, 80).
    const Vec2 p = node->convertToWorldSpaceAR({10, 0});
    EXPECT_NEAR(p.x, 100, 1e-4);
    EXPECT_NEAR(p.y, 80, 1e-4);
    const Vec2 back = node->convertToNodeSpaceAR(p);
    EXPECT_NEAR(back.x, 10, 1e-4);
    EXPECT_NEAR(back.y, 0, 1e-4);
}

// A turned node's boxes are upright and hold all four corners, in the
// parent's space and in the world's.
TEST_F(NodeTree, BoundingBoxesOfATurnedNodeHoldItsCorners)
{
    Node* node = centredChild(nodeOnStage());
    node->setScale(2);
    node->setRotation(90);
    // Scaled to 80 × 40 and turned, the node takes 40 × 80 around its centre. In the parent that
    // starts at (100 − 20, 200 − 40) = (80, 160), and in the world 100 lower.
    const struct {
        const char* space;
        Rect box, want;
    } cases[] = {{"parent", node->getBoundingBox(), Rect(80, 160, 40, 80)},
                 {"world", node->getWorldBoundingBox(), Rect(80, 60, 40, 80)}};
    for (const auto& c : cases) {
        // Adds the space's name to failures, which would otherwise look alike for both cases.
        SCOPED_TRACE(c.space);
        EXPECT_NEAR(c.box.origin.x, c.want.origin.x, 1e-3);
        EXPECT_NEAR(c.box.origin.y, c.want.origin.y, 1e-3);
        EXPECT_NEAR(c.box.size.width, c.want.size.width, 1e-3);
        EXPECT_NEAR(c.box.size.height, c.want.size.height, 1e-3);
    }
}

TEST_F(NodeTree, AutoreleasedNodesLiveUntilTheTickEndsUnlessKept)
{
    // Reports its life through a flag that the test owns, so the test can ask about a node that
    // may be gone. The flag must outlive the node, because the destructor writes to it.
    struct Probe : Node {
        explicit Probe(bool* alive) : alive_(alive) { *alive_ = true; }
        ~Probe() override { *alive_ = false; }
        bool* alive_;
    };
    bool loose = false, kept = false;
    // Nobody keeps this node, so only its pending release holds it until the tick ends.
    createNode<Probe>(&loose);
    scene->addChild(createNode<Probe>(&kept));
    EXPECT_TRUE(loose);
    tick(0.01);
    EXPECT_FALSE(loose);
    EXPECT_TRUE(kept);
    // The scene was the last owner, so the node dies here without waiting for a tick.
    scene->removeAllChildren();
    EXPECT_FALSE(kept);
}

TEST_F(NodeTree, CountedListHoldsAReferencePerEntry)
{
    Node* node = Node::create();
    CountedList<Node> list;
    list.pushBack(node);
    list.pushBack(node);
    // One reference from creation and one for each of the two entries, though both are the same
    // node.
    EXPECT_EQ(node->referenceCount(), 3);
    // Replacing an entry by the same node must leave the count as it was.
    list.set(0, node);
    EXPECT_EQ(node->referenceCount(), 3);
    list.erase(0);
    EXPECT_EQ(node->referenceCount(), 2);
    list.clear();
    EXPECT_EQ(node->referenceCount(), 1);
}
