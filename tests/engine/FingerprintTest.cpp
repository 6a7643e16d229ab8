// The drawing fingerprint a window uses to skip unchanged frames: every
// change a player could see changes it, and nothing else does (a move under
// a device pixel, anything about a hidden or transparent node, about what
// an opaque screen covers, about a clip that shows nothing).
#include "StageFixture.h"

#include "engine/ClippingNode.h"
#include "engine/Fingerprint.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture.h"

#include <functional>

namespace {

// Each table entry is one change to a small scene, made between two fingerprints that are then
// compared. The scene holds a box, a label above it and a hidden layer on top, and is rebuilt for
// each entry, so no change leaks into the next. Entries that cover the box, or draw nothing
// themselves, make a second comparison inside their own change: the outer one sees the cover or
// fade appear, the inner one sees whether a later move still counts.
class FingerprintTest : public StageTest {
public:
    void SetUp() override
    {
        StageTest::SetUp();
        box = engine::ColorLayer::create({200, 40, 40}, 255, {50, 30});
        box->setPosition(100, 100);
        scene->addChild(box, 1);
        text = engine::Label::createWithSystemFont("FLOOR", "Helvetica", 18);
        text->setPosition(300, 500);
        scene->addChild(text, 2);
        hidden = engine::ColorLayer::create({0, 0, 0}, 255, {10, 10});
        hidden->setVisible(false);
        scene->addChild(hidden, 3);
    }
    void TearDown() override { StageTest::TearDown(); }
    // Two device pixels per design unit.
    std::uint64_t now() const { return engine::drawingFingerprint(scene, 2); }

    void add(engine::Node* node, int z) { scene->addChild(node, z); }
    // Over the whole design area, above the box and the text.
    void addScreen(std::uint8_t opacity) { add(engine::ColorLayer::create({0, 0, 0}, opacity, kDesign), 10); }
    // A picture over the whole design area whose image a renderer has (or
    // has not) found opaque.
    void addPicture(bool knownOpaque)
    {
        // The new texture starts with a reference owned by this function. It is given up only
        // after the frame has been made, because the frame then keeps the texture alive.
        auto* texture = new engine::Texture("screen.png", kDesign, false);
        texture->noteOpaque(knownOpaque);
        engine::SpriteFrame* frame = engine::SpriteFrame::createFromTexture(texture, "screen.png");
        texture->release();
        engine::Sprite* picture = engine::Sprite::createWithFrame(frame);
        // With the anchor in the corner and the position left alone, the picture spans the whole
        // design area. Any other anchor would shift it and leave a strip where the box might show.
        picture->setAnchorPoint({0, 0});
        add(picture, 10);
    }
    // Expects a move of the box not to show, or to.
    void expectBoxMove(bool shows)
    {
        // Taken after the caller has added its cover, so the comparison sees the move alone and
        // not the cover's arrival.
        const std::uint64_t before = now();
        // The box is 50 × 30, so going from (100, 100) to (200, 200) leaves no overlap between the
        // old and new places, and both lie inside the design area.
        box->setPosition(200, 200);
        EXPECT_EQ(now() != before, shows) << "the box moved";
    }

    static constexpr engine::Size kDesign{640, 1136};
    engine::ColorLayer* box = nullptr;
    engine::Label* text = nullptr;
    engine::ColorLayer* hidden = nullptr;
};

TEST_F(FingerprintTest, ChangesWithWhatShowsAndOnlyWithThat)
{
    struct Case {
        const char* change;
        std::function<void(FingerprintTest&)> apply;
        // The expected result of everything apply does, compared with the untouched scene, not of
        // its last step alone.
        bool shows;
    };
    // At two device pixels per unit, x = 100.5 lands on pixel 201 instead of 200 and counts, while
    // 100.05 gives 200.1, still pixel 200. The order entry lifts the box from 1 to 5, past the
    // label at 2.
    const Case cases[] = {
        {"a move of one device pixel", [](FingerprintTest& t) { t.box->setPosition(100.5f, 100); }, true},
        {"a move of a tenth of a pixel", [](FingerprintTest& t) { t.box->setPosition(100.05f, 100); }, false},
        {"opacity", [](FingerprintTest& t) { t.box->setOpacity(200); }, true},
        {"colour", [](FingerprintTest& t) { t.box->setColor({40, 200, 40}); }, true},
        {"size", [](FingerprintTest& t) { t.box->setContentSize({60, 30}); }, true},
        {"text", [](FingerprintTest& t) { t.text->setString("FLOOR:"); }, true},
        {"order", [](FingerprintTest& t) { t.box->setLocalZOrder(5); }, true},
        {"rotation", [](FingerprintTest& t) { t.text->setRotation(10); }, true},
        {"hidden node moved", [](FingerprintTest& t) { t.hidden->setPosition(300, 300); }, false},
        {"hidden node shown", [](FingerprintTest& t) { t.hidden->setVisible(true); }, true},
        {"faded out, then moved",
         [](FingerprintTest& t) {
             // Fading the label is itself a visible change, which is why the entry expects true.
             // The move is measured from the faded state.
             t.text->setOpacity(0);
             const std::uint64_t faded = t.now();
             t.text->setPosition(10, 10);
             EXPECT_EQ(t.now(), faded) << "a transparent node draws nothing";
         },
         true},
        {"an opaque screen over all, then a move under it",
         [](FingerprintTest& t) {
             t.addScreen(255);
             t.expectBoxMove(false);
         },
         true},
        {"a see-through screen over all, then a move under it",
         [](FingerprintTest& t) {
             // One step below full opacity is already see-through, so the box beneath must go on
             // counting.
             t.addScreen(254);
             t.expectBoxMove(true);
         },
         true},
        {"an opaque picture over all, then a move under it",
         [](FingerprintTest& t) {
             t.addPicture(true);
             t.expectBoxMove(false);
         },
         true},
        {"a picture not known to be opaque, then a move under it",
         [](FingerprintTest& t) {
             t.addPicture(false);
             t.expectBoxMove(true);
         },
         true},
        {"a clip whose content is transparent, its stencil moved",
         [](FingerprintTest& t) {
             engine::ColorLayer* stencil = engine::ColorLayer::create({255, 255, 255}, 255, {40, 40});
             engine::ClippingNode* clip = engine::ClippingNode::create(stencil);
             // Inverted, the clip shows its content outside the 40 × 40 stencil, so only the
             // mask's zero opacity keeps it from drawing.
             clip->setInverted(true);
             engine::ColorLayer* mask = engine::ColorLayer::create({0, 0, 0}, 0, kDesign);
             clip->addChild(mask);
             t.add(clip, 5);
             const std::uint64_t faded = t.now();
             stencil->setPosition(300, 300);
             EXPECT_EQ(t.now(), faded) << "a clip that shows nothing counts for nothing";
             // The clip now draws, which gives the outer comparison the change it expects. Without
             // this line the clip would still count for nothing and the entry would fail.
             mask->setOpacity(128);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        // The framework has already run SetUp once, so each round first takes down the scene that
        // stands. The last scene is left for the framework's own TearDown.
        TearDown();
        SetUp();
        const std::uint64_t before = now();
        EXPECT_EQ(now(), before) << "the same scene, the same fingerprint";
        c.apply(*this);
        EXPECT_EQ(now() != before, c.shows);
    }
}

} // namespace
