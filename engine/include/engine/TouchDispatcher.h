// Routes touches to the registered listeners (rules in Touch.h).
#pragma once

#include "engine/Touch.h"

#include <cstddef>
#include <map>
#include <memory>
#include <vector>

namespace engine {

class TouchDispatcher {
public:
    TouchDispatcher() = default;
    ~TouchDispatcher();
    TouchDispatcher(const TouchDispatcher&) = delete;
    TouchDispatcher& operator=(const TouchDispatcher&) = delete;

    // The dispatcher holds a reference to each registered listener. Adding a
    // listener that is registered already moves it to the new priority.
    void addListener(TouchListener* listener, int fixedPriority);
    void removeListener(TouchListener* listener);
    void removeAllListeners();
    bool isRegistered(const TouchListener* listener) const;
    std::size_t listenerCount() const;

    // Input, in view coordinates (design units, y down). The view height
    // turns them into world coordinates.
    void touchBegan(int id, Vec2 viewPoint);
    void touchMoved(int id, Vec2 viewPoint);
    void touchEnded(int id, Vec2 viewPoint);
    void touchCancelled(int id, Vec2 viewPoint);
    // Cancels every touch in progress (the app went to the background).
    void cancelAll();

private:
    struct Entry {
        TouchListener* listener;
        int priority;
    };
    struct ActiveTouch {
        Touch touch;
        std::vector<TouchListener*> claimedBy; // each holds a reference
    };
    enum class Phase { Moved, Ended, Cancelled };

    void deliver(int id, Vec2 viewPoint, Phase phase);
    void releaseClaims(ActiveTouch& active);
    Vec2 toWorld(Vec2 viewPoint) const;

    std::vector<Entry> entries_;
    std::map<int, std::shared_ptr<ActiveTouch>> active_;
};

} // namespace engine
