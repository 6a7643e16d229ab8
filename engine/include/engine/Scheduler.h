// Calls scheduled on nodes, run at the start of every tick in order of
// scheduling. Node::schedule is the usual way in. Each node's live entries
// are indexed, so unscheduling a node's calls costs what that node has.
#pragma once

#include "engine/HoledList.h"

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Node;

class Scheduler {
public:
    Scheduler() = default;
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // The scheduler holds a reference to the target while the entry exists.
    void schedule(Node* target, const std::string& key, std::function<void(float)> call,
                  float interval, bool once);
    void unschedule(Node* target, const std::string& key);
    void unscheduleAll(Node* target);
    void unscheduleEverything();
    bool isScheduled(const Node* target, const std::string& key) const;
    std::size_t entryCount() const;

    // Where a repeating call's clock stands: the time since it last ran.
    struct Phase {
        const Node* target;
        std::string key;
        double elapsed;
    };
    // Every live repeating call's phase, in order of scheduling. For a
    // harness that starts a game again on a scene it kept: restoring the
    // phases a fresh game had at that moment gives its calls the same beat.
    std::vector<Phase> phases() const;
    // Sets the clock of each live entry that a phase names; others stay.
    void restorePhases(const std::vector<Phase>& phases);

    // Runs every due call. An entry whose interval fits several times into
    // dt is called that many times, each with the interval as argument.
    void tick(double dt);

private:
    struct Entry {
        Node* target;
        std::string key;
        std::function<void(float)> call;
        double interval;
        double elapsed;
        bool once;
        bool removed;
    };
    void compact();

    HoledList<Entry> list_;
    int ticking_ = 0;
};

} // namespace engine
