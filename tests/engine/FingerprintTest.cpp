// The drawing fingerprint a window uses to skip unchanged frames: every
// change a player could see changes it, and nothing else does (a move under
// a device pixel, anything about a hidden or transparent node).
#include "StageFixture.h"

#include "engine/Fingerprint.h"
#include "engine/Label.h"
#include "engine/Scene.h"

#include <functional>

namespace {

// Compares the fingerprint of a small scene before and after a single change. The scene holds a
// coloured box, a line of text and a hidden box, in that z order, and now() takes the fingerprint
// of the whole scene. A table pairs each change with whether it should show, and one loop runs
// them all. The members are public because the changes reach them through a reference to this
// class, which protected access would refuse.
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

    engine::ColorLayer* box = nullptr;
    engine::Label* text = nullptr;
    engine::ColorLayer* hidden = nullptr;
};

TEST_F(FingerprintTest, ChangesWithWhatShowsAndOnlyWithThat)
{
    struct Case {
        const char* change;
        std::function<void(FingerprintTest&)> apply;
        bool shows;
    };
    // At two pixels per unit, a move of 0.5 is one whole pixel and must count, while 0.05 is a
    // tenth of a pixel and must not. The order case lifts the box from 1 to 5, past the text at 2.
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
             t.text->setOpacity(0);
             // Taken after the fade, so the check inside covers only the move. The outer
             // comparison starts before the fade, which does show.
             const std::uint64_t faded = t.now();
             t.text->setPosition(10, 10);
             EXPECT_EQ(t.now(), faded) << "a transparent node draws nothing";
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        // Rebuilds the scene so that changes do not add up from case to case. Tearing down first
        // keeps the calls paired with the SetUp before the test and the TearDown after it.
        TearDown();
        SetUp();
        const std::uint64_t before = now();
        EXPECT_EQ(now(), before) << "the same scene, the same fingerprint";
        c.apply(*this);
        EXPECT_EQ(now() != before, c.shows);
    }
}

} // namespace
