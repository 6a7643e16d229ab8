// Child processes for floors, read as their pipes fill (FloorWorkers.h).
#include "FloorWorkers.h"

#include <algorithm>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace replay {

// Each floor's work runs in a forked child whose answer comes back through a pipe. start files the
// child's pid and the pipe's read end under the floor number; collect polls those pipes, appends
// what has arrived and, when a pipe gives no more, reaps the child and hands its output over. One
// collect may end no child, so it takes repeated calls until running() is 0 to get every answer.
bool FloorWorkers::start(int floor, const std::function<std::string()>& work)
{
    int fds[2];
    if (pipe(fds) != 0) return false;
    const pid_t pid = fork();
    if (pid < 0) {
        close(fds[0]);
        close(fds[1]);
        return false;
    }
    if (pid == 0) {
        close(fds[0]);
        const std::string out = work();
        std::size_t done = 0;
        while (done < out.size()) {
            const ssize_t n = write(fds[1], out.data() + done, out.size() - done);
            if (n <= 0) break;
            done += static_cast<std::size_t>(n);
        }
        // _exit skips the exit handlers and stdio buffers the child inherited from the parent.
        _exit(0);
    }
    // End of file reaches the parent only once its own copy of the write end is closed too.
    close(fds[1]);
    children_[floor] = {pid, fds[0], ""};
    return true;
}

std::vector<std::pair<int, std::string>> FloorWorkers::collect()
{
    std::vector<std::pair<int, std::string>> ended;
    std::vector<pollfd> waiting;
    for (const auto& [floor, child] : children_) waiting.push_back({child.pipe, POLLIN, 0});
    if (waiting.empty() || poll(waiting.data(), waiting.size(), -1) <= 0) return ended;
    for (const pollfd& ready : waiting) {
        if (!(ready.revents & (POLLIN | POLLHUP | POLLERR))) continue;
        auto it = std::find_if(children_.begin(), children_.end(),
                               [&](const auto& entry) { return entry.second.pipe == ready.fd; });
        char buffer[4096];
        const ssize_t n = read(ready.fd, buffer, sizeof buffer);
        if (n > 0) {
            it->second.output.append(buffer, static_cast<std::size_t>(n));
            continue;
        }
        close(ready.fd);
        int status = 0;
        waitpid(it->second.pid, &status, 0);
        ended.emplace_back(it->first, std::move(it->second.output));
        children_.erase(it);
    }
    return ended;
}

} // namespace replay
