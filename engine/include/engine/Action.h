// Timed actions: the only way the game's nodes change over time.
//
// Timing is exact on the virtual clock. An action that completes in the
// middle of a tick hands the rest of that tick to whatever follows it (the
// next action of a sequence, the next round of a repeat), so a sequence of a
// 0.5 s delay and a call-back calls back on the tick that crosses 0.5 s.
// Times are kept in double precision; a remaining time below one
// microsecond counts as reached, so sums of decimal tick lengths land.
#pragma once

#include "engine/Counted.h"

namespace engine {

class Node;

class Action : public Counted {
public:
    // Below this much time left an interval counts as finished.
    static constexpr double timeTolerance = 1e-6;

    virtual double getDuration() const = 0;

    // Starts (or restarts) the action on a target.
    virtual void start(Node* target)
    {
        target_ = target;
        stopped_ = false;
    }
    // Advances by dt seconds and returns the part of dt the action did not
    // use: 0 while it runs, the surplus once it has finished.
    virtual double step(double dt) = 0;
    virtual bool isDone() const = 0;
    // Called when the action is taken off its target before it is done.
    // Composites stop running their parts once this has happened, even in
    // the middle of their own step (a call-back that removed the target).
    virtual void stop() { stopped_ = true; }
    bool wasStopped() const { return stopped_; }

    Node* getTarget() const { return target_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }

protected:
    Node* target_ = nullptr;

private:
    int tag_ = -1;
    bool stopped_ = false;
};

// An action spread over a duration; `update(t)` gets the progress 0..1.
class IntervalAction : public Action {
public:
    explicit IntervalAction(double duration) : duration_(duration < 0 ? 0 : duration) {}

    double getDuration() const override { return duration_; }
    void start(Node* target) override;
    double step(double dt) override;
    bool isDone() const override { return done_; }

    // Progress 0..1; eased actions pass a remapped value.
    virtual void update(float t) = 0;
    double getElapsed() const { return elapsed_; }

private:
    double duration_;
    double elapsed_ = 0;
    bool done_ = false;
};

// An action that happens at once, the first time it is stepped, and hands the
// whole step on.
class InstantAction : public Action {
public:
    double getDuration() const override { return 0; }
    void start(Node* target) override;
    double step(double dt) override;
    bool isDone() const override { return done_; }

protected:
    virtual void perform() = 0;

private:
    bool done_ = false;
};

} // namespace engine
