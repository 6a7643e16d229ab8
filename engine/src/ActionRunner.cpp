// Running actions, stepped in the order they were run. Entries are only
// marked while a tick walks the list and released afterwards, so call-backs
// may run or stop any action, their own included. Outside a tick a removed
// entry's references go at once, in list order (HoledList.h keeps the holes).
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
    byAction_.emplace(action, list_.add({action, target, false}));
    action->start(target);
}

void ActionRunner::retire(std::size_t index)
{
    byAction_.erase(list_.entries()[index].action);
    list_.retire(index);
}

void ActionRunner::drop(std::size_t index)
{
    if (list_.entries()[index].removed) return;
    retire(index);
    Action* action = list_.entries()[index].action;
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
    const std::vector<std::size_t>* live = list_.positionsOf(target);
    if (!live) return;
    const std::vector<std::size_t> positions = *live;
    ++walking_;
    for (std::size_t index : positions) drop(index);
    --walking_;
    compact();
}

void ActionRunner::stopByTag(Node* target, int tag)
{
    const std::vector<std::size_t>* live = list_.positionsOf(target);
    if (!live) return;
    for (std::size_t index : *live)
        if (list_.entries()[index].action->getTag() == tag) {
            drop(index);
            break;
        }
    compact();
}

void ActionRunner::stopEverything()
{
    ++walking_;
    for (std::size_t i = 0; i < list_.entries().size(); ++i) drop(i);
    --walking_;
    compact();
}

Action* ActionRunner::findByTag(const Node* target, int tag) const
{
    const std::vector<std::size_t>* live = list_.positionsOf(target);
    if (!live) return nullptr;
    for (std::size_t index : *live)
        if (list_.entries()[index].action->getTag() == tag) return list_.entries()[index].action;
    return nullptr;
}

std::size_t ActionRunner::countFor(const Node* target) const
{
    const std::vector<std::size_t>* live = list_.positionsOf(target);
    return live ? live->size() : 0;
}

std::size_t ActionRunner::size() const
{
    return list_.liveCount();
}

void ActionRunner::tick(double dt)
{
    ++ticking_;
    // Actions run during this walk are appended and wait for the next tick.
    std::vector<Entry>& entries = list_.entries();
    const std::size_t count = entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (entries[i].removed) continue;
        Action* action = entries[i].action;
        Node* target = entries[i].target;
        if (!target->isRunning() || target->isPaused()) continue;
        KeepAlive keepAction(action);
        KeepAlive keepTarget(target);
        action->step(dt);
        if (action->isDone() && !entries[i].removed) retire(i);
    }
    --ticking_;
    compact();
}

void ActionRunner::compact()
{
    if (ticking_ > 0) return;
    if (list_.hasRetired()) {
        const std::vector<std::size_t> positions = list_.takeRetired();
        std::vector<std::pair<Action*, Node*>> gone;
        gone.reserve(positions.size());
        for (std::size_t index : positions) gone.emplace_back(list_.entries()[index].action, list_.entries()[index].target);
        // Releasing may destroy nodes whose clean-up stops more actions; the
        // indexes are consistent before that happens.
        for (auto& [action, target] : gone) {
            action->release();
            target->release();
        }
    }
    if (walking_ == 0 && list_.sweepIfWorthIt()) {
        byAction_.clear();
        for (std::size_t i = 0; i < list_.entries().size(); ++i) byAction_.emplace(list_.entries()[i].action, i);
    }
}

} // namespace engine
