// The sliding layer on a headless 640 × 1136 stage, one tick per displayed
// frame: dragging, the glide after release, the ease back at the ends, the
// stacking of children, and the touches it takes or leaves. Touches go
// through the real dispatcher in view coordinates (y down).
#include "widgets/SlidingLayer.h"

#include "engine/Headless.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Stage.h"
#include "engine/TouchDispatcher.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

using engine::Stage;
using engine::Vec2;

constexpr float stageWidth = 640;
constexpr float stageHeight = 1136;
// The glide and ease tests count in these frames, so 60 ticks stand for one second on the stage.
constexpr double frameTime = 1.0 / 60;
const engine::Rect wholeWindow(0, 0, stageWidth, stageHeight);

// World y grows up and view y grows down, so the flip is about the stage height: world (320, 500)
// is touched at view (320, 636). x is unchanged.
Vec2 toView(Vec2 world) { return {world.x, stageHeight - world.y}; }

// Edges of the content in the parent's (world) space.
float topOf(const engine::Node* n) { return n->getPositionY() + n->getContentSize().height; }
// The four edge helpers take the position as the lower left corner of the content. That fits the
// sliding layer; a child anchored at its middle would give wrong edges.
float bottomOf(const engine::Node* n) { return n->getPositionY(); }
float leftOf(const engine::Node* n) { return n->getPositionX(); }
float rightOf(const engine::Node* n) { return n->getPositionX() + n->getContentSize().width; }

// Each test gets its own headless stage with an empty running scene, adds layers to it and moves
// them with touches and ticks alone.
class SlidingLayerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Muted for the length of one test; TearDown switches the log back on so that the setting
        // does not reach other tests.
        engine::logcapture::setMuted(true);
        engine::headless::install({stageWidth, stageHeight});
        Stage::instance().runWithScene(engine::Scene::create());
        scene = Stage::instance().getRunningScene();
    }
    void TearDown() override
    {
        Stage::instance().reset();
        engine::logcapture::setMuted(false);
    }

    // Returns a layer already on the running scene, because it takes touches only while on stage.
    // Tests that loop over cases remove it again, so the next drag meets one list.
    SlidingLayer* layer(SlidingLayer::SlideDirection direction, engine::Size content,
                        engine::Rect window = wholeWindow)
    {
        SlidingLayer* made =
            SlidingLayer::create(direction, content.width, content.height, window, 0, 0, 0, 150);
        scene->addChild(made);
        return made;
    }

    // A finger put down at `from` that moves by `step` once per frame for
    // `frames` frames, then lifts.
    static void drag(Vec2 from, Vec2 step, int frames)
    {
        // Each move is followed by a tick, but the lift comes straight after the last one. A
        // caller therefore reads the position before any glide or ease frame has run, and the last
        // frame's move is still the one that sets the release speed.
        engine::TouchDispatcher& touches = Stage::instance().touches();
        touches.touchBegan(1, toView(from));
        Vec2 at = from;
        for (int i = 0; i < frames; ++i) {
            at += step;
            touches.touchMoved(1, toView(at));
            tick();
        }
        touches.touchEnded(1, toView(at));
    }
    static void tick(int frames = 1)
    {
        for (int i = 0; i < frames; ++i) Stage::instance().tick(frameTime);
    }

    engine::Scene* scene = nullptr;
};

} // namespace

