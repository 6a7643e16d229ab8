// The trial with posix_spawn and a non-blocking pipe for the program's
// standard output (its log lines go nowhere, so they cannot break into the
// route's text). The program has ended when the pipe is at its end and
// waitpid has reaped it; a trial dropped before that, or whose time is up,
// kills it first, so no solver outlives its editor or its time. Only this
// tool reads the clock, never the game it runs.
#include "SolverTrial.h"

#include "world/BuildingFacts.h"
#include "world/NumberedName.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace desktop {
namespace {

namespace fs = std::filesystem;

// The solve program says far less; more is no verdict.
constexpr std::size_t maxOutput = 4 << 20;

std::string makeFolder()
{
    std::string pattern = (fs::temp_directory_path() / "upstairs-trial-XXXXXX").string();
    return ::mkdtemp(pattern.data()) ? pattern : std::string();
}

} // namespace

SolverTrial::SolverTrial(int floor, const std::string& xml, double seconds)
    : seconds_(seconds),
      deadline_(std::chrono::steady_clock::now() +
                std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(seconds)))
{
    const std::string program = UPSTAIRS_SOLVE_PROGRAM;
    std::error_code error;
    if (!fs::is_regular_file(program, error)) {
        failure_ = "the solve program is missing (" + program + ")";
        return;
    }
    folder_ = makeFolder();
    if (folder_.empty()) {
        failure_ = "no temporary folder for the solver";
        return;
    }
    std::ofstream level(fs::path(folder_) / numberedName(levelFileNamePattern, floor), std::ios::binary);
    if (!(level << xml).flush()) {
        failure_ = "the floor could not be written for the solver";
        return;
    }
    level.close();

    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) {
        failure_ = "the solve program did not start";
        return;
    }
    const std::vector<std::string> arguments{program, std::to_string(floor), "--levels", folder_, "--seeds",
                                             std::to_string(trialSeeds), "--budget", std::to_string(trialBudgetTries),
                                             "--print"};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    std::vector<char*> argv;
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const int spawned = ::posix_spawn(&child_, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);
    if (spawned != 0) {
        ::close(pipeEnds[0]);
        child_ = -1;
        failure_ = "the solve program did not start";
        return;
    }
    out_ = pipeEnds[0];
    ::fcntl(out_, F_SETFL, ::fcntl(out_, F_GETFL) | O_NONBLOCK);
}

SolverTrial::~SolverTrial()
{
    if (out_ >= 0) ::close(out_);
    if (child_ > 0) {
        ::kill(child_, SIGKILL);
        while (::waitpid(child_, nullptr, 0) < 0 && errno == EINTR) {
        }
    }
    std::error_code error;
    if (!folder_.empty()) fs::remove_all(folder_, error);
}

bool SolverTrial::stopAtDeadline()
{
    if (std::chrono::steady_clock::now() < deadline_) return false;
    ::kill(child_, SIGKILL);
    reap();
    char text[96];
    std::snprintf(text, sizeof text, "stopped after %.0f s, before its %d tries were done", seconds_,
                  trialBudgetTries);
    failure_ = text;
    return true;
}

void SolverTrial::reap()
{
    ::close(out_);
    out_ = -1;
    while (::waitpid(child_, nullptr, 0) < 0 && errno == EINTR) {
    }
    child_ = -1;
}

// True at the pipe's end, or when the time is up (blocking, it waits no longer).
bool SolverTrial::readAvailable(bool block)
{
    char buffer[4096];
    for (;;) {
        if (block) {
            // Rounded up, so that no time is left only once the deadline has come.
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline_ - std::chrono::steady_clock::now());
            if (left.count() <= 0) return true;
            pollfd wanted{out_, POLLIN, 0};
            const int ready = ::poll(&wanted, 1, static_cast<int>(std::min<long long>(left.count(), 1000)));
            if (ready < 0 && errno != EINTR) return true;
            if (ready <= 0) continue;
        }
        const ssize_t got = ::read(out_, buffer, sizeof buffer);
        if (got > 0) {
            if (output_.size() < maxOutput) output_.append(buffer, static_cast<std::size_t>(got));
            continue;
        }
        if (got == 0) return true;
        if (errno == EINTR) continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK) {
            if (!block) return false;
            continue;
        }
        return true;
    }
}

std::optional<SolverVerdict> SolverTrial::poll()
{
    if (!ended_ && out_ >= 0) {
        if (!readAvailable(false)) {
            if (!stopAtDeadline()) return std::nullopt;
        } else {
            reap();
        }
    }
    ended_ = true;
    return verdict();
}

SolverVerdict SolverTrial::wait()
{
    if (!ended_ && out_ >= 0) {
        readAvailable(true);
        if (!stopAtDeadline()) reap();
    }
    ended_ = true;
    return verdict();
}

SolverVerdict SolverTrial::verdict() const
{
    SolverVerdict verdict;
    if (!failure_.empty()) {
        verdict.line = failure_;
        return verdict;
    }
    // The verdict is the line "floor  N  solved on ..." or "floor  N  NOT
    // SOLVED in ...", and the route's text follows a solved one.
    const std::string solved = "  solved on ", unsolved = "  NOT SOLVED in ";
    std::string::size_type start = output_.find(solved);
    verdict.solved = start != std::string::npos;
    if (!verdict.solved) start = output_.find(unsolved);
    if (start == std::string::npos) {
        verdict.line = "the solve program said nothing";
        return verdict;
    }
    std::string::size_type end = output_.find('\n', start);
    if (end == std::string::npos) end = output_.size();
    verdict.line = output_.substr(start + 2, end - start - 2);
    if (verdict.solved && end < output_.size()) verdict.route = output_.substr(end + 1);
    return verdict;
}

SolverVerdict trySolver(int floor, const std::string& xml, double seconds)
{
    return SolverTrial(floor, xml, seconds).wait();
}

} // namespace desktop
