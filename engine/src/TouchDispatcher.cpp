// One-at-a-time touch dispatch by fixed priority. A touch is offered to a
// snapshot of the listeners taken when it begins; a listener removed during
// dispatch is skipped from then on, one added waits for the next event.
#include "engine/TouchDispatcher.h"

#include "engine/Stage.h"

#include <algorithm>

namespace engine {

// Turns view points into world points and hands each touch to the listeners that claim it.
// touchBegan() asks listeners in priority order and records those that accept under the touch id;
// moves, ends and cancels then go through deliver() to these claimants alone. Entries and claims
// each hold their own reference, so a listener removed in mid-touch outlives its claim but hears
// nothing while unregistered.
TouchDispatcher::~TouchDispatcher()
{
    removeAllListeners();
}

void TouchDispatcher::addListener(TouchListener* listener, int fixedPriority)
{
    if (!listener) return;
    removeListener(listener);
    listener->retain();
    // Kept in offering order, so that a touch need not sort them: by
    // priority, then the order they came in.
    const auto after = std::upper_bound(entries_.begin(), entries_.end(), fixedPriority,
                                        [](int priority, const Entry& e) { return priority < e.priority; });
    entries_.insert(after, {listener, fixedPriority});
}

void TouchDispatcher::removeListener(TouchListener* listener)
{
    for (auto it = entries_.begin(); it != entries_.end(); ++it)
        if (it->listener == listener) {
            TouchListener* gone = it->listener;
            entries_.erase(it);
            gone->release();
            return;
        }
}

void TouchDispatcher::removeAllListeners()
{
    for (auto& [id, active] : active_) releaseClaims(*active);
    active_.clear();
    std::vector<Entry> gone;
    // Swapped out first, so entries_ is already empty while the releases run.
    gone.swap(entries_);
    for (Entry& e : gone) e.listener->release();
}

bool TouchDispatcher::isRegistered(const TouchListener* listener) const
{
    return std::any_of(entries_.begin(), entries_.end(), [listener](const Entry& e) { return e.listener == listener; });
}

std::size_t TouchDispatcher::listenerCount() const
{
    return entries_.size();
}

Vec2 TouchDispatcher::toWorld(Vec2 viewPoint) const
{
    return {viewPoint.x, Stage::instance().getWinSize().height - viewPoint.y};
}

void TouchDispatcher::releaseClaims(ActiveTouch& active)
{
    for (TouchListener* listener : active.claimedBy) listener->release();
    active.claimedBy.clear();
}

void TouchDispatcher::touchBegan(int id, Vec2 viewPoint)
{
    if (active_.count(id)) touchCancelled(id, viewPoint);
    auto active = std::make_shared<ActiveTouch>(ActiveTouch{Touch(id, toWorld(viewPoint)), {}});
    ActiveTouch& touch = *active;

    const std::vector<Entry> order = entries_;
    for (const Entry& entry : order) {
        TouchListener* listener = entry.listener;
        if (!isRegistered(listener) || !listener->onTouchBegan) continue;
        KeepAlive keep(listener);
        TouchEvent event;
        if (listener->onTouchBegan(&touch.touch, &event)) {
            listener->retain();
            touch.claimedBy.push_back(listener);
            if (listener->isSwallowTouches()) break;
        }
        if (event.isStopped()) break;
    }
    if (!touch.claimedBy.empty()) active_[id] = std::move(active);
}

void TouchDispatcher::deliver(int id, Vec2 viewPoint, Phase phase)
{
    auto found = active_.find(id);
    if (found == active_.end()) return;
    // Held here so that handlers may clear the dispatcher. An ending touch is
    // taken out first, so that a handler starting a new touch with the same
    // id does not find this one.
    const std::shared_ptr<ActiveTouch> touch = found->second;
    if (phase != Phase::Moved) active_.erase(found);
    touch->touch.moveTo(toWorld(viewPoint));
    // A copy, because a handler that calls removeAllListeners() during a move empties claimedBy
    // under the loop.
    const std::vector<TouchListener*> claimed = touch->claimedBy;
    for (TouchListener* listener : claimed) {
        if (!isRegistered(listener)) continue;
        KeepAlive keep(listener);
        TouchEvent event;
        const auto& handler = phase == Phase::Moved   ? listener->onTouchMoved
                              : phase == Phase::Ended ? listener->onTouchEnded
                                                      : listener->onTouchCancelled;
        if (handler) handler(&touch->touch, &event);
        if (event.isStopped()) break;
    }
    // Reached after a stopped event too, so the claimants that were passed over are also released.
    if (phase != Phase::Moved) releaseClaims(*touch);
}

void TouchDispatcher::touchMoved(int id, Vec2 viewPoint)
{
    deliver(id, viewPoint, Phase::Moved);
}

void TouchDispatcher::touchEnded(int id, Vec2 viewPoint)
{
    deliver(id, viewPoint, Phase::Ended);
}

void TouchDispatcher::touchCancelled(int id, Vec2 viewPoint)
{
    deliver(id, viewPoint, Phase::Cancelled);
}

void TouchDispatcher::cancelAll()
{
    std::vector<std::pair<int, Vec2>> touches;
    // Collected first, since touchCancelled() erases from active_. The points go back to view
    // coordinates because deliver() flips them again.
    for (const auto& [id, active] : active_) touches.emplace_back(id, active->touch.getLocationInView());
    for (const auto& [id, point] : touches) touchCancelled(id, point);
}

} // namespace engine