// The expected speed is computed beside the layer and compared frame by frame, so a wrong decay
// shows at the frame where it starts and not just in the final position.
TEST_F(SlidingLayerTest, ReleasedContentGlidesAtReleaseSpeedLosingFourPercentPerFrame)
{
    struct Case {
        const char* what;
        SlidingLayer::SlideDirection direction;
        engine::Size content;
        Vec2 step; // of the finger, per frame
        int frames;
    };
    // Each list has room to glide without reaching an end.
    const Case cases[] = {
        {"vertical, pushed up", SlidingLayer::vertical, {640, 3000}, {0, 20}, 5},
        {"horizontal, pushed left", SlidingLayer::horizontal, {3000, 1136}, {-20, 0}, 5},
        // The speed is measured from where this drag began, not from the
        // origin the fresh layer remembered.
        {"vertical, one-frame flick", SlidingLayer::vertical, {640, 3000}, {0, 30}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SlidingLayer* list = layer(c.direction, c.content);
        const bool vertical = c.direction == SlidingLayer::vertical;
        const auto axis = [&] { return vertical ? list->getPositionY() : list->getPositionX(); };
        const float start = axis();
        const float fingerStep = vertical ? c.step.y : c.step.x;

        drag({320, 500}, c.step, c.frames);
        // Five frames of 20 units must give exactly 100, with no glide mixed in while the finger
        // is down.
        EXPECT_FLOAT_EQ(axis() - start, fingerStep * static_cast<float>(c.frames)) << "only the finger moves it";

        // The release speed is half the last frame's move.
        float speed = fingerStep / 2;
        // A step of 20 gives 10 at release, then moves of 9.6, 9.216 and so on. The check comes
        // before the decay, so the last frame compared is the first one below 0.1: frame 113, at
        // about 0.099.
        for (int n = 1; std::fabs(speed) >= 0.1f; ++n) {
            speed *= 0.96f;
            const float before = axis();
            tick();
            // The tolerance leaves room for float rounding: at positions near 1864 neighbouring
            // floats lie about 0.0001 apart.
            ASSERT_NEAR(axis() - before, speed, 2e-3) << "frame " << n;
        }
        const float rest = axis();
        tick(30);
        EXPECT_FLOAT_EQ(axis(), rest) << "too slow to show: at rest";
        list->removeFromParent();
    }
}

// A release past an end must ease back and not glide, although the finger was still moving when it
// lifted.
TEST_F(SlidingLayerTest, AnEndPulledPastTheWindowEasesBackToItsEdge)
{
    struct Case {
        const char* what;
        SlidingLayer::SlideDirection direction;
        engine::Size content;
        Vec2 step;
        int frames;
        std::function<float(const engine::Node*)> edge;
        float target;
    };
    // The long pushes must use up the hidden length first: 10 × 200 = 2000 passes the 3000 − 1136
    // = 1864 of the tall list by 136, and 10 × 250 = 2500 passes the 3000 − 640 = 2360 of the wide
    // one by 140. A list shorter than the window returns to the top from both sides.
    const Case cases[] = {
        {"tall list pulled down: top back up", SlidingLayer::vertical, {640, 3000}, {0, -20}, 6, topOf, stageHeight},
        {"tall list pushed past its bottom: down", SlidingLayer::vertical, {640, 3000}, {0, 200}, 10, bottomOf, 0},
        {"short list pulled down: top back up", SlidingLayer::vertical, {640, 500}, {0, -20}, 5, topOf, stageHeight},
        {"short list pushed up: top back down", SlidingLayer::vertical, {640, 500}, {0, 20}, 5, topOf, stageHeight},
        {"wide list pulled right: left back", SlidingLayer::horizontal, {3000, 1136}, {20, 0}, 6, leftOf, 0},
        {"wide list pushed past its right end", SlidingLayer::horizontal, {3000, 1136}, {-250, 0}, 10, rightOf,
         stageWidth},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SlidingLayer* list = layer(c.direction, c.content);
        drag({320, 568}, c.step, c.frames);
        // The sign tells the side: a top pulled down by 120 gives +120, a bottom pushed up by 136
        // gives −136. Zero would mean the drag never passed the end, and the checks below would
        // prove nothing.
        const float pulled = c.target - c.edge(list);
        ASSERT_NE(pulled, 0);

        // The first frame after release covers a twelfth of the distance,
        // and the end never overshoots its edge.
        tick();
        // A pull of 120 must leave 110 after this frame. Any leftover release speed would show
        // here as a different distance.
        EXPECT_NEAR(c.target - c.edge(list), pulled * 11 / 12, 1e-3);
        float distance = std::fabs(c.target - c.edge(list));
        for (int frame = 0; frame < 300; ++frame) {
            tick();
            const float now = c.target - c.edge(list);
            // Equal distances are allowed, since the list may have come to rest. A sign opposite
            // to the first pull means the edge was crossed.
            ASSERT_LE(std::fabs(now), distance) << "frame " << frame;
            ASSERT_FALSE(now != 0 && (now > 0) != (pulled > 0)) << "overshot at frame " << frame;
            distance = std::fabs(now);
        }
        EXPECT_LT(distance, 0.5f);
        list->removeFromParent();
    }
}

TEST_F(SlidingLayerTest, OnlyTouchesStartingInsideTheWindowDragIt)
{
    struct Case {
        Vec2 start;
        bool moves;
    };
    // The window is the lower 600 units of the stage; its edge counts.
    const Case cases[] = {{{320, 300}, true}, {{320, 600}, true}, {{320, 601}, false}, {{641, 300}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "touch at " << c.start.x << ", " << c.start.y);
        SlidingLayer* list = layer(SlidingLayer::vertical, {640, 3000}, engine::Rect(0, 0, 640, 600));
        const float start = list->getPositionY();
        engine::TouchDispatcher& touches = Stage::instance().touches();
        touches.touchBegan(1, toView(c.start));
        touches.touchMoved(1, toView(c.start + Vec2(0, 40)));
        // Read without a tick in between: the list follows the finger inside the touch call
        // itself, not in the next frame.
        EXPECT_EQ(list->getPositionY() != start, c.moves);
        // Lifted even when the list ignored the touch, so finger 1 is free again for the next
        // case.
        touches.touchEnded(1, toView(c.start + Vec2(0, 40)));
        list->removeFromParent();
    }
}

TEST_F(SlidingLayerTest, ACancelledDragHangsUntilALaterTouchEnds)
{
    SlidingLayer* list = layer(SlidingLayer::vertical, {640, 3000});
    engine::TouchDispatcher& touches = Stage::instance().touches();
    touches.touchBegan(1, toView({320, 568}));
    touches.touchMoved(1, toView({320, 448}));
    tick();
    // A cancel is not a release: the list keeps its dragging state, and with it stays 120 units
    // below its edge.
    touches.touchCancelled(1, toView({320, 448}));
    const float pulledTop = topOf(list);
    ASSERT_FLOAT_EQ(pulledTop, stageHeight - 120);

    tick(60);
    EXPECT_FLOAT_EQ(topOf(list), pulledTop) << "still dragging: neither glide nor ease";

    // A different finger, put down elsewhere, is enough to end the hanging drag. It lifts where it
    // landed and so adds no movement; the way back to the top is the ease alone.
    touches.touchBegan(2, toView({100, 100}));
    touches.touchEnded(2, toView({100, 100}));
    tick(300);
    EXPECT_NEAR(topOf(list), stageHeight, 0.5f);
}

TEST_F(SlidingLayerTest, ChildrenStackFromTheTopAndGrowTheContent)
{
    // padV = 1136 × 0.025 = 28.4, padH = 640 × 0.04 = 25.6.
    const float padV = 28.4f;
    // A height of 1 is less than any child needs, so each of the three additions grows the
    // content.
    SlidingLayer* list = layer(SlidingLayer::vertical, {640, 1});
    const auto child = [](float height) {
        engine::Node* node = engine::Node::create();
        node->setContentSize({200, height});
        return node;
    };
    engine::Node* first = child(100);
    engine::Node* second = child(50);
    engine::Node* third = child(30);
    list->addChildWithSize(first, {640, 100}, SlidingLayer::alignCentre);
    list->addChildWithSize(second, {640, 50}, SlidingLayer::alignLeft);
    list->addChildWithSize(third, {640, 30}, SlidingLayer::alignRight);

    // The children follow each other without gaps, with one padding above and one below: 2 × 28.4
    // + 100 + 50 + 30 = 236.8.
    const float height = 2 * padV + 180;
    EXPECT_NEAR(list->getContentSize().height, height, 1e-3);
    EXPECT_FLOAT_EQ(topOf(list), stageHeight) << "shown from its top";
    struct Expected {
        engine::Node* node;
        int tag;
        float x;
        Vec2 anchor;
        float fromTop;
    };
    // The tag is the order of adding. The anchor follows the alignment, so a left child starts at
    // 25.6 and a right one ends at 614.4, while y is the middle of the child's slot: 78.4, 153.4
    // and 193.4 from the top.
    const Expected expected[] = {
        {first, 0, 320, {0.5f, 0.5f}, padV + 50},
        {second, 1, 25.6f, {0, 0.5f}, padV + 100 + 25},
        {third, 2, 640 - 25.6f, {1, 0.5f}, padV + 150 + 15},
    };
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.tag);
        EXPECT_EQ(e.node->getParent(), list);
        EXPECT_EQ(e.node->getTag(), e.tag);
        EXPECT_NEAR(e.node->getPositionX(), e.x, 1e-3);
        EXPECT_EQ(e.node->getAnchorPoint(), e.anchor);
        // Positions count from the bottom, so they change whenever the content grows. Only the
        // distance from the top stays fixed, and that is what is compared.
        EXPECT_NEAR(height - e.node->getPositionY(), e.fromTop, 1e-3) << "earlier ones moved up with the growth";
    }

    // Content tall enough already is not grown.
    SlidingLayer* roomy = layer(SlidingLayer::vertical, {640, 1000});
    engine::Node* only = child(100);
    roomy->addChildWithSize(only, {640, 100}, SlidingLayer::alignBottom);
    EXPECT_FLOAT_EQ(roomy->getContentSize().height, 1000);
    // Bottom alignment changes the anchor but not the position, which is still the middle of the
    // slot: 1000 − 28.4 − 50 = 921.6.
    EXPECT_NEAR(only->getPositionY(), 1000 - padV - 50, 1e-3);
    EXPECT_EQ(only->getAnchorPoint(), Vec2(0.5f, 0));
}

TEST_F(SlidingLayerTest, ListensOnlyWhileOnStage)
{
    engine::TouchDispatcher& touches = Stage::instance().touches();
    // Compared as a difference, so listeners that were there before the layer do not matter.
    const std::size_t before = touches.listenerCount();
    SlidingLayer* list = layer(SlidingLayer::vertical, {640, 3000});
    EXPECT_EQ(touches.listenerCount(), before + 1);

    // Leaving the stage in the middle of a drag: the touch goes on without it.
    touches.touchBegan(1, toView({320, 568}));
    // Keeps the list alive after its parent lets go of it, since its position is read afterwards.
    // The release at the end gives this reference back.
    list->retain();
    list->removeFromParent();
    EXPECT_EQ(touches.listenerCount(), before);
    const float y = list->getPositionY();
    touches.touchMoved(1, toView({320, 400}));
    touches.touchEnded(1, toView({320, 400}));
    EXPECT_FLOAT_EQ(list->getPositionY(), y);
    list->release();
}
