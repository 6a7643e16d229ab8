// Calls scheduled on nodes, run at the start of every tick in order of
// scheduling. Node::schedule is the usual way in.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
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
        std::uint64_t order;
    };
    void compact();

    std::vector<Entry> entries_;
    std::uint64_t nextOrder_ = 0;
    int ticking_ = 0;
};

} // namespace engine
