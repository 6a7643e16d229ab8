// Scheduled calls. As with actions, entries are marked during a tick and
// swept afterwards, so a call may schedule or unschedule anything.
#include "engine/Scheduler.h"

#include "engine/Action.h"
#include "engine/Node.h"

#include <algorithm>

namespace engine {

Scheduler::~Scheduler()
{
    unscheduleEverything();
}

void Scheduler::schedule(Node* target, const std::string& key, std::function<void(float)> call, float interval,
                         bool once)
{
    unschedule(target, key);
    target->retain();
    entries_.push_back({target, key, std::move(call), interval < 0 ? 0.0 : interval, 0.0, once, false, nextOrder_++});
}

void Scheduler::unschedule(Node* target, const std::string& key)
{
    for (Entry& e : entries_)
        if (e.target == target && e.key == key) e.removed = true;
    compact();
}

void Scheduler::unscheduleAll(Node* target)
{
    for (Entry& e : entries_)
        if (e.target == target) e.removed = true;
    compact();
}

void Scheduler::unscheduleEverything()
{
    for (Entry& e : entries_) e.removed = true;
    compact();
}

bool Scheduler::isScheduled(const Node* target, const std::string& key) const
{
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const Entry& e) { return e.target == target && e.key == key && !e.removed; });
}

std::size_t Scheduler::entryCount() const
{
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.removed; }));
}

void Scheduler::tick(double dt)
{
    ++ticking_;
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (entries_[i].removed) continue;
        Node* target = entries_[i].target;
        if (!target->isRunning() || target->isPaused()) continue;
        KeepAlive keep(target);
        if (entries_[i].interval <= 0) {
            const auto call = entries_[i].call;
            if (entries_[i].once) entries_[i].removed = true;
            call(static_cast<float>(dt));
            continue;
        }
        entries_[i].elapsed += dt;
        // The entry is looked up again after every call: calls may append.
        while (!entries_[i].removed && entries_[i].elapsed >= entries_[i].interval - Action::timeTolerance) {
            entries_[i].elapsed -= entries_[i].interval;
            const auto call = entries_[i].call;
            const float interval = static_cast<float>(entries_[i].interval);
            if (entries_[i].once) entries_[i].removed = true;
            call(interval);
        }
    }
    --ticking_;
    compact();
}

void Scheduler::compact()
{
    if (ticking_ > 0) return;
    auto keep = std::stable_partition(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.removed; });
    std::vector<Node*> gone;
    for (auto it = keep; it != entries_.end(); ++it) gone.push_back(it->target);
    entries_.erase(keep, entries_.end());
    for (Node* target : gone) target->release();
}

} // namespace engine
