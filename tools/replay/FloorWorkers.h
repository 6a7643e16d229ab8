// Floors worked on side by side, each in a child process of its own that
// writes its whole answer down a pipe before it exits. The parent reads the
// pipes as they fill, so a long answer never stalls its child on a full pipe.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <sys/types.h>
#include <utility>
#include <vector>

namespace replay {

class FloorWorkers {
public:
    // Runs `work` for `floor` in a new child; false when no child could be made.
    bool start(int floor, const std::function<std::string()>& work);
    std::size_t running() const { return children_.size(); }
    // Waits until a child has written or ended; gives back the floors whose
    // children have ended, each with everything its child wrote.
    std::vector<std::pair<int, std::string>> collect();

private:
    struct Child {
        pid_t pid;
        int pipe;
        std::string output;
    };
    std::map<int, Child> children_;
};

} // namespace replay
