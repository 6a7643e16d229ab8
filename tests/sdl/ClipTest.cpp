// Alpha-threshold clipping drawn offscreen by each backend: the spotlight
// (inverted) shows its content everywhere but where the stencil is; a plain
// clip only there; stencil pixels at or under the threshold mark nothing.
#include "SdlFixture.h"

#include <ostream>

#include "engine/ClippingNode.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

namespace sdltest {
namespace {

struct ClipCase {
    const char* name;
    bool inverted;
    std::uint8_t stencilAlpha;   // of the stencil's picture
    std::uint8_t stencilOpacity; // of the stencil node, which does not count
    Rgba atStencil; // the centre, under the 40 × 40 stencil
    Rgba outside;
};

// Blue ground, red content over the whole area, the stencil in the middle.
const ClipCase clipCases[] = {
    {"spotlightHole", true, 255, 255, blue, red},
    // The tutorial's hole is a transparent node: its picture still cuts.
    {"spotlightHoleOfATransparentNode", true, 255, 0, blue, red},
    {"spotlightFaintStencilMarksNothing", true, 10, 255, red, red},
    {"plainShowsOnlyUnderTheStencil", false, 255, 255, red, blue},
    {"plainFaintStencilShowsNothing", false, 10, 255, blue, blue},
    // A stencil whose picture has no opaque pixel at all.
    {"spotlightUnseenStencil", true, 0, 255, red, red},
    {"plainUnseenStencil", false, 0, 255, blue, blue},
};

// Test names carry the case's name; so does GoogleTest's printout.
void PrintTo(const ClipCase& c, std::ostream* out) { *out << c.name; }

using ClipTest = CaseOnEachBackend<ClipCase>;

TEST_P(ClipTest, ContentShowsByTheStencilsAlpha)
{
    const ClipCase& c = testCase();
    writeImage("stencil.png", 40, 40, {255, 255, 255, c.stencilAlpha});
    root->addChild(engine::ColorLayer::create({0, 0, 255}, 255, kDesign));
    engine::Sprite* stencil = engine::Sprite::createFromFile("stencil.png");
    stencil->setPosition(100, 100);
    // 10 / 255 lies under the threshold of 0.05 (12.75 / 255).
    stencil->setOpacity(c.stencilOpacity);
    engine::ClippingNode* clip = engine::ClippingNode::create(stencil);
    clip->setAlphaThreshold(0.05f);
    clip->setInverted(c.inverted);
    clip->addChild(engine::ColorLayer::create({255, 0, 0}, 255, kDesign));
    root->addChild(clip);
    draw();
    expectPixel(100, 100, c.atStencil, 3, "under the stencil");
    expectPixel(20, 20, c.outside, 3, "outside the stencil");
    expectPixel(125, 100, c.outside, 3, "just outside the stencil");
}

INSTANTIATE_TEST_SUITE_P(Clipping, ClipTest, testing::Combine(eachBackend, testing::ValuesIn(clipCases)),
                         caseName<ClipCase>);

using ClipsOnEachBackend = OnEachBackend;

TEST_P(ClipsOnEachBackend, SoftStencilCutsAtTheThreshold)
{
    // Left half nearly transparent (alpha 8 ≤ 12.75), right half alpha 64.
    writeQuadrants("soft.png", 40, 40, {255, 255, 255, 8}, {255, 255, 255, 64}, {255, 255, 255, 8},
                   {255, 255, 255, 64});
    engine::Sprite* stencil = engine::Sprite::createFromFile("soft.png");
    stencil->setPosition(100, 100);
    engine::ClippingNode* clip = engine::ClippingNode::create(stencil);
    clip->setAlphaThreshold(0.05f);
    clip->setInverted(true);
    clip->addChild(engine::ColorLayer::create({255, 0, 0}, 255, kDesign));
    root->addChild(clip);
    draw();
    expectPixel(90, 100, red, 3, "faint half");
    expectPixel(110, 100, black, 3, "the hole shows the black below");
}

TEST_P(ClipsOnEachBackend, HalfTransparentContentKeepsItsColourThroughTheClip)
{
    writeImage("stencil.png", 40, 40, white);
    root->addChild(engine::ColorLayer::create({255, 255, 255}, 255, kDesign));
    engine::Sprite* stencil = engine::Sprite::createFromFile("stencil.png");
    stencil->setPosition(100, 100);
    engine::ClippingNode* clip = engine::ClippingNode::create(stencil);
    clip->setAlphaThreshold(0.05f);
    clip->setInverted(true);
    clip->addChild(engine::ColorLayer::create({0, 0, 0}, 128, kDesign)); // the tutorial's dimming mask
    root->addChild(clip);
    draw();
    expectPixel(20, 20, {127, 127, 127, 255}, 3, "dimmed");
    expectPixel(100, 100, white, 3, "the spotlight");
}

TEST_P(ClipsOnEachBackend, NestedClipsCombine)
{
    writeImage("big.png", 100, 100, white);
    writeImage("small.png", 20, 20, white);
    engine::Sprite* outerStencil = engine::Sprite::createFromFile("big.png");
    outerStencil->setPosition(100, 100);
    engine::ClippingNode* outer = engine::ClippingNode::create(outerStencil);
    outer->setAlphaThreshold(0.05f);
    engine::Sprite* innerStencil = engine::Sprite::createFromFile("small.png");
    innerStencil->setPosition(100, 100);
    engine::ClippingNode* inner = engine::ClippingNode::create(innerStencil);
    inner->setAlphaThreshold(0.05f);
    inner->setInverted(true);
    inner->addChild(engine::ColorLayer::create({0, 255, 0}, 255, kDesign));
    outer->addChild(inner);
    root->addChild(outer);
    draw();
    expectPixel(100, 100, black, 3, "inner hole");
    expectPixel(70, 100, green, 3, "inside the outer clip, outside the hole");
    expectPixel(20, 20, black, 3, "outside the outer clip");
    // The layers are reused from frame to frame.
    draw();
    expectPixel(70, 100, green, 3, "second frame");
}

INSTANTIATE_TEST_SUITE_P(Clipping, ClipsOnEachBackend, eachBackend, backendName);

} // namespace
} // namespace sdltest
