// Leak growth of the scene graph, watched per floor. The node count of a
// floor rises and falls with play (mines, explosions, respawned zombies)
// and drops back when the floor is restarted or left; a leak shows as a
// floor whose quietest moment keeps getting busier. So the count is sampled
// while a floor is on screen, the smallest sample of each stretch of
// `window` seconds on that floor is kept, and a floor fails when those
// minima never fall and end more than `bound` nodes above where they began.
#pragma once

#include <algorithm>
#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace reliability {

class NodeGrowth {
public:
    NodeGrowth(double window, std::size_t bound) : window_(window), bound_(bound) {}

    void sample(int floor, double seconds, std::size_t nodes)
    {
        Floor& f = floors_[floor];
        if (f.minima.empty() || seconds - f.windowStart >= window_) {
            f.minima.push_back(nodes);
            f.windowStart = seconds;
        } else {
            f.minima.back() = std::min(f.minima.back(), nodes);
        }
    }

    // One line per floor whose minima grew; empty when none did.
    std::vector<std::string> growing() const
    {
        std::vector<std::string> out;
        for (const auto& [floor, f] : floors_) {
            if (f.minima.size() < 3) continue;
            const bool neverFalls = std::is_sorted(f.minima.begin(), f.minima.end());
            if (neverFalls && f.minima.back() > f.minima.front() + bound_)
                out.push_back("floor " + std::to_string(floor) + ": the scene's quietest node count grew from " +
                              std::to_string(f.minima.front()) + " to " + std::to_string(f.minima.back()) +
                              " over " + std::to_string(f.minima.size()) + " stretches");
        }
        return out;
    }

private:
    struct Floor {
        std::vector<std::size_t> minima;
        double windowStart = 0;
    };
    double window_;
    std::size_t bound_;
    std::map<int, Floor> floors_;
};

} // namespace reliability
