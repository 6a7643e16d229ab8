// Sprites: the frame shown and its name, the content size that follows it,
// placeholders for missing art, and what a sprite asks the renderer to draw.
#include "RecordingRenderer.h"
#include "support/VisualFixture.h"

#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"

namespace {

using engine::FrameCache;
using engine::Rect;
using engine::Size;
using engine::Sprite;
using engine::SpriteFrame;
using engine::Vec2;
using enginetest::RecordingRenderer;

// Checks which picture a sprite shows, under which name and at what size, and then what it hands
// to the renderer. SetUp() runs the base fixture first, then puts a 64 × 64 sheet and two frames
// cut from it into the shared caches; other names are missing unless a test adds them. A sprite is
// seen in three states: with a frame, as a placeholder that keeps the asked name, or empty.
// Missing art is counted through the log, and drawing is checked by visiting nodes with a
// RecordingRenderer.
class SpriteTest : public enginetest::VisualTest {
protected:
    void SetUp() override
    {
        VisualTest::SetUp();
        // The file has to exist before get() asks for it: a name that fails to load stays cached
        // as a placeholder until the cache is cleared, and both frames would then rest on that.
        writePng("sheet.png", 64, 64);
        engine::Texture* sheet = engine::TextureCache::instance().get("sheet.png");
        // "a.png" is trimmed: 10 × 20 of a 12 × 22 picture.
        FrameCache::instance().addFrame(
            SpriteFrame::create(sheet, Rect(0, 0, 10, 20), false, Vec2(1, 1), Size(12, 22), "a.png"), "a.png");
        FrameCache::instance().addFrame(
            SpriteFrame::create(sheet, Rect(10, 0, 30, 30), false, Vec2(), Size(30, 30), "b.png"), "b.png");
    }
};

TEST_F(SpriteTest, ShowsAFrameAtItsOriginalSizeAnchoredInTheCentre)
{
    Sprite* sprite = Sprite::createWithFrameName("a.png");

    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getSpriteFrame(), FrameCache::instance().findFrame("a.png"));
    EXPECT_EQ(sprite->getFrameName(), "a.png");
    // The size is that of the untrimmed picture, not the 10 × 20 stored on the sheet, so layout by
    // content size does not depend on trimming.
    EXPECT_EQ(sprite->getContentSize(), Size(12, 22));
    EXPECT_EQ(sprite->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_FALSE(sprite->isPlaceholder());
}

TEST_F(SpriteTest, AMissingFrameGivesAPlaceholderThatKeepsTheAskedName)
{
    Sprite* first = Sprite::createWithFrameName("tileset1_up_5.png");
    Sprite* second = Sprite::createWithFrameName("tileset1_up_5.png");

    for (Sprite* sprite : {first, second}) {
        ASSERT_NE(sprite, nullptr);
        EXPECT_TRUE(sprite->isPlaceholder());
        EXPECT_EQ(sprite->getSpriteFrame(), nullptr);
        EXPECT_EQ(sprite->getFrameName(), "tileset1_up_5.png");
        EXPECT_EQ(sprite->getContentSize(), Size(40, 40));
    }
    // Two sprites asked for the name, yet it is logged once.
    EXPECT_EQ(logCount("tileset1_up_5.png"), 1);
}

TEST_F(SpriteTest, AnotherFrameBringsItsSizeAndAMissingOneAPlaceholderUnderItsName)
{
    Sprite* sprite = Sprite::createWithFrameName("a.png");

    sprite->setSpriteFrame("b.png");
    EXPECT_EQ(sprite->getFrameName(), "b.png");
    EXPECT_EQ(sprite->getContentSize(), Size(30, 30));

    // No frame at all keeps the picture.
    sprite->setSpriteFrame(static_cast<SpriteFrame*>(nullptr));
    EXPECT_EQ(sprite->getFrameName(), "b.png");
    EXPECT_FALSE(sprite->isPlaceholder());

    sprite->setSpriteFrame("nope.png");
    EXPECT_EQ(sprite->getFrameName(), "nope.png");
    EXPECT_EQ(sprite->getContentSize(), Size(40, 40));
    EXPECT_TRUE(sprite->isPlaceholder());
    EXPECT_EQ(logCount("nope.png"), 1);

    // The way back: a real frame clears the placeholder mark left by the failed lookup.
    sprite->setSpriteFrame("b.png");
    EXPECT_EQ(sprite->getFrameName(), "b.png");
    EXPECT_FALSE(sprite->isPlaceholder());
}

TEST_F(SpriteTest, APlaceholderTakesARealFrameWhenGivenOne)
{
    Sprite* sprite = Sprite::createWithFrameName("late.png");

    sprite->setSpriteFrame("a.png");

    EXPECT_FALSE(sprite->isPlaceholder());
    EXPECT_EQ(sprite->getFrameName(), "a.png");
    EXPECT_EQ(sprite->getContentSize(), Size(12, 22));
}

TEST_F(SpriteTest, FromAFileShowsTheWholeImageUnderTheFileName)
{
    writePng("logo.png", 9, 7);

    Sprite* sprite = Sprite::createFromFile("logo.png");

    ASSERT_NE(sprite->getSpriteFrame(), nullptr);
    EXPECT_EQ(sprite->getFrameName(), "logo.png");
    // The frame starts at the image's origin and covers all of it, so both the rect and the
    // content size come from the 9 × 7 written above.
    EXPECT_EQ(sprite->getSpriteFrame()->getRect(), Rect(0, 0, 9, 7));
    EXPECT_EQ(sprite->getContentSize(), Size(9, 7));
    EXPECT_FALSE(sprite->isPlaceholder());
    EXPECT_EQ(FrameCache::instance().findFrame("logo.png"), nullptr); // registering is the caller's choice
}

TEST_F(SpriteTest, FromAMissingFileIsAPlaceholderNamedByTheFile)
{
    Sprite* sprite = Sprite::createFromFile("intro.png");

    EXPECT_TRUE(sprite->isPlaceholder());
    EXPECT_EQ(sprite->getFrameName(), "intro.png");
    EXPECT_EQ(sprite->getContentSize(), Size(40, 40));
    EXPECT_EQ(logCount("image not found: intro.png"), 1);
}

TEST_F(SpriteTest, AFrameWhoseTextureIsMissingKeepsItsSizeButIsAPlaceholder)
{
    // No such file was written, so get() returns a placeholder texture instead of null, and a
    // frame can still be built on it.
    engine::Texture* lost = engine::TextureCache::instance().get("lost.png");
    Sprite* sprite = Sprite::createWithFrame(
        SpriteFrame::create(lost, Rect(0, 0, 8, 6), false, Vec2(), Size(8, 6), "lost_frame.png"));

    EXPECT_TRUE(sprite->isPlaceholder());
    // The size is the frame's own 8 × 6, not the 40 × 40 of a placeholder texture. Having a frame
    // settles the size; the texture behind it settles the placeholder mark.
    EXPECT_EQ(sprite->getContentSize(), Size(8, 6));
    EXPECT_EQ(sprite->getFrameName(), "lost_frame.png");
}

TEST_F(SpriteTest, WithNoFrameGivenIsALoggedPlaceholder)
{
    Sprite* sprite = Sprite::createWithFrame(nullptr);

    EXPECT_TRUE(sprite->isPlaceholder());
    EXPECT_EQ(sprite->getContentSize(), Size(40, 40));
    EXPECT_EQ(logCount("no frame given"), 1);
}

TEST_F(SpriteTest, HoldsItsFrameAfterTheCacheLetsGo)
{
    Sprite* sprite = Sprite::createWithFrameName("a.png");
    // The sprite has no parent to hold it when the pending releases are drained, so the test takes
    // a reference of its own and gives it back at the end.
    sprite->retain();
    // Both caches are emptied before the drain, so the frame and its texture can only outlast it
    // through the sprite's hold on them.
    FrameCache::instance().clear();
    engine::TextureCache::instance().clear();
    engine::PendingReleases::drain();

    EXPECT_EQ(sprite->getFrameName(), "a.png");
    EXPECT_EQ(sprite->getSpriteFrame()->getTexture()->getSize(), Size(64, 64));
    sprite->release();
}

TEST_F(SpriteTest, DrawsInZOrderWithItsOwnLook)
{
    engine::Node* root = engine::Node::create();
    Sprite* front = Sprite::createWithFrameName("a.png");
    Sprite* back = Sprite::createWithFrameName("b.png");
    Sprite* missing = Sprite::createWithFrameName("gone.png");
    Sprite* empty = Sprite::create();
    front->setPosition(100, 200);
    missing->setOpacity(128);
    missing->setFlippedX(true);
    missing->setColor({10, 20, 30});
    missing->setBlendMode(engine::BlendMode::Additive);
    // Added with z 1, 0, 0 and -1, so the order of adding differs from the order of drawing.
    root->addChild(front, 1);
    root->addChild(missing, 0);
    root->addChild(empty, 0);
    root->addChild(back, -1);

    RecordingRenderer renderer;
    root->visit(renderer, engine::Transform2{}, 255);

    // Four sprites give three calls, since the empty one draws nothing. ASSERT ends the test on a
    // mismatch, which keeps the indexes 1 and 2 below in range.
    ASSERT_EQ(renderer.sequence(), (std::vector<std::string>{"frame b.png", "placeholder", "frame a.png"}));
    const enginetest::DrawCall& placeholder = renderer.calls[1];
    EXPECT_EQ(placeholder.size, Size(40, 40));
    EXPECT_EQ(placeholder.opacity, 128);
    EXPECT_TRUE(placeholder.flipX);
    EXPECT_FALSE(placeholder.flipY);
    EXPECT_EQ(placeholder.color, (engine::Color3{10, 20, 30}));
    EXPECT_EQ(placeholder.blend, engine::BlendMode::Additive);
    const enginetest::DrawCall& shown = renderer.calls[2];
    EXPECT_EQ(shown.size, Size(12, 22));
    // Drawn right after the half-opaque additive placeholder, this sprite still has its own
    // defaults: nothing carries over from one sibling to the next.
    EXPECT_EQ(shown.opacity, 255);
    EXPECT_EQ(shown.blend, engine::BlendMode::Normal);
    // The picture's lower-left corner: the position less the anchor's share of the size.
    EXPECT_EQ(shown.toWorld.apply(Vec2()), Vec2(94, 189));
}

TEST_F(SpriteTest, AnEmptySpriteHasNoFrameNoSizeAndDrawsNothing)
{
    Sprite* sprite = Sprite::create();

    EXPECT_EQ(sprite->getSpriteFrame(), nullptr);
    EXPECT_EQ(sprite->getFrameName(), "");
    EXPECT_EQ(sprite->getContentSize(), Size());
    // Empty differs from missing: no art was asked for, so there is neither a placeholder mark nor
    // the 40 × 40 size.
    EXPECT_FALSE(sprite->isPlaceholder());
    RecordingRenderer renderer;
    sprite->visit(renderer, engine::Transform2{}, 255);
    EXPECT_TRUE(renderer.calls.empty());
}

} // namespace
