// Sequences, parallel groups and repeats. Each hands the time its current
// part did not use straight on to the next part within the same step, and
// stops running parts as soon as it has itself been stopped (a part's
// call-back removed the target, say).
#include "engine/Actions.h"

#include <algorithm>
#include <array>
#include <limits>
#include <span>
#include <utility>
#include <vector>

namespace engine::act {
namespace {

using PartList = std::span<Action* const>;

// A composite's parts, each with a reference; null parts are left out.
// Zombies make a sequence and a group of two parts on every step, so a few
// parts stay inside the composite itself and only a longer list takes memory
// of its own.
class Parts {
public:
    explicit Parts(PartList parts)
    {
        const auto count = static_cast<std::size_t>(std::count_if(parts.begin(), parts.end(), [](Action* part) {
            return part != nullptr;
        }));
        if (count > few_.size()) many_.reserve(count);
        for (Action* part : parts) {
            if (!part) continue;
            part->retain();
            if (count > few_.size())
                many_.push_back(part);
            else
                few_[size_++] = part;
        }
    }
    ~Parts()
    {
        for (Action* part : list()) part->release();
    }
    Parts(const Parts&) = delete;
    Parts& operator=(const Parts&) = delete;
    PartList list() const { return many_.empty() ? PartList(few_.data(), size_) : PartList(many_); }

private:
    std::array<Action*, 3> few_{};
    std::size_t size_ = 0;
    std::vector<Action*> many_;
};

// Composites take their progress from step(); update() only serves eases,
// which drive them by absolute progress.
class Composite : public IntervalAction {
public:
    using IntervalAction::IntervalAction;
    void start(Node* target) override
    {
        IntervalAction::start(target);
        driven_ = 0;
    }
    // Turns absolute progress into a forward step. With a duration of 2, t = 0.25 advances by 0.5
    // and a following t = 0.5 by another 0.5. A smaller t than before does nothing, since parts
    // cannot run backwards.
    void update(float t) override
    {
        const double wanted = t * getDuration();
        if (wanted > driven_) {
            advance(wanted - driven_);
            driven_ = wanted;
        }
    }
    // Replaces IntervalAction::step, so the base class's own elapsed time and done flag play no
    // part here; finished() alone decides. Once finished, the whole dt goes back to the caller.
    double step(double dt) override
    {
        if (finished()) return dt;
        const double left = advance(dt);
        return finished() ? left : 0;
    }
    bool isDone() const override { return finished(); }

protected:
    // Runs the parts for dt; returns the unused time once all are finished.
    virtual double advance(double dt) = 0;
    virtual bool finished() const = 0;

private:
    double driven_ = 0;
};

class Sequence : public Composite {
public:
    explicit Sequence(PartList parts) : Composite(total(parts)), parts_(parts) {}

    // Starts the first part only; advance() starts each later one when its predecessor is done.
    void start(Node* target) override
    {
        Composite::start(target);
        index_ = 0;
        if (!parts_.list().empty()) parts_.list()[0]->start(target);
    }
    void stop() override
    {
        Composite::stop();
        // A finished sequence has index_ past the end and no part left to stop.
        if (index_ < parts_.list().size()) parts_.list()[index_]->stop();
    }

protected:
    double advance(double dt) override
    {
        const PartList parts = parts_.list();
        while (index_ < parts.size()) {
            dt = parts[index_]->step(dt);
            if (wasStopped()) return 0;
            if (!parts[index_]->isDone()) return 0;
            if (++index_ < parts.size()) parts[index_]->start(target_);
        }
        return dt;
    }
    bool finished() const override { return index_ >= parts_.list().size(); }

private:
    static double total(PartList parts)
    {
        double sum = 0;
        for (Action* part : parts)
            if (part) sum += part->getDuration();
        return sum;
    }
    Parts parts_;
    std::size_t index_ = 0;
};

class Together : public Composite {
public:
    explicit Together(PartList parts) : Composite(longest(parts)), parts_(parts) {}

