// Running actions, stepped in the order they were run. Entries are only
// marked while a tick walks the list and released afterwards, so call-backs
// may run or stop any action, their own included. Outside a tick a removed
// entry's references go at once, in list order; its hole stays until holes
// make half the list, so removing entries one by one costs one pass in all.
#include "engine/ActionRunner.h"

#include "engine/Action.h"
#include "engine/Node.h"

#include <algorithm>
#include <utility>

namespace engine {

ActionRunner::~ActionRunner()
{
    stopEverything();
}

void ActionRunner::add(Action* action, Node* target)
{
    if (byAction_.contains(action)) return;
    action->retain();
    target->retain();
    const std::size_t index = entries_.size();
    entries_.push_back({action, target, false});
    byTarget_[target].push_back(index);
    byAction_.emplace(action, index);
    action->start(target);
}

void ActionRunner::retire(std::size_t index)
{
    Entry& entry = entries_[index];
    entry.removed = true;
    auto found = byTarget_.find(entry.target);
    std::vector<std::size_t>& positions = found->second;
    positions.erase(std::find(positions.begin(), positions.end(), index));
    if (positions.empty()) byTarget_.erase(found);
    byAction_.erase(entry.action);
    retired_.push_back(index);
    ++holes_;
}

void ActionRunner::drop(std::size_t index)
{
    if (entries_[index].removed) return;
    retire(index);
    Action* action = entries_[index].action;
    if (!action->isDone()) action->stop();
}

void ActionRunner::stop(Action* action)
{
    auto found = byAction_.find(action);
    if (found == byAction_.end()) return;
    drop(found->second);
    compact();
}

void ActionRunner::stopAll(Node* target)
{
    auto found = byTarget_.find(target);
    if (found == byTarget_.end()) return;
    const std::vector<std::size_t> positions = found->second;
    ++walking_;
    for (std::size_t index : positions) drop(index);
    --walking_;
    compact();
}

void ActionRunner::stopByTag(Node* target, int tag)
{
    auto found = byTarget_.find(target);
    if (found == byTarget_.end()) return;
    for (std::size_t index : found->second)
        if (entries_[index].action->getTag() == tag) {
            drop(index);
            break;
        }
    compact();
}

void ActionRunner::stopEverything()
{
    ++walking_;
    for (std::size_t i = 0; i < entries_.size(); ++i) drop(i);
    --walking_;
    compact();
}

Action* ActionRunner::findByTag(const Node* target, int tag) const
{
    auto found = byTarget_.find(target);
    if (found == byTarget_.end()) return nullptr;
    for (std::size_t index : found->second)
        if (entries_[index].action->getTag() == tag) return entries_[index].action;
    return nullptr;
}

std::size_t ActionRunner::countFor(const Node* target) const
{
    auto found = byTarget_.find(target);
    return found == byTarget_.end() ? 0 : found->second.size();
}

std::size_t ActionRunner::size() const
{
    return entries_.size() - holes_;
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
        if (action->isDone() && !entries_[i].removed) retire(i);
    }
    --ticking_;
    compact();
}

void ActionRunner::compact()
{
    if (ticking_ > 0) return;
    if (!retired_.empty()) {
        std::vector<std::size_t> positions;
        positions.swap(retired_);
        std::sort(positions.begin(), positions.end());
        std::vector<std::pair<Action*, Node*>> gone;
        gone.reserve(positions.size());
        for (std::size_t index : positions) gone.emplace_back(entries_[index].action, entries_[index].target);
        // Releasing may destroy nodes whose clean-up stops more actions; the
        // indexes are consistent before that happens.
        for (auto& [action, target] : gone) {
            action->release();
            target->release();
        }
    }
    if (walking_ == 0 && retired_.empty() && holes_ * 2 > entries_.size()) sweep();
}

void ActionRunner::sweep()
{
    std::erase_if(entries_, [](const Entry& e) { return e.removed; });
    holes_ = 0;
    byTarget_.clear();
    byAction_.clear();
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        byTarget_[entries_[i].target].push_back(i);
        byAction_.emplace(entries_[i].action, i);
    }
}

} // namespace engine
