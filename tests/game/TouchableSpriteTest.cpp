// The button widget on a headless stage: hit rectangle, the opacity rule,
// the four touch phases and their deferred call-backs, the lit look and its
// flash, priorities and swallowing, and the listener's life on stage.
// Touches go through the real dispatcher in view coordinates (y down); the
// widget stands at the centre of a 640 × 1136 stage, so a point's view
// coordinates equal its world coordinates at y = 568.
#include "widgets/TouchableSprite.h"

#include "engine/FrameCache.h"
#include "engine/Headless.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SpriteFrame.h"
#include "engine/Stage.h"
#include "engine/Texture.h"
#include "engine/Touch.h"
#include "engine/TouchDispatcher.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using engine::Stage;
using engine::Vec2;

// Needed by `toView` to turn y round; `SetUp` installs a stage of the same height, and the two
// must agree or touches land at the wrong place.
constexpr float stageHeight = 1136;
constexpr Vec2 centre{320, 568};
// The widget's picture is 100 × 60: x 270..370, y 538..598.
constexpr Vec2 inside = centre;
// 130 to the right of the picture's edge at x = 370, and at y = 568, so the flip to view
// coordinates leaves it unchanged.
constexpr Vec2 outside{500, 568};
constexpr double frameTime = 1.0 / 60;

const char* const normalFrame = "button.png";
const char* const litFrame = "button_lit.png";

// View y runs down and world y runs up: world y 538 becomes view y 598. Applying it twice gives
// the starting point back.
Vec2 toView(Vec2 world) { return {world.x, stageHeight - world.y}; }

// A plain listener standing for the listeners behind the widget (the game
// scene's own is at 12); it claims everything it is offered.
struct Probe {
    // The call-back captures `this`, so a probe must stay at one address while registered; the
    // fixture holds it by pointer. The extra reference keeps `listener` usable until the
    // destructor gives it back.
    explicit Probe(int priority)
    {
        listener = engine::TouchListener::create();
        listener->retain();
        listener->onTouchBegan = [this](engine::Touch*, engine::TouchEvent*) {
            ++began;
            return true;
        };
        Stage::instance().touches().addListener(listener, priority);
    }
    // The listener leaves the dispatcher before its reference goes, so no later touch can reach
    // the captured `this` of a dead probe.
    ~Probe()
    {
        Stage::instance().touches().removeListener(listener);
        listener->release();
    }
    engine::TouchListener* listener;
    // Counted inside the dispatch itself, so tests can read it right after a touch, without the
    // tick that the widget's call-backs need.
    int began = 0;
};

class TouchableSpriteTest : public ::testing::Test {
protected:
    // Order matters: the stage exists before a scene runs on it, and the frames exist before a
    // button asks for them by name. The probe registers last, at 12, behind the buttons the tests
    // add at 10 or less. It is the one listener that `listenerCount()` reports before a widget
    // joins.
    void SetUp() override
    {
        engine::logcapture::setMuted(true);
        engine::headless::install({640, stageHeight});
        Stage::instance().runWithScene(engine::Scene::create());
        scene = Stage::instance().getRunningScene();
        addFrame(normalFrame);
        addFrame(litFrame);
        behind = std::make_unique<Probe>(12);
    }

    // The probe goes first because its destructor still talks to the stage's dispatcher. Clearing
    // the frame cache keeps one test's frames from satisfying another test's lookup.
    void TearDown() override
    {
        behind.reset();
        Stage::instance().reset();
        engine::FrameCache::instance().clear();
        engine::logcapture::setMuted(false);
    }

    // The frame covers 40 × 40 of its texture but declares a full size of 100 × 60. The hit
    // rectangle follows the full size: 320 ± 50 across and 568 ± 30 up.
    static void addFrame(const std::string& name)
    {
        engine::Texture* texture = engine::TextureCache::instance().get("missing.png");
        engine::FrameCache::instance().addFrame(
            engine::SpriteFrame::create(texture, engine::Rect(0, 0, 40, 40), false, {}, engine::Size(100, 60), name),
            name);
    }

