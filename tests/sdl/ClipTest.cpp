// Alpha-threshold clipping drawn offscreen by each backend: the spotlight
// (inverted) shows its content everywhere but where the stencil is; a plain
// clip only there; stencil pixels at or under the threshold mark nothing; a
// clip that shows nothing is left out whole; a frame of another size clips
// as the design's does.
#include "SdlFixture.h"

#include <algorithm>
#include <ostream>
#include <string>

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

// A faded-out spotlight: a clip whose content draws nothing is left out
// whole, its stencil too; the same clip with its content in sight draws both.
TEST_P(ClipsOnEachBackend, AClipThatShowsNothingDrawsNotEvenItsStencil)
{
    writeImage("hole.png", 40, 40, white);
    root->addChild(engine::ColorLayer::create({0, 0, 255}, 255, kDesign));
    engine::Sprite* hole = engine::Sprite::createFromFile("hole.png");
    hole->setPosition(100, 100);
    engine::ClippingNode* clip = engine::ClippingNode::create(hole);
    clip->setAlphaThreshold(0.05f);
    clip->setInverted(true);
    engine::ColorLayer* mask = engine::ColorLayer::create({0, 0, 0}, 0, kDesign);
    clip->addChild(mask);
    root->addChild(clip);
    draw();
    EXPECT_EQ(quadsDrawn(), 1u) << "the ground only";
    expectPixel(100, 100, blue, 3, "under the hole");
    mask->setOpacity(255);
    draw();
    // SDL works a stencil's alpha out without drawing it; GL ES draws the
    // stencil, then the ground under the black mask shaded and again in the hole.
    EXPECT_EQ(quadsDrawn(), gl ? 3u : 2u) << "the ground, the stencil and the mask";
    expectPixel(100, 100, blue, 3, "in the hole");
    expectPixel(20, 20, black, 3, "under the mask");
}

// A frame of another size than the design's, larger, smaller or with
// borders, shows the design's picture scaled, clips and all.
TEST_P(ClipsOnEachBackend, AScaledFrameShowsTheDesignsPictureScaled)
{
    writeImage("red.png", 40, 40, red);
    writeImage("hole.png", 40, 40, white);
    root->addChild(engine::ColorLayer::create({0, 0, 255}, 255, kDesign));
    engine::Sprite* sprite = engine::Sprite::createFromFile("red.png");
    sprite->setPosition(60, 60);
    root->addChild(sprite);
    engine::Sprite* hole = engine::Sprite::createFromFile("hole.png");
    hole->setPosition(140, 140);
    engine::ClippingNode* clip = engine::ClippingNode::create(hole);
    clip->setAlphaThreshold(0.05f);
    clip->setInverted(true);
    clip->addChild(engine::ColorLayer::create({0, 0, 0}, 128, kDesign));
    root->addChild(clip);
    struct Frame {
        int width, height;
    };
    for (const Frame frame : {Frame{300, 300}, Frame{180, 180}, Frame{120, 120}, Frame{450, 300}}) {
        SCOPED_TRACE(std::to_string(frame.width) + " x " + std::to_string(frame.height));
        resize(frame.width, frame.height);
        draw();
        const float scale = static_cast<float>(std::min(frame.width, frame.height)) / kDesign.width;
        const float left = (static_cast<float>(frame.width) - kDesign.width * scale) / 2;
        const float top = (static_cast<float>(frame.height) - kDesign.height * scale) / 2;
        const auto at = [&](float x, float y, Rgba expected, const char* what) {
            expectPixel(static_cast<int>(left + x * scale), static_cast<int>(top + (kDesign.height - y) * scale), expected,
                        3, what);
        };
        at(60, 60, {127, 0, 0, 255}, "the sprite under the mask");
        at(20, 180, {0, 0, 127, 255}, "the ground under the mask");
        at(140, 140, blue, "the ground in the hole");
        if (left > 1) expectPixel(static_cast<int>(left / 2), frame.height / 2, black, 3, "the border");
    }
}

INSTANTIATE_TEST_SUITE_P(Clipping, ClipsOnEachBackend, eachBackend, backendName);

} // namespace
} // namespace sdltest
