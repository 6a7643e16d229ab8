// The stage: scenes, the virtual clock and the fixed order of a tick.
#include "engine/Stage.h"

#include "engine/ActionRunner.h"
#include "engine/Counted.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "engine/TouchDispatcher.h"
#include "engine/View.h"

namespace engine {

// Keeps one running scene and at most one waiting scene, each retained while held, and advances
// the virtual clock. A scene change asked for while the scheduler or the actions run waits in
// next_ until both are done; outside a tick it happens at once. reset() builds on end() and then
// restores the clock for another run.
Stage& Stage::instance()
{
    static Stage stage;
    return stage;
}

Stage::Stage()
    : scheduler_(std::make_unique<Scheduler>()),
      actions_(std::make_unique<ActionRunner>()),
      touches_(std::make_unique<TouchDispatcher>())
{
}

Stage::~Stage() = default;

void Stage::setView(std::unique_ptr<View> view)
{
    view_ = std::move(view);
}

Size Stage::getWinSize() const
{
    return view_ ? view_->getDesignResolution() : Size();
}

void Stage::runWithScene(Scene* scene)
{
    if (running_) {
        replaceScene(scene);
        return;
    }
    if (!scene) {
        log("runWithScene: no scene given");
        return;
    }
    scene->retain();
    running_ = scene;
    running_->onEnter();
}

void Stage::replaceScene(Scene* scene)
{
    if (!scene) {
        log("replaceScene: no scene given");
        return;
    }
    if (!running_) {
        runWithScene(scene);
        return;
    }
    // Retained before the old request is released, so asking for the waiting scene again cannot
    // free it. A later request in the same tick replaces an earlier one, which then never enters.
    scene->retain();
    if (next_) next_->release();
    next_ = scene;
    if (!inTick_) swapInNextScene();
}

void Stage::swapInNextScene()
{
    Scene* leaving = running_;
    running_ = next_;
    next_ = nullptr;
    if (leaving) {
        leaving->onExit();
        leaving->cleanup();
        leaving->release();
    }
    if (running_) running_->onEnter();
}

void Stage::tick(double dt)
{
    // A dt of zero still counts as a tick: time_ stays put while ticks_ goes up.
    if (!animating_ || ending_ || dt < 0) return;
    inTick_ = true;
    time_ += dt;
    ++ticks_;
    scheduler_->tick(dt);
    actions_->tick(dt);
    inTick_ = false;
    if (next_) swapInNextScene();
    PendingReleases::drain();
}

void Stage::end()
{
    ending_ = true;
    if (next_) {
        next_->release();
        next_ = nullptr;
    }
    if (running_) {
        Scene* leaving = running_;
        // Cleared before the callbacks, so a nested end() finds no scene to release twice.
        running_ = nullptr;
        leaving->onExit();
        leaving->cleanup();
        leaving->release();
    }
}

void Stage::reset()
{
    end();
    touches_->removeAllListeners();
    actions_->stopEverything();
    scheduler_->unscheduleEverything();
    PendingReleases::drain();
    ending_ = false;
    animating_ = true;
    time_ = 0;
    ticks_ = 0;
}

} // namespace engine
