// The GL ES renderer's batching: consecutive quads that share a texture and
// blend mode go out in one draw call; a change of picture, of blend mode or
// of clipping state starts the next call. Plain rectangles share one
// texture, so colour layers batch with each other.
#include "SdlFixture.h"

#include "engine/ClippingNode.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

#include <cstddef>
#include <functional>
#include <ostream>
#include <vector>

namespace sdltest {
namespace {

struct BatchCase {
    const char* name;
    // Adds the nodes to the root; "a.png" and "b.png" are written beforehand.
    std::function<void(engine::Node* root)> build;
    std::size_t quads;
    std::size_t drawCalls;
};

engine::Sprite* sprite(const char* file, engine::BlendMode blend = engine::BlendMode::Normal)
{
    engine::Sprite* s = engine::Sprite::createFromFile(file);
    s->setPosition(100, 100);
    s->setBlendMode(blend);
    return s;
}

const std::vector<BatchCase> batchCases{
    {"samePictureIsOneCall",
     [](engine::Node* root) {
         for (int i = 0; i < 6; ++i) root->addChild(sprite("a.png"));
     },
     6, 1},
    {"alternatingPicturesCallEach",
     [](engine::Node* root) {
         for (int i = 0; i < 6; ++i) root->addChild(sprite(i % 2 ? "b.png" : "a.png"));
     },
     6, 6},
    {"aBlendChangeStartsACall",
     [](engine::Node* root) {
         root->addChild(sprite("a.png"));
         root->addChild(sprite("a.png", engine::BlendMode::Additive));
         root->addChild(sprite("a.png", engine::BlendMode::Additive));
         root->addChild(sprite("a.png"));
     },
     4, 3},
    {"colourLayersShareACall",
     [](engine::Node* root) {
         for (int i = 0; i < 3; ++i) root->addChild(engine::ColorLayer::create({0, 0, 255}, 128, {50, 50}));
     },
     3, 1},
    {"transparentNodesDrawNothing",
     [](engine::Node* root) {
         engine::Sprite* hidden = sprite("a.png");
         hidden->setOpacity(0);
         root->addChild(hidden);
     },
     0, 0},
    // Before the clip, its stencil, its content, after it.
    {"aClipSeparatesItsStencilAndContent",
     [](engine::Node* root) {
         root->addChild(sprite("a.png"));
         engine::ClippingNode* clip = engine::ClippingNode::create(sprite("a.png"));
         clip->setAlphaThreshold(0.05f);
         clip->setInverted(true);
         clip->addChild(sprite("a.png"));
         clip->addChild(sprite("a.png"));
         root->addChild(clip);
         root->addChild(sprite("a.png"));
     },
     5, 4},
};

void PrintTo(const BatchCase& c, std::ostream* out) { *out << c.name; }

class GlesBatchingTest : public CanvasTest, public testing::WithParamInterface<BatchCase> {
protected:
    Backend backend() const override { return Backend::Gles; }
};

TEST_P(GlesBatchingTest, QuadsSharingATextureAndBlendGoOutTogether)
{
    writeImage("a.png", 20, 20, red);
    writeImage("b.png", 20, 20, blue);
    GetParam().build(root);
    draw();
    const engine::gles::GlesRenderer::FrameStats stats = gl->renderer().lastFrame();
    EXPECT_EQ(stats.quads, GetParam().quads);
    EXPECT_EQ(stats.drawCalls, GetParam().drawCalls);
}

INSTANTIATE_TEST_SUITE_P(Batching, GlesBatchingTest, testing::ValuesIn(batchCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace sdltest
