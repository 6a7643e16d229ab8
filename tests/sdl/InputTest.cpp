// Pointer events become touches in view coordinates, whatever the window's
// scale and letterbox; the keys' swipes and taps reach the dispatcher as a
// finger's would.
#include "window/Keyboard.h"
#include "window/SdlKeys.h"

#include "support/CapturedLog.h"

#include "engine/Stage.h"
#include "engine/Touch.h"
#include "engine/TouchDispatcher.h"
#include "engine/View.h"
#include "engine/sdl/PointerInput.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// One callback as the listener saw it, with the position in design units. The defaulted equality
// lets a test compare a whole run at once, so order, count, ids and coordinates must all match,
// and the floats exactly.
struct Seen {
    std::string phase;
    int id;
    engine::Vec2 view;
    bool operator==(const Seen&) const = default;
};

// Lets a failed comparison print readable touches; it stands beside Seen so that GoogleTest finds
// it by argument-dependent lookup.
std::ostream& operator<<(std::ostream& out, const Seen& s)
{
    return out << s.phase << " #" << s.id << " (" << s.view.x << ", " << s.view.y << ")";
}

// A stage whose view is a 320 × 568 frame showing a 640 × 1136 design (half
// scale), and one listener that claims every touch and writes it down.
class TouchTest : public testing::Test {
protected:
    void SetUp() override
    {
        engine::Stage& stage = engine::Stage::instance();
        // The stage is shared by the whole process, so each test starts by clearing it and
        // installing its own view.
        stage.reset();
        stage.setView(std::make_unique<engine::View>("test", engine::Size(320, 568)));
        stage.getView()->setDesignResolution({640, 1136}, engine::FitPolicy::ShowAll);
        listener = engine::TouchListener::create();
        // Makes a callback for one phase. The inner lambda holds the phase and the fixture pointer
        // by value, so it outlives SetUp but must not be called after the fixture is gone.
        auto note = [this](const char* phase) {
            return [this, phase](engine::Touch* touch, engine::TouchEvent*) {
                seen.push_back({phase, touch->getId(), touch->getLocationInView()});
            };
        };
        listener->onTouchBegan = [this, note](engine::Touch* touch, engine::TouchEvent* event) {
            note("began")(touch, event);
            // Returning true claims the touch, which is what entitles this listener to its later
            // phases.
            return true;
        };
        listener->onTouchMoved = note("moved");
        listener->onTouchEnded = note("ended");
        listener->onTouchCancelled = note("cancelled");
        stage.touches().addListener(listener, 1);
    }
    void TearDown() override { engine::Stage::instance().reset(); }

    // Takes event coordinates in a window of windowSize; the default equals the view's frame, so
    // one window unit is then one frame pixel.
    void feed(const SDL_Event& event, engine::Size windowSize = {320, 568})
    {
        engine::Stage& stage = engine::Stage::instance();
        pointers.handle(event, *stage.getView(), windowSize, stage.touches());
    }

    enginetest::CapturedLog log;
    engine::TouchListener* listener = nullptr;
    // Kept across feeds because a motion only counts in the light of an earlier press.
    engine::sdl::PointerInput pointers;
    std::vector<Seen> seen;
};

SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0)
{
    SDL_Event event{};
    event.type = type;
    event.button.button = button;
    event.button.which = which;
    event.button.x = x;
    event.button.y = y;
    return event;
}

// No button is recorded in the event, so whether it is a drag depends on what was fed before.
SDL_Event mouseMotion(int x, int y, Uint32 which = 0)
{
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.which = which;
    event.motion.x = x;
    event.motion.y = y;
    return event;
}