    // The game's standard button: opacity control and swallowing on.
    TouchableSprite* button(int priority = 10, bool opacityControl = true)
    {
        TouchableSprite* widget =
            TouchableSprite::createWithFrame(normalFrame, 0, 0, 0, opacityControl, true, priority, true);
        // After `addChild` the scene keeps the widget alive. Callers hold a plain pointer that
        // they must not use once the widget is removed, unless they keep a reference of their own.
        widget->setPosition(centre);
        scene->addChild(widget);
        return widget;
    }

    // Every call-back of the widget appends its phase to `calls`.
    void record(TouchableSprite* widget)
    {
        // Builds one call-back per phase. The widget is captured as well, so each call also checks
        // that the node handed over is the widget itself. The names are string literals, so
        // holding the bare pointer is fine.
        auto phase = [this, widget](const char* name) {
            return [this, widget, name](engine::Node* node) {
                EXPECT_EQ(node, widget);
                calls.push_back(name);
            };
        };
        widget->setBeganAction(phase("began"));
        widget->setMovedAction(phase("moved"));
        widget->setEndedAction(phase("ended"));
        widget->setCanceledAction(phase("cancelled"));
    }

    // All helpers use touch id 1, so a test plays one finger at a time: a press has to be lifted
    // or cancelled before the next one.
    static void press(Vec2 world) { Stage::instance().touches().touchBegan(1, toView(world)); }
    static void move(Vec2 world) { Stage::instance().touches().touchMoved(1, toView(world)); }
    static void lift(Vec2 world) { Stage::instance().touches().touchEnded(1, toView(world)); }
    static void tap(Vec2 world)
    {
        press(world);
        lift(world);
    }
    // Advances the actions and runs the call-backs queued by earlier touches; until then `calls`
    // stays as it was.
    static void tick(double seconds = frameTime) { Stage::instance().tick(seconds); }

    engine::Scene* scene = nullptr;
    // Held by pointer so that `TearDown` can destroy it before the stage is reset.
    std::unique_ptr<Probe> behind;
    std::vector<std::string> calls;
};

using Calls = std::vector<std::string>;

TEST_F(TouchableSpriteTest, HitRectangleIsThePictureGrownByTheAdditionalArea)
{
    struct Case {
        const char* what;
        engine::Size area;
        Vec2 touchAnchor;
        Vec2 point; // world
        bool hit;
    };
    // The touch anchor shares out the extra area. With 20 extra and anchor 0.5, half goes left:
    // 270 - 10 = 260 hits, 259.5 misses. A height change of -25 leaves 35, so the top edge is 568
    // + 17.5 = 585.5. With anchor 0, the whole 20 goes right: 370 + 20 = 390.
    const Case cases[] = {
        {"lower-left corner, edges count", {0, 0}, {0.5f, 0.5f}, {270, 538}, true},
        {"upper-right corner", {0, 0}, {0.5f, 0.5f}, {370, 598}, true},
        {"just left of the picture", {0, 0}, {0.5f, 0.5f}, {269.5f, 568}, false},
        {"grown area, half on the left", {20, 10}, {0.5f, 0.5f}, {260, 568}, true},
        {"beyond the grown area", {20, 10}, {0.5f, 0.5f}, {259.5f, 568}, false},
        {"grown area, half on top", {20, 10}, {0.5f, 0.5f}, {320, 603}, true},
        {"menu text shrunk by 25: inside the picture, outside the area", {0, -25}, {0.5f, 0.5f}, {320, 586}, false},
        {"menu text shrunk by 25: inside both", {0, -25}, {0.5f, 0.5f}, {320, 585.5f}, true},
        {"touch anchor (0, 0) puts the extra on the right", {20, 20}, {0, 0}, {390, 568}, true},
        {"touch anchor (0, 0) leaves none on the left", {20, 20}, {0, 0}, {265, 568}, false},
    };
    TouchableSprite* widget = button();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        widget->setAdditionalTouchArea(c.area.width, c.area.height);
        widget->setTouchAnchorPoint(c.touchAnchor);
        // Built straight from the world point and not sent through the dispatcher, so no flip is
        // applied; only the geometry is tested, not opacity or status.
        engine::Touch touch(1, c.point);
        EXPECT_EQ(widget->containsTouchLocation(&touch), c.hit);
    }
    widget->setAdditionalTouchArea(0, -25);
    widget->setTouchAnchorPoint({0.5f, 0.5f});
    // The rectangle is relative to the widget's position, not to the stage. Bottom edge: -30 for
    // half the picture, plus 12.5 for half of the shrinkage, gives -17.5.
    EXPECT_EQ(widget->rect(), engine::Rect(-50, -17.5f, 100, 35));
}

