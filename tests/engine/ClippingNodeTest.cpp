// Clipping nodes: the clip calls bracket the stencil and then the content,
// the stencil follows the node's transform and its life on stage, and a
// missing or hidden stencil marks nothing.
#include "RecordingRenderer.h"
#include "support/VisualFixture.h"

#include "engine/Actions.h"
#include "engine/ClippingNode.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"

namespace {

using engine::ClippingNode;
using engine::Node;
using engine::Sprite;
using engine::Vec2;
using enginetest::RecordingRenderer;
using Sequence = std::vector<std::string>;

// Draws clipping nodes into a recording renderer and compares the order of the calls. The draw
// helper visits one node from an identity transform at full opacity and returns the calls as short
// names, so drawing needs no stage. The tests about entering, leaving and replacing a stencil run
// a real scene instead, because running state and actions depend on it. The sprites share one
// small image and differ only in frame name, which is how a sequence tells them apart.
class ClippingNodeTest : public enginetest::VisualTest {
protected:
    void SetUp() override
    {
        VisualTest::SetUp();
        writePng("art.png", 20, 10);
        engine::Texture* art = engine::TextureCache::instance().get("art.png");
        for (const char* name : {"hole.png", "mask.png", "back.png", "other.png"})
            engine::FrameCache::instance().addFrame(engine::SpriteFrame::createFromTexture(art, name), name);
    }

    Sequence draw(Node* node)
    {
        // Calls from an earlier draw would otherwise stay at the front of the sequence.
        renderer.calls.clear();
        node->visit(renderer, engine::Transform2{}, 255);
        return renderer.sequence();
    }

    RecordingRenderer renderer;
};

TEST_F(ClippingNodeTest, DrawsTheStencilThenItsContentBetweenTheClipCalls)
{
    Sprite* hole = Sprite::createWithFrameName("hole.png");
    hole->setPosition(10, 0);
    ClippingNode* clipper = ClippingNode::create(hole);
    clipper->setInverted(true);
    clipper->setAlphaThreshold(0.05f);
    // The stencil is placed in the clipper's space: its centre lands at (110, 200), and taking off
    // half of 20 × 10 puts its corner at (100, 195), as checked below.
    clipper->setPosition(100, 200);
    clipper->addChild(Sprite::createWithFrameName("mask.png"), 0, 5032);
    // Added second but with order -1, so it is drawn before the mask at 0: children keep their z
    // order inside the clip.
    clipper->addChild(Sprite::createWithFrameName("back.png"), -1);

    ASSERT_EQ(draw(clipper),
              (Sequence{"begin", "frame hole.png", "content", "frame back.png", "frame mask.png", "end"}));
    EXPECT_FLOAT_EQ(renderer.calls[0].alphaThreshold, 0.05f);
    EXPECT_TRUE(renderer.calls[0].inverted);
    // The 20 × 10 hole, centred at (10, 0) inside the clipper at (100, 200).
    EXPECT_EQ(renderer.calls[1].toWorld.apply(Vec2()), Vec2(100, 195));
    // The stencil is held apart from the children: it is not counted and has no parent, so code
    // that walks the children will not meet it.
    EXPECT_EQ(clipper->getChildrenCount(), 2u);
    EXPECT_EQ(hole->getParent(), nullptr);
}

// One combination of an absent or hidden stencil with the inverted flag. The expected calls hold
// no begin, content or end: the content is either drawn plainly or left out.
struct NoStencilCase {
    // Also used as the test's name suffix, so it must be unique and hold only letters, digits and
    // underscores.
    const char* label;
    bool hasStencil;
    bool inverted;
    Sequence expected;
};

class ClippingWithoutStencilTest : public ClippingNodeTest, public testing::WithParamInterface<NoStencilCase> {};

TEST_P(ClippingWithoutStencilTest, MarksNothing)
{
    ClippingNode* clipper = ClippingNode::create();
    if (GetParam().hasStencil) {
        Sprite* hidden = Sprite::createWithFrameName("hole.png");
        hidden->setVisible(false);
        clipper->setStencil(hidden);
    }
    clipper->setInverted(GetParam().inverted);
    clipper->addChild(Sprite::createWithFrameName("mask.png"));

    EXPECT_EQ(draw(clipper), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Stencils, ClippingWithoutStencilTest,
    testing::Values(NoStencilCase{"none_shows_nothing", false, false, {}},
                    NoStencilCase{"none_inverted_shows_all", false, true, {"frame mask.png"}},
                    NoStencilCase{"hidden_shows_nothing", true, false, {}},
                    NoStencilCase{"hidden_inverted_shows_all", true, true, {"frame mask.png"}}),
    [](const testing::TestParamInfo<NoStencilCase>& info) { return std::string(info.param.label); });

TEST_F(ClippingNodeTest, AHiddenClippingNodeDrawsNothingAtAll)
{
    ClippingNode* clipper = ClippingNode::create(Sprite::createWithFrameName("hole.png"));
    clipper->addChild(Sprite::createWithFrameName("mask.png"));
    clipper->setVisible(false);

    // Hiding the clipper differs from hiding its stencil: even the clip calls are left out.
    EXPECT_EQ(draw(clipper), Sequence{});
}

TEST_F(ClippingNodeTest, TheStencilEntersLeavesAndIsCleanedUpWithTheNode)
{
    engine::Scene* scene = engine::Scene::create();
    engine::Stage::instance().runWithScene(scene);
    Sprite* hole = Sprite::createWithFrameName("hole.png");
    ClippingNode* clipper = ClippingNode::create(hole);

    scene->addChild(clipper);
    // The scene is already running, so adding the clipper starts the stencil as well, though it is
    // not a child.
    EXPECT_TRUE(hole->isRunning());
    // The delay only gives the stencil a pending action whose removal can be seen; no time passes
    // in this test.
    hole->runAction(engine::act::delay(5));
    ASSERT_EQ(hole->getNumberOfRunningActions(), 1u);

    // Removing the clipper may drop the last reference to it and so to its stencil; this one keeps
    // the sprite alive for the checks.
    hole->retain();
    clipper->removeFromParent();
    EXPECT_FALSE(hole->isRunning());
    EXPECT_EQ(hole->getNumberOfRunningActions(), 0u);
    hole->release();
}

TEST_F(ClippingNodeTest, ReplacingTheStencilOnStageSwapsWhichOneRuns)
{
    engine::Scene* scene = engine::Scene::create();
    engine::Stage::instance().runWithScene(scene);
    Sprite* first = Sprite::createWithFrameName("hole.png");
    Sprite* second = Sprite::createWithFrameName("other.png");
    ClippingNode* clipper = ClippingNode::create(first);
    scene->addChild(clipper);
    first->retain();
    first->runAction(engine::act::delay(5));

    clipper->setStencil(second);
    engine::PendingReleases::drain();

    EXPECT_FALSE(first->isRunning());
    EXPECT_EQ(first->getNumberOfRunningActions(), 0u);
    // After the drain only the test's own reference is left, so the clipper has let go of the old
    // stencil.
    EXPECT_EQ(first->referenceCount(), 1);
    EXPECT_TRUE(second->isRunning());
    EXPECT_EQ(clipper->getStencil(), second);
    // The clipper has no children, so nothing comes between content and end.
    EXPECT_EQ(draw(clipper), (Sequence{"begin", "frame other.png", "content", "end"}));
    first->release();
}

} // namespace
