// Touch dispatch: priority order, claiming, swallowing, and listeners that
// change the registry while a touch is being dispatched.
#include "StageFixture.h"

#include "engine/TouchDispatcher.h"

#include <string>
#include <vector>

using namespace engine;

namespace {

// Sends touches into the stage's dispatcher and compares the listener calls they cause, in order,
// as one list of name:event strings. The began handler's answer decides whether a listener hears
// the rest of that touch. Lower priority numbers are asked first, and a claim by a swallowing
// listener stops the touch there. The first argument of the touch calls identifies the touch, so
// two can be in progress at once. Handlers made by listen() write to fixture members, which
// outlive the test body.
class TouchDispatch : public StageTest {
protected:
    // A listener that records its events under a name and claims when asked.
    TouchListener* listen(const std::string& name, int priority, bool claims, bool swallows)
    {
        TouchListener* l = TouchListener::create();
        l->setSwallowTouches(swallows);
        // name and claims are captured by value because they are parameters of listen(), gone by
        // the time a touch arrives.
        l->onTouchBegan = [this, name, claims](Touch* t, TouchEvent*) {
            events.push_back(name + ":began");
            lastWorld = t->getLocation();
            return claims;
        };
        l->onTouchMoved = [this, name](Touch*, TouchEvent*) { events.push_back(name + ":moved"); };
        l->onTouchEnded = [this, name](Touch*, TouchEvent*) { events.push_back(name + ":ended"); };
        l->onTouchCancelled = [this, name](Touch*, TouchEvent*) { events.push_back(name + ":cancelled"); };
        touches().addListener(l, priority);
        return l;
    }
    static TouchDispatcher& touches() { return Stage::instance().touches(); }

    std::vector<std::string> events;
    Vec2 lastWorld;
};

} // namespace

TEST_F(TouchDispatch, LowerPriorityFirstAndSwallowingStopsTheRest)
{
    // Registered as 12, 5, 6 but asked from 5 upwards. button claims and swallows, so window and
    // scene do not even get a began.
    listen("scene", 12, true, false);
    listen("button", 5, true, true);
    listen("window", 6, true, true);
    touches().touchBegan(0, {100, 100});
    touches().touchMoved(0, {110, 100});
    touches().touchEnded(0, {110, 100});
    EXPECT_EQ(events, (std::vector<std::string>{"button:began", "button:moved", "button:ended"}));
}

TEST_F(TouchDispatch, RefusedTouchesPassOnAndOnlyClaimantsSeeTheRest)
{
    // hidden is set to swallow but refuses the touch, and swallowing takes effect only with a
    // claim. bar claims without swallowing, so scene is asked too and both get the end.
    listen("hidden", 3, false, true);
    listen("bar", 10, true, false);
    listen("scene", 12, true, false);
    touches().touchBegan(0, {1, 2});
    touches().touchEnded(0, {1, 2});
    EXPECT_EQ(events, (std::vector<std::string>{"hidden:began", "bar:began", "scene:began", "bar:ended",
                                                "scene:ended"}));
}

TEST_F(TouchDispatch, EqualPrioritiesInOrderOfRegistration)
{
    listen("first", 7, false, false);
    listen("second", 7, false, false);
    touches().touchBegan(0, {0, 0});
    EXPECT_EQ(events, (std::vector<std::string>{"first:began", "second:began"}));
}

TEST_F(TouchDispatch, ViewCoordinatesBecomeWorldCoordinates)
{
    listen("scene", 12, true, false);
    touches().touchBegan(0, {100, 36});
    // The view counts y from the top and the world from the bottom: on the 1136-high design 1136 -
    // 36 = 1100, while x stays 100.
    EXPECT_EQ(lastWorld, Vec2(100, 1100));
}

TEST_F(TouchDispatch, ListenerRemovedDuringDispatchIsSkipped)
{
    TouchListener* later = listen("later", 9, true, false);
    // The pointer is used again after its removal, in isRegistered(), so the test holds a
    // reference until then.
    later->retain();
    TouchListener* remover = TouchListener::create();
    remover->onTouchBegan = [&](Touch*, TouchEvent*) {
        touches().removeListener(later);
        events.push_back("remover:began");
        return false;
    };
    touches().addListener(remover, 1);
    touches().touchBegan(0, {0, 0});
    EXPECT_EQ(events, (std::vector<std::string>{"remover:began"}));
    EXPECT_FALSE(touches().isRegistered(later));
    later->release();
}

TEST_F(TouchDispatch, ListenerAddedDuringDispatchWaitsForTheNextTouch)
{
    TouchListener* adder = TouchListener::create();
    adder->onTouchBegan = [&](Touch*, TouchEvent*) {
        // The count check keeps the second touch from adding another listener. Priority 20 comes
        // after adder's 1, so the new listener would still be reached in this dispatch if it took
        // part at once.
        if (touches().listenerCount() == 1) listen("added", 20, true, false);
        return false;
    };
    touches().addListener(adder, 1);
    touches().touchBegan(0, {0, 0});
    EXPECT_TRUE(events.empty());
    touches().touchBegan(1, {0, 0});
    EXPECT_EQ(events, (std::vector<std::string>{"added:began"}));
}

TEST_F(TouchDispatch, ClaimantRemovedMidTouchGetsNoMoreEvents)
{
    TouchListener* l = listen("scene", 12, true, false);
    touches().touchBegan(0, {0, 0});
    // scene has already claimed touch 0. Removal ends that claim along with the registration, so
    // the move and the end reach nobody.
    touches().removeListener(l);
    touches().touchMoved(0, {5, 5});
    touches().touchEnded(0, {5, 5});
    EXPECT_EQ(events, (std::vector<std::string>{"scene:began"}));
}

TEST_F(TouchDispatch, CancelAllEndsTouchesInProgress)
{
    listen("scene", 12, true, false);
    touches().touchBegan(0, {0, 0});
    touches().touchBegan(1, {9, 9});
    touches().cancelAll();
    // Touch 0 is already over, so this late end adds no event after the one cancel per touch.
    touches().touchEnded(0, {0, 0});
    EXPECT_EQ(events, (std::vector<std::string>{"scene:began", "scene:began", "scene:cancelled", "scene:cancelled"}));
}