    void start(Node* target) override
    {
        Composite::start(target);
        elapsed_ = 0;
        for (Action* part : parts_.list()) part->start(target);
    }
    void stop() override
    {
        Composite::stop();
        // Parts end at different times, so those already done are left alone.
        for (Action* part : parts_.list())
            if (!part->isDone()) part->stop();
    }

protected:
    double advance(double dt) override
    {
        elapsed_ += dt;
        for (Action* part : parts_.list()) {
            if (!part->isDone()) part->step(dt);
            if (wasStopped()) return 0;
        }
        if (!finished()) return 0;
        return std::max(0.0, elapsed_ - getDuration());
    }
    bool finished() const override
    {
        const PartList parts = parts_.list();
        return std::all_of(parts.begin(), parts.end(), [](Action* a) { return a->isDone(); });
    }

private:
    static double longest(PartList parts)
    {
        double most = 0;
        for (Action* part : parts)
            if (part) most = std::max(most, part->getDuration());
        return most;
    }
    Parts parts_;
    double elapsed_ = 0;
};

class Repeat : public Composite {
public:
    Repeat(Action* part, unsigned times) : Composite(part->getDuration() * times), part_(PartList(&part, 1)), times_(times) {}

    void start(Node* target) override
    {
        Composite::start(target);
        count_ = 0;
        // With zero times the part is never started and the action counts as finished immediately.
        if (times_ > 0) part()->start(target);
    }
    void stop() override
    {
        Composite::stop();
        part()->stop();
    }

protected:
    // Restarts the same part object for each round and carries the surplus over. For a part of 1
    // run 3 times, a step of 2.5 leaves 1.5, then 0.5, and the third round stands at 0.5. There is
    // no restart after the last round.
    double advance(double dt) override
    {
        while (count_ < times_) {
            dt = part()->step(dt);
            if (wasStopped() || !part()->isDone()) return 0;
            if (++count_ < times_) part()->start(target_);
        }
        return dt;
    }
    bool finished() const override { return count_ >= times_; }

private:
    Action* part() const { return part_.list()[0]; }
    Parts part_;
    unsigned times_;
    unsigned count_ = 0;
};

class Forever : public Action {
public:
    explicit Forever(Action* part) : part_(PartList(&part, 1)) {}

    double getDuration() const override { return std::numeric_limits<double>::infinity(); }
    void start(Node* target) override
    {
        Action::start(target);
        part()->start(target);
    }
    void stop() override
    {
        Action::stop();
        part()->stop();
    }
    bool isDone() const override { return false; }
    // Several rounds can fit in one step: a part of 1 stepped by 2.5 is restarted twice and ends
    // half way through its third round. The return value is 0 on each path, as no time is ever
    // left over.
    double step(double dt) override
    {
        for (;;) {
            dt = part()->step(dt);
            if (wasStopped() || !part()->isDone()) return 0;
            part()->start(target_);
            // A part that takes no time would loop without end within one tick.
            if (part()->getDuration() <= timeTolerance) return 0;
        }
    }

private:
    Action* part() const { return part_.list()[0]; }
    Parts part_;
};

// Hands the new action to the pending-release pool; a caller that keeps it past the next drain
// must retain it.
template <class T>
T* made(T* action)
{
    action->autorelease();
    return action;
}

} // namespace

IntervalAction* sequence(std::initializer_list<Action*> parts)
{
    return made(new Sequence(PartList(parts.begin(), parts.size())));
}
IntervalAction* sequence(const std::vector<Action*>& parts) { return made(new Sequence(parts)); }
IntervalAction* together(std::initializer_list<Action*> parts)
{
    return made(new Together(PartList(parts.begin(), parts.size())));
}
IntervalAction* together(const std::vector<Action*>& parts) { return made(new Together(parts)); }

IntervalAction* repeat(Action* part, unsigned times)
{
    // A null part yields a zero delay, so the result can go into a sequence or an ease like any
    // other.
    if (!part) return delay(0);
    return made(new Repeat(part, times));
}

Action* forever(Action* part)
{
    if (!part) return delay(0);
    return made(new Forever(part));
}

} // namespace engine::act