TEST_F(TouchableSpriteTest, HiddenFaintAndDisabledWidgetsLetTouchesThrough)
{
    struct Case {
        const char* what;
        bool opacityControl;
        std::function<void(TouchableSprite*)> prepare;
        bool caught;
    };
    // The limit is inclusive: 49 lets the touch through, 50 catches it. Without opacity control
    // the rule is off, so an invisible picture can still act as a button.
    const Case cases[] = {
        {"opacity 0", true, [](TouchableSprite* w) { w->setOpacity(0); }, false},
        {"opacity 49", true, [](TouchableSprite* w) { w->setOpacity(49); }, false},
        {"opacity 50", true, [](TouchableSprite* w) { w->setOpacity(50); }, true},
        {"full opacity", true, [](TouchableSprite*) {}, true},
        {"opacity 0 without opacity control (a hot-spot)", false, [](TouchableSprite* w) { w->setOpacity(0); },
         true},
        {"hidden", true, [](TouchableSprite* w) { w->setVisible(false); }, false},
        {"disabled", true, [](TouchableSprite* w) { w->setStatus(false); }, false},
        {"disabled, then enabled", true,
         [](TouchableSprite* w) {
             w->setStatus(false);
             w->setStatus(true);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TouchableSprite* widget = button(5, c.opacityControl);
        c.prepare(widget);
        calls.clear();
        // Recording starts after `prepare`, so only the tap's own call-backs can appear in
        // `calls`.
        record(widget);
        behind->began = 0;
        tap(inside);
        tick();
        // Either the widget swallows the tap and the probe sees nothing, or the widget ignores it
        // and the probe gets it; the two checks must agree.
        EXPECT_EQ(behind->began, c.caught ? 0 : 1);
        EXPECT_EQ(calls, c.caught ? Calls({"began", "ended"}) : Calls());
        // Each case needs the stage to itself: a widget left behind would go on catching the taps
        // meant for the next case.
        widget->removeFromParent();
    }
}

TEST_F(TouchableSpriteTest, AWindowFadingInCatchesTouchesOnlyFromOpacity50)
{
    TouchableSprite* window = button(6);
    window->setOpacity(0);
    window->runFadeAction(true);
    // The fade takes half a second, about 510 opacity steps a second: 25 after 0.05 s is below the
    // limit of 50, and 127 after 0.25 s is above it.
    tick(0.05); // opacity about 25
    tap(inside);
    EXPECT_EQ(behind->began, 1);
    tick(0.2); // about 127
    tap(inside);
    EXPECT_EQ(behind->began, 1);

    tick(0.5);
    ASSERT_EQ(window->getOpacity(), 255);
    // No tick has run since, so opacity is still 255 and the opacity rule alone would catch this
    // tap. The count rising to 2 shows that starting a fade-out turns touches away by itself.
    window->runFadeAction(false); // refuses at once, while still opaque
    tap(inside);
    EXPECT_EQ(behind->began, 2);
}

TEST_F(TouchableSpriteTest, EndedFiresOnlyWhenTheLastPositionWasInside)
{
    struct Case {
        const char* what;
        std::vector<Vec2> moves;
        Vec2 release;
        bool movedTap;
        Calls expected;
    };
    // A claimed touch keeps reporting moves even outside the rectangle. Only the end depends on
    // position, and a moved tap lifts that condition. Each release repeats the last point, so the
    // cases do not tell the final move and the release apart.
    const Case cases[] = {
        {"tap", {}, inside, false, {"began", "ended"}},
        {"slide within", {{330, 570}}, {330, 570}, false, {"began", "moved", "ended"}},
        {"slide out, release outside", {outside}, outside, false, {"began", "moved"}},
        {"slide out and back in", {outside, {300, 560}}, {300, 560}, false, {"began", "moved", "moved", "ended"}},
        {"slide out, release outside, moved tap", {outside}, outside, true, {"began", "moved", "ended"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TouchableSprite* widget = button();
        widget->setMovedTap(c.movedTap);
        calls.clear();
        record(widget);
        press(inside);
        for (Vec2 point : c.moves) move(point);
        lift(c.release);
        // One tick delivers the whole queue, in the order in which the phases happened.
        tick();
        EXPECT_EQ(calls, c.expected);
        // The probe stays at 0 even after a slide outside: the touch was swallowed when it began
        // and is not offered again.
        EXPECT_EQ(behind->began, 0);
        widget->removeFromParent();
    }
}

TEST_F(TouchableSpriteTest, CallBacksRunAtTheNextTickNotInsideTheDispatch)
{
    TouchableSprite* widget = button();
    record(widget);
    press(inside);
    EXPECT_EQ(calls, Calls());
    tick();
    EXPECT_EQ(calls, Calls({"began"}));

    // Two phases are queued between ticks here, to show that neither runs early and that both then
    // arrive in order.
    move(outside);
    Stage::instance().touches().touchCancelled(1, toView(outside));
    EXPECT_EQ(calls, Calls({"began"}));
    tick();
    EXPECT_EQ(calls, Calls({"began", "moved", "cancelled"}));
}

TEST_F(TouchableSpriteTest, ACallBackMayRemoveItsOwnWidget)
{
    // Removed at the began call-back, the touch still goes on to its end;
    // removed at the ended one, the next tap falls through to what is behind.
    struct Case {
        const char* what;
        bool removeAtBegan;
    };
    for (const Case& c : {Case{"at began", true}, Case{"at ended", false}}) {
        SCOPED_TRACE(c.what);
        behind->began = 0;
        TouchableSprite* widget = button();
        // Removal may drop the last reference to the widget, so the call-back does nothing with
        // the node afterwards.
        auto removeSelf = [](engine::Node* node) { node->removeFromParent(); };
        if (c.removeAtBegan)
            widget->setBeganAction(removeSelf);
        else
            widget->setEndedAction(removeSelf);
        press(inside);
        tick();
        move(outside);
        lift(outside);
        // The first touch is released outside and so fires no ended call-back; this second tap,
        // released inside, is what triggers the removal.
        if (!c.removeAtBegan) tap(inside);
        tick();
        EXPECT_EQ(scene->getChildrenCount(), 0u);
        // The one listener left is the probe, so the widget's own registration went with it.
        EXPECT_EQ(Stage::instance().touches().listenerCount(), 1u);
        tap(inside);
        EXPECT_EQ(behind->began, 1);
    }
}

TEST_F(TouchableSpriteTest, LitFrameWhilePressedAndAFlashOnEveryRelease)
{
    TouchableSprite* widget = button();
    widget->setLitTexture(litFrame);
    auto* overlay = dynamic_cast<engine::Sprite*>(widget->getChildByTag(TouchableSprite::litOverlayTag));
    ASSERT_NE(overlay, nullptr);
    EXPECT_FALSE(overlay->isVisible());
    EXPECT_EQ(overlay->getPosition(), Vec2(0, 0));
    EXPECT_EQ(overlay->getAnchorPoint(), Vec2(0, 0));

    // The second round shows that lit look and flash start afresh, with nothing left over from the
    // first.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        calls.clear();
        record(widget);
        press(inside);
        EXPECT_EQ(widget->getFrameName(), litFrame);
        move(outside); // the picture does not follow the finger
        EXPECT_EQ(widget->getFrameName(), litFrame);
        lift(outside);
        EXPECT_EQ(widget->getFrameName(), normalFrame);
        EXPECT_EQ(overlay->getOpacity(), 255);

        tick(frameTime); // the flash shows from the next action update on
        EXPECT_TRUE(overlay->isVisible());
        // The flash fades evenly from 255 to 0 in half a second: one frame costs 8.5, leaving
        // about 246.
        EXPECT_GT(overlay->getOpacity(), 240);
        // Brings the time since release to exactly 0.25 s, half of the fade, where 127.5 is
        // expected. The following 0.3 s runs past its end.
        tick(0.25 - frameTime);
        EXPECT_NEAR(overlay->getOpacity(), 128, 2);
        tick(0.3);
        EXPECT_EQ(overlay->getOpacity(), 0);
        EXPECT_FALSE(overlay->isVisible());
        // Returning to the normal look reports a cancel; the slide-off fires no ended.
        EXPECT_EQ(calls, Calls({"began", "moved", "cancelled"}));
    }
}

// A lit name that the cache does not know is accepted when set; the press then finds no frame and
// keeps the current picture, and the release has nothing to undo.
TEST_F(TouchableSpriteTest, ALitNameWithoutAFrameLeavesThePictureWhenPressed)
{
    TouchableSprite* widget = button();
    widget->setLitTexture("no_such_frame.png");
    press(inside);
    EXPECT_EQ(widget->getFrameName(), normalFrame);
    lift(inside);
    EXPECT_EQ(widget->getFrameName(), normalFrame);
}

TEST_F(TouchableSpriteTest, EnablingOrLeavingTheStageEndsAHangingPress)
{
    struct Case {
        const char* what;
        std::function<void(TouchableSprite*)> end;
    };
    const Case cases[] = {
        {"setStatus(true)", [](TouchableSprite* w) { w->setStatus(true); }},
        {"off and on stage",
         [this](TouchableSprite* w) {
             // Removal gives up the scene's reference; without this one the widget could be
             // destroyed before it is added back.
             engine::KeepAlive keep(w);
             w->removeFromParent();
             EXPECT_EQ(Stage::instance().touches().listenerCount(), 1u);
             EXPECT_EQ(w->getFrameName(), normalFrame);
             scene->addChild(w);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TouchableSprite* widget = button();
        widget->setLitTexture(litFrame);
        press(inside);
        widget->setOpacity(0); // the window faded out under the finger: the end is ignored
        lift(inside);
        // Becoming opaque again does not end the press on its own: the lit picture stays until
        // `end` runs.
        widget->setOpacity(255);
        EXPECT_EQ(widget->getFrameName(), litFrame);

        c.end(widget);
        EXPECT_EQ(widget->getFrameName(), normalFrame);
        // Two means the probe and the widget: neither way of ending the press may register the
        // widget twice or leave it unregistered.
        EXPECT_EQ(Stage::instance().touches().listenerCount(), 2u);
        widget->removeFromParent();
    }
}

// Unlike an ended touch, which a faint widget ignores, a cancel is obeyed while hidden; otherwise
// the lit picture would stay.
TEST_F(TouchableSpriteTest, ACancelEndsThePressOfAWidgetHiddenMeanwhile)
{
    TouchableSprite* widget = button();
    widget->setLitTexture(litFrame);
    record(widget);
    press(inside);
    widget->setVisible(false);
    Stage::instance().touches().touchCancelled(1, toView(inside));
    EXPECT_EQ(widget->getFrameName(), normalFrame);
    tick();
    // One from the return to the normal look, one for the cancel itself.
    EXPECT_EQ(calls, Calls({"began", "cancelled", "cancelled"}));
}

TEST_F(TouchableSpriteTest, PriorityZeroMeansThree)
{
    struct Case {
        int otherPriority;
        bool zeroWins;
    };
    // Lower numbers are offered a touch first, and both buttons swallow. The zero button loses to
    // 2 and beats 4; a literal 0 would win both times.
    for (const Case& c : {Case{2, false}, Case{4, true}}) {
        SCOPED_TRACE(c.otherPriority);
        TouchableSprite* other = button(c.otherPriority);
        TouchableSprite* zero = button(0);
        int zeroTaps = 0;
        zero->setEndedAction([&zeroTaps](engine::Node*) { ++zeroTaps; });
        tap(inside);
        tick();
        EXPECT_EQ(zeroTaps, c.zeroWins ? 1 : 0);
        other->removeFromParent();
        // The call-back refers to `zeroTaps`, which ends with this round, so the widget has to
        // leave first.
        zero->removeFromParent();
    }
}

TEST_F(TouchableSpriteTest, SwallowChangesAtOncePriorityAtTheNextRegistration)
{
    TouchableSprite* widget = button(5);
    widget->setSwallow(false);
    tap(inside);
    EXPECT_EQ(behind->began, 1);
    widget->setSwallow(true);
    tap(inside);
    EXPECT_EQ(behind->began, 1);

    struct Case {
        const char* what;
        std::function<void(TouchableSprite*)> reregister;
    };
    // Swallowing is already on, yet setting it again still registers the listener anew, which is
    // what brings the new priority into force.
    const Case cases[] = {
        {"setSwallow", [](TouchableSprite* w) { w->setSwallow(true); }},
        {"stage entry",
         [this](TouchableSprite* w) {
             engine::KeepAlive keep(w);
             w->removeFromParent();
             scene->addChild(w);
         }},
    };
    // At priority 5 this widget would compete with the two buttons below for every tap.
    widget->removeFromParent();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TouchableSprite* first = button(5);
        TouchableSprite* second = button(7);
        int firstTaps = 0;
        first->setEndedAction([&firstTaps](engine::Node*) { ++firstTaps; });
        // Still registered at 5, ahead of 7, so `first` gets the next tap. Once registered anew at
        // 9 it falls behind `second`, and its count stays at 1.
        first->setPriority(9);
        tap(inside);
        tick();
        EXPECT_EQ(firstTaps, 1);
        c.reregister(first);
        tap(inside);
        tick();
        EXPECT_EQ(firstTaps, 1);
        first->removeFromParent();
        second->removeFromParent();
    }
}

TEST_F(TouchableSpriteTest, TheDestructorTakesAStillRegisteredListenerAway)
{
    TouchableSprite* widget = TouchableSprite::createWithFrame(normalFrame, 0, 0, 0, true, true, 5, true);
    // Without a parent, the pool's reference would be the only one and the tick below would
    // destroy the widget too soon. With this one, `release` is what runs the destructor.
    widget->retain();
    widget->setPosition(centre);
    widget->onEnter(); // entered without a parent, so nothing will make it exit
    EXPECT_EQ(Stage::instance().touches().listenerCount(), 2u);
    tick(); // the pool lets go of its reference
    widget->release();
    EXPECT_EQ(Stage::instance().touches().listenerCount(), 1u);
    tap(inside);
    EXPECT_EQ(behind->began, 1);
}

TEST_F(TouchableSpriteTest, FilesBecomeFramesSoTheNormalLookCanBeRestoredByName)
{
    engine::FrameCache& cache = engine::FrameCache::instance();
    TouchableSprite* widget = TouchableSprite::createWithFile("window.png", 7, 0, 0, true, true, 10, true);
    scene->addChild(widget);
    EXPECT_NE(cache.findFrame("window.png"), nullptr);
    EXPECT_EQ(widget->tag(), 7);
    EXPECT_STREQ(widget->getNormalTextureName(), "window.png");

    // Set before the picture is swapped, to show that changing the frame does not reset the blend
    // mode.
    widget->setBlendMode(engine::BlendMode::Additive);
    widget->setNormalTexture("sound_off.png");
    EXPECT_NE(cache.findFrame("sound_off.png"), nullptr);
    EXPECT_EQ(widget->getFrameName(), "sound_off.png");
    EXPECT_EQ(widget->getBlendMode(), engine::BlendMode::Additive);

    widget->setLitFileTexture("window_lit.png");
    EXPECT_NE(cache.findFrame("window_lit.png"), nullptr);
    EXPECT_STREQ(widget->getLitTextureName(), "window_lit.png");
    press(widget->getPosition());
    EXPECT_EQ(widget->getFrameName(), "window_lit.png");
    lift(widget->getPosition());
    // The release restores the latest normal picture, not the one the widget was created with.
    EXPECT_EQ(widget->getFrameName(), "sound_off.png");
}

} // namespace