// SDL gives finger positions as fractions of the window, 0 to 1, not as pixels.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y)
{
    SDL_Event event{};
    event.type = type;
    event.tfinger.fingerId = id;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

// Half scale doubles each coordinate: 160, 284 becomes 320, 568. The release at 170, 300 reports
// its own position, 340, 600, with no move before it, and the motion after it is silent.
TEST_F(TouchTest, MouseDragIsOneTouchInDesignUnits)
{
    feed(mouseMotion(10, 10)); // no button down: nothing
    feed(mouseButton(SDL_MOUSEBUTTONDOWN, 160, 284));
    feed(mouseMotion(170, 284));
    feed(mouseButton(SDL_MOUSEBUTTONUP, 170, 300));
    feed(mouseMotion(10, 10));
    EXPECT_EQ(seen, (std::vector<Seen>{{"began", 0, {320, 568}}, {"moved", 0, {340, 568}}, {"ended", 0, {340, 600}}}));
}

// 80 of 160 window units is 160 of 320 frame pixels, and dividing by the half scale gives 320
// design units.
TEST_F(TouchTest, WindowCoordinatesAreScaledToTheDrawable)
{
    // A window of half the drawable's pixels (a high-density screen).
    feed(mouseButton(SDL_MOUSEBUTTONDOWN, 80, 142), {160, 284});
    EXPECT_EQ(seen, (std::vector<Seen>{{"began", 0, {320, 568}}}));
}

TEST_F(TouchTest, LetterboxOffsetsAreTakenOut)
{
    // A frame twice as wide as the design's shape: 142 px of border each side.
    engine::Stage::instance().getView()->setFrameSize({604, 568});
    feed(mouseButton(SDL_MOUSEBUTTONDOWN, 142, 0), {604, 568});
    feed(mouseButton(SDL_MOUSEBUTTONUP, 0, 0), {604, 568});
    EXPECT_EQ(seen, (std::vector<Seen>{{"began", 0, {0, 0}}, {"ended", 0, {-284, 0}}}));
}

// SDL marks mouse events it synthesises from fingers with SDL_TOUCH_MOUSEID; taking them as well
// would report one finger twice.
TEST_F(TouchTest, OtherButtonsAndMadeUpMouseEventsAreIgnored)
{
    feed(mouseButton(SDL_MOUSEBUTTONDOWN, 100, 100, SDL_BUTTON_RIGHT));
    feed(mouseButton(SDL_MOUSEBUTTONDOWN, 100, 100, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));
    feed(mouseMotion(120, 100, SDL_TOUCH_MOUSEID));
    EXPECT_TRUE(seen.empty());
}

// Ids start at 1, since 0 is the mouse's. Finger 77 gets 1 and 99 gets 2; once 77 lifts, 55 reuses
// 1 while 99 keeps 2. A height of 0.75 is 0.75 × 1136 = 852.
TEST_F(TouchTest, FingersAreSeparateTouchesWithSmallIds)
{
    feed(finger(SDL_FINGERDOWN, 77, 0.5f, 0.5f));
    feed(finger(SDL_FINGERDOWN, 99, 0.25f, 0.25f));
    feed(finger(SDL_FINGERMOTION, 77, 0.5f, 0.75f));
    feed(finger(SDL_FINGERUP, 77, 0.5f, 0.75f));
    feed(finger(SDL_FINGERDOWN, 55, 0, 0)); // takes the freed id
    feed(finger(SDL_FINGERUP, 12, 0, 0));   // never down
    EXPECT_EQ(seen, (std::vector<Seen>{{"began", 1, {320, 568}},
                                       {"began", 2, {160, 284}},
                                       {"moved", 1, {320, 852}},
                                       {"ended", 1, {320, 852}},
                                       {"began", 1, {0, 0}}}));
}

// Up from 568 moves first by 20 to 548, then to 508, the full 60; y grows downwards. The last move
// and the end share one position.
TEST_F(TouchTest, KeySwipesGoSixtyUnitsFromThePlayField)
{
    struct SwipeCase {
        SDL_Keycode key;
        engine::Vec2 first, end;
    };
    // The field point is the middle of the 640 × 1136 design; a finger's
    // first move goes a third of the way.
    const SwipeCase cases[] = {{SDLK_UP, {320, 548}, {320, 508}},    {SDLK_w, {320, 548}, {320, 508}},
                               {SDLK_DOWN, {320, 588}, {320, 628}},  {SDLK_s, {320, 588}, {320, 628}},
                               {SDLK_LEFT, {300, 568}, {260, 568}},  {SDLK_a, {300, 568}, {260, 568}},
                               {SDLK_RIGHT, {340, 568}, {380, 568}}, {SDLK_d, {340, 568}, {380, 568}}};
    for (const SwipeCase& c : cases) {
        SCOPED_TRACE(SDL_GetKeyName(c.key));
        // All keys share one fixture, so the previous key's touches must go first.
        seen.clear();
        desktop::steer(desktop::commandForKey(c.key));
        EXPECT_EQ(seen, (std::vector<Seen>{{"began", desktop::kKeyTouch, {320, 568}},
                                           {"moved", desktop::kKeyTouch, c.first},
                                           {"moved", desktop::kKeyTouch, c.end},
                                           {"ended", desktop::kKeyTouch, c.end}}));
    }
}

TEST_F(TouchTest, SpaceTapsBelowTheHudBand)
{
    desktop::steer(desktop::commandForKey(SDLK_SPACE));
    // An assertion that stops the test, because the check below indexes the first touch.
    ASSERT_EQ(seen, (std::vector<Seen>{{"began", desktop::kKeyTouch, {320, 568}},
                                       {"ended", desktop::kKeyTouch, {320, 568}}}));
    EXPECT_GT(seen[0].view.y, 100);
}

TEST_F(TouchTest, OtherKeysDoNothing)
{
    for (SDL_Keycode key : {SDLK_q, SDLK_F1}) {
        // None must also be harmless to steer, which is called with it next.
        EXPECT_EQ(desktop::commandForKey(key), desktop::KeyCommand::None);
        desktop::steer(desktop::commandForKey(key));
    }
    EXPECT_TRUE(seen.empty());
}

} // namespace
