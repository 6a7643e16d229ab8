// Scheduled calls. As with actions, entries are marked during a tick and
// released afterwards, so a call may schedule or unschedule anything.
// Outside a tick a removed entry's target is released at once, in list
// order; its hole stays until holes make half the list.
#include "engine/Scheduler.h"

#include "engine/Action.h"
#include "engine/Node.h"

#include <algorithm>
#include <utility>

namespace engine {

Scheduler::~Scheduler()
{
    // Each live entry holds a reference to its target, which must be given back.
    unscheduleEverything();
}

void Scheduler::schedule(Node* target, const std::string& key, std::function<void(float)> call, float interval,
                         bool once)
{
    // A target has at most one live entry per key, so scheduling again replaces the old call and
    // restarts its time.
    unschedule(target, key);
    target->retain();
    // A negative interval becomes 0, which tick treats as a call on every tick.
    list_.add({target, key, std::move(call), interval < 0 ? 0.0 : interval, 0.0, once, false});
}

void Scheduler::unschedule(Node* target, const std::string& key)
{
    const std::vector<std::size_t>* live = list_.positionsOf(target);
    if (!live) return;
    // Walks a copy, so retire is free to change the live positions.
    const std::vector<std::size_t> positions = *live;
    for (std::size_t index : positions)
        if (list_.entries()[index].key == key) list_.retire(index);
    compact();
}

void Scheduler::unscheduleAll(Node* target)
{
    const std::vector<std::size_t>* live = list_.positionsOf(target);
    if (!live) return;
    const std::vector<std::size_t> positions = *live;
    for (std::size_t index : positions) list_.retire(index);
    compact();
}

void Scheduler::unscheduleEverything()
{
    for (std::size_t i = 0; i < list_.entries().size(); ++i)
        if (!list_.entries()[i].removed) list_.retire(i);
    compact();
}

bool Scheduler::isScheduled(const Node* target, const std::string& key) const
{
    const std::vector<std::size_t>* live = list_.positionsOf(target);
    if (!live) return false;
    return std::any_of(live->begin(), live->end(), [&](std::size_t index) { return list_.entries()[index].key == key; });
}

std::size_t Scheduler::entryCount() const
{
    return list_.liveCount();
}

std::vector<Scheduler::Phase> Scheduler::phases() const
{
    std::vector<Phase> out;
    // One-shot calls and calls made on every tick are left out.
    for (const Entry& entry : list_.entries())
        if (!entry.removed && !entry.once && entry.interval > 0) out.push_back({entry.target, entry.key, entry.elapsed});
    return out;
}

// Only sets the elapsed time of live entries that match by target and key; a phase without a match
// is ignored.
void Scheduler::restorePhases(const std::vector<Phase>& phases)
{
    std::vector<Entry>& entries = list_.entries();
    for (const Phase& phase : phases)
        if (const std::vector<std::size_t>* live = list_.positionsOf(phase.target))
            for (std::size_t index : *live)
                if (entries[index].key == phase.key) entries[index].elapsed = phase.elapsed;
}

void Scheduler::tick(double dt)
{
    // A count, not a flag, so a tick started inside a call does not compact under the outer one.
    ++ticking_;
    std::vector<Entry>& entries = list_.entries();
    // Fixed up front: entries added by calls wait for the next tick.
    const std::size_t count = entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (entries[i].removed) continue;
        Node* target = entries[i].target;
        // Time does not build up for a target that is paused or off stage.
        if (!target->isRunning() || target->isPaused()) continue;
        KeepAlive keep(target);
        if (entries[i].interval <= 0) {
            // Copied because the call may append entries, which can move the stored function while
            // it runs.
            const auto call = entries[i].call;
            // Retired before the call, so that the call can schedule the same key anew.
            if (entries[i].once) list_.retire(i);
            call(static_cast<float>(dt));
            continue;
        }
        entries[i].elapsed += dt;
        // The entry is looked up again after every call: calls may append.
        while (!entries[i].removed && entries[i].elapsed >= entries[i].interval - Action::timeTolerance) {
            // Subtracting keeps the remainder: with interval 0.5 and 1.2 elapsed, the call runs
            // twice and 0.2 stays. Each run is given the interval, not dt.
            entries[i].elapsed -= entries[i].interval;
            const auto call = entries[i].call;
            const float interval = static_cast<float>(entries[i].interval);
            // Marks the entry removed, which ends the loop even if the time would cover more runs.
            if (entries[i].once) list_.retire(i);
            call(interval);
        }
    }
    // Lowered first, or compact would return without doing anything.
    --ticking_;
    compact();
}

void Scheduler::compact()
{
    if (ticking_ > 0) return;
    if (list_.hasRetired()) {
        // Taken out before anything is destroyed, since dropping a call or a target may run code
        // that comes back here.
        const std::vector<std::size_t> positions = list_.takeRetired();
        // The calls go first, then their targets, as when the entries went.
        std::vector<std::function<void(float)>> calls;
        std::vector<Node*> gone;
        calls.reserve(positions.size());
        gone.reserve(positions.size());
        for (std::size_t index : positions) {
            Entry& entry = list_.entries()[index];
            calls.push_back(std::move(entry.call));
            entry.call = nullptr;
            gone.push_back(entry.target);
        }
        // What the calls captured is destroyed while their targets are still held.
        calls.clear();
        for (Node* target : gone) target->release();
    }
    list_.sweepIfWorthIt();
}

} // namespace engine
