// Keeps the running actions of every node and steps them each tick, in the
// order they were run. Node::runAction is the usual way in. Each node's and
// each action's live entries are indexed, so stopping or finding a node's
// actions costs what that node has, not what the whole stage runs.
#pragma once

#include "engine/HoledList.h"

#include <cstddef>
#include <unordered_map>

namespace engine {

class Action;
class Node;

class ActionRunner {
public:
    ActionRunner() = default;
    ~ActionRunner();
    ActionRunner(const ActionRunner&) = delete;
    ActionRunner& operator=(const ActionRunner&) = delete;

    // Holds a reference to the action and to its target until the action is
    // done or stopped, so a node with running actions outlives its removal
    // from the graph without clean-up.
    void add(Action* action, Node* target);
    void stop(Action* action);
    void stopAll(Node* target);
    void stopByTag(Node* target, int tag);
    void stopEverything();
    Action* findByTag(const Node* target, int tag) const;
    std::size_t countFor(const Node* target) const;
    std::size_t size() const;

    void tick(double dt);

private:
    struct Entry {
        Action* action;
        Node* target;
        bool removed;
    };
    void retire(std::size_t index);
    void drop(std::size_t index);
    void compact();

    HoledList<Entry> list_;
    // Position of each live action (an action runs once at a time).
    std::unordered_map<const Action*, std::size_t> byAction_;
    int ticking_ = 0;
    int walking_ = 0;
};

} // namespace engine
