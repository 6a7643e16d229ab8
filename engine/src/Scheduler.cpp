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
    unscheduleEverything();
}

void Scheduler::schedule(Node* target, const std::string& key, std::function<void(float)> call, float interval,
                         bool once)
{
    unschedule(target, key);
    target->retain();
    const std::size_t index = entries_.size();
    entries_.push_back({target, key, std::move(call), interval < 0 ? 0.0 : interval, 0.0, once, false});
    byTarget_[target].push_back(index);
}

void Scheduler::retire(std::size_t index)
{
    Entry& entry = entries_[index];
    entry.removed = true;
    auto found = byTarget_.find(entry.target);
    std::vector<std::size_t>& positions = found->second;
    positions.erase(std::find(positions.begin(), positions.end(), index));
    if (positions.empty()) byTarget_.erase(found);
    retired_.push_back(index);
    ++holes_;
}

void Scheduler::unschedule(Node* target, const std::string& key)
{
    auto found = byTarget_.find(target);
    if (found == byTarget_.end()) return;
    const std::vector<std::size_t> positions = found->second;
    for (std::size_t index : positions)
        if (entries_[index].key == key) retire(index);
    compact();
}

void Scheduler::unscheduleAll(Node* target)
{
    auto found = byTarget_.find(target);
    if (found == byTarget_.end()) return;
    const std::vector<std::size_t> positions = found->second;
    for (std::size_t index : positions) retire(index);
    compact();
}

void Scheduler::unscheduleEverything()
{
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (!entries_[i].removed) retire(i);
    compact();
}

bool Scheduler::isScheduled(const Node* target, const std::string& key) const
{
    auto found = byTarget_.find(target);
    if (found == byTarget_.end()) return false;
    return std::any_of(found->second.begin(), found->second.end(),
                       [&](std::size_t index) { return entries_[index].key == key; });
}

std::size_t Scheduler::entryCount() const
{
    return entries_.size() - holes_;
}

std::vector<Scheduler::Phase> Scheduler::phases() const
{
    std::vector<Phase> out;
    for (const Entry& entry : entries_)
        if (!entry.removed && !entry.once && entry.interval > 0) out.push_back({entry.target, entry.key, entry.elapsed});
    return out;
}

void Scheduler::restorePhases(const std::vector<Phase>& phases)
{
    for (const Phase& phase : phases) {
        const auto found = byTarget_.find(phase.target);
        if (found == byTarget_.end()) continue;
        for (std::size_t index : found->second)
            if (entries_[index].key == phase.key) entries_[index].elapsed = phase.elapsed;
    }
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
            if (entries_[i].once) retire(i);
            call(static_cast<float>(dt));
            continue;
        }
        entries_[i].elapsed += dt;
        // The entry is looked up again after every call: calls may append.
        while (!entries_[i].removed && entries_[i].elapsed >= entries_[i].interval - Action::timeTolerance) {
            entries_[i].elapsed -= entries_[i].interval;
            const auto call = entries_[i].call;
            const float interval = static_cast<float>(entries_[i].interval);
            if (entries_[i].once) retire(i);
            call(interval);
        }
    }
    --ticking_;
    compact();
}

void Scheduler::compact()
{
    if (ticking_ > 0) return;
    if (!retired_.empty()) {
        std::vector<std::size_t> positions;
        positions.swap(retired_);
        std::sort(positions.begin(), positions.end());
        // The calls go first, then their targets, as when the entries went.
        std::vector<std::function<void(float)>> calls;
        std::vector<Node*> gone;
        calls.reserve(positions.size());
        gone.reserve(positions.size());
        for (std::size_t index : positions) {
            calls.push_back(std::move(entries_[index].call));
            entries_[index].call = nullptr;
            gone.push_back(entries_[index].target);
        }
        calls.clear();
        for (Node* target : gone) target->release();
    }
    if (retired_.empty() && holes_ * 2 > entries_.size()) sweep();
}

void Scheduler::sweep()
{
    std::erase_if(entries_, [](const Entry& e) { return e.removed; });
    holes_ = 0;
    byTarget_.clear();
    for (std::size_t i = 0; i < entries_.size(); ++i) byTarget_[entries_[i].target].push_back(i);
}

} // namespace engine
