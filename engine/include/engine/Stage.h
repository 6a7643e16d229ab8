// The stage: the central controller that owns the running scene, the clock,
// the scheduler, the actions and the touch dispatcher.
//
// `tick(dt)` is the only way time moves. One tick, in this order:
//   1. scheduled calls, in order of scheduling;
//   2. actions, in the order they were run (an action run during this tick
//      first moves in the next one);
//   3. a scene replacement asked for during the tick takes effect (the old
//      scene leaves the stage, the new one enters);
//   4. pending releases are drained.
// While the frame loop is stopped, ticks do nothing.
#pragma once

#include "engine/Geometry.h"

#include <memory>

namespace engine {

class ActionRunner;
class Scheduler;
class Scene;
class TouchDispatcher;
class View;

class Stage {
public:
    static Stage& instance();

    // The view must exist before scenes are run. The stage owns it.
    void setView(std::unique_ptr<View> view);
    View* getView() const { return view_.get(); }

    // Design units: the design resolution under the show-all policy.
    Size getWinSize() const;
    Size getVisibleSize() const { return getWinSize(); }
    Vec2 getVisibleOrigin() const { return {}; }

    // The first scene enters the stage at once.
    void runWithScene(Scene* scene);
    // No transition; during a tick it takes effect at the tick's end,
    // otherwise at once.
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return running_; }

    void tick(double dt);
    double getTime() const { return time_; }
    unsigned long long getTickCount() const { return ticks_; }
    // The clock as it stands, and setting it back: for a harness that starts
    // a game again on a scene it kept, so its times read as a fresh game's.
    struct Clock {
        double time;
        unsigned long long ticks;
    };
    Clock getClock() const { return {time_, ticks_}; }
    void setClock(Clock clock)
    {
        time_ = clock.time;
        ticks_ = clock.ticks;
    }

    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }

    // Asks the program to close; the running scene leaves the stage.
    void end();
    bool isEnding() const { return ending_; }

    Scheduler& scheduler() { return *scheduler_; }
    ActionRunner& actions() { return *actions_; }
    TouchDispatcher& touches() { return *touches_; }

    // Back to a fresh stage: scenes leave, listeners, actions and scheduled
    // calls are dropped, the clock restarts. For tests and tools.
    void reset();

private:
    Stage();
    ~Stage();
    void swapInNextScene();

    std::unique_ptr<View> view_;
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<ActionRunner> actions_;
    std::unique_ptr<TouchDispatcher> touches_;
    Scene* running_ = nullptr;
    Scene* next_ = nullptr;
    bool inTick_ = false;
    bool animating_ = true;
    bool ending_ = false;
    double time_ = 0;
    unsigned long long ticks_ = 0;
};

} // namespace engine
