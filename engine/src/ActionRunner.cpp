// Running actions, stepped in the order they were run. Entries are only
// marked while a tick walks the list and swept afterwards, so call-backs may
// run or stop any action, their own included.
#include "engine/ActionRunner.h"

#include "engine/Action.h"
#include "engine/Node.h"

#include <algorithm>

namespace engine {

ActionRunner::~ActionRunner()
{
    stopEverything();
}

void ActionRunner::add(Action* action, Node* target)
{
    for (const Entry& e : entries_)
        if (e.action == action && !e.removed) return;
    action->retain();
    target->retain();
    entries_.push_back({action, target, false});
    action->start(target);
}

void ActionRunner::drop(Entry& entry)
{
    if (entry.removed) return;
    entry.removed = true;
    if (!entry.action->isDone()) entry.action->stop();
}

void ActionRunner::stop(Action* action)
{
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].action == action) drop(entries_[i]);
    compact();
}

void ActionRunner::stopAll(Node* target)
{
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].target == target) drop(entries_[i]);
    compact();
}

void ActionRunner::stopByTag(Node* target, int tag)
{
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].target == target && !entries_[i].removed && entries_[i].action->getTag() == tag) {
            drop(entries_[i]);
            break;
        }
    compact();
}

void ActionRunner::stopEverything()
{
    for (std::size_t i = 0; i < entries_.size(); ++i) drop(entries_[i]);
    compact();
}

Action* ActionRunner::findByTag(const Node* target, int tag) const
{
    for (const Entry& e : entries_)
        if (e.target == target && !e.removed && e.action->getTag() == tag) return e.action;
    return nullptr;
}

std::size_t ActionRunner::countFor(const Node* target) const
{
    return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(), [target](const Entry& e) {
        return e.target == target && !e.removed;
    }));
}

std::size_t ActionRunner::size() const
{
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.removed; }));
}

void ActionRunner::tick(double dt)
{
    ++ticking_;
    // Actions run during this walk are appended and wait for the next tick.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (entries_[i].removed) continue;
        Action* action = entries_[i].action;
        Node* target = entries_[i].target;
        if (!target->isRunning() || target->isPaused()) continue;
        KeepAlive keepAction(action);
        KeepAlive keepTarget(target);
        action->step(dt);
        if (action->isDone() && !entries_[i].removed) entries_[i].removed = true;
    }
    --ticking_;
    compact();
}

void ActionRunner::compact()
{
    if (ticking_ > 0) return;
    std::vector<Entry> gone;
    auto keep = std::stable_partition(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.removed; });
    gone.assign(keep, entries_.end());
    entries_.erase(keep, entries_.end());
    // Releasing may destroy nodes whose clean-up stops more actions; the list
    // is consistent before that happens.
    for (Entry& e : gone) {
        e.action->release();
        e.target->release();
    }
}

} // namespace engine
