// The trial with posix_spawn and a pipe for the program's standard output
// (its log lines go nowhere, so they cannot break into the route's text),
// read with poll against the deadline; the temporary folder goes whatever
// the outcome. Only this tool reads the clock, never the game it runs.
#include "SolverTrial.h"

#include "world/BuildingFacts.h"
#include "world/NumberedName.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <optional>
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

// The building's floors are made to win on ten seeds; about ten seconds is as
// long as an author waits at the window. The solver's budget counts tries, so
// the same floor gets the same verdict on any machine: 4,000 take about ten
// seconds on a long floor, and the hardest shipped floor needs 1,500.
constexpr int trialSeeds = 10;
constexpr int trialBudgetTries = 4000;

class TemporaryFolder {
public:
    TemporaryFolder()
    {
        std::string pattern = (fs::temp_directory_path() / "upstairs-trial-XXXXXX").string();
        if (::mkdtemp(pattern.data())) path_ = pattern;
    }
    ~TemporaryFolder()
    {
        std::error_code error;
        if (!path_.empty()) fs::remove_all(path_, error);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

struct Run {
    std::string output;
    bool stopped = false; // the deadline came first
};

// Everything the program wrote, once it has ended or been stopped at the
// deadline; nothing when it could not start.
std::optional<Run> run(const std::vector<std::string>& arguments, double seconds)
{
    int out[2];
    if (::pipe(out) != 0) return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<char*> argv;
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t child = 0;
    const int spawned = ::posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    if (spawned != 0) {
        ::close(out[0]);
        return std::nullopt;
    }
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    Run result;
    char buffer[4096];
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) {
            result.stopped = true;
            break;
        }
        pollfd wait{out[0], POLLIN, 0};
        const int ready = ::poll(&wait, 1, static_cast<int>(std::min<long long>(left, 1000)));
        if (ready < 0 && errno == EINTR) continue;
        if (ready < 0) break;
        if (ready == 0) continue;
        const ssize_t got = ::read(out[0], buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        result.output.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(out[0]);
    if (result.stopped) ::kill(child, SIGKILL);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return result;
}

} // namespace

SolverTrial trySolver(int floor, const std::string& xml, double seconds)
{
    SolverTrial trial;
    const std::string program = UPSTAIRS_SOLVE_PROGRAM;
    if (!fs::exists(program)) {
        trial.verdict = "the solve program is missing (" + program + ")";
        return trial;
    }
    const TemporaryFolder folder;
    if (folder.path().empty()) {
        trial.verdict = "no temporary folder for the solver";
        return trial;
    }
    std::ofstream level(folder.path() / numberedName(levelFileNamePattern, floor), std::ios::binary);
    if (!(level << xml).flush()) {
        trial.verdict = "the floor could not be written for the solver";
        return trial;
    }
    level.close();

    const std::optional<Run> ran =
        run({program, std::to_string(floor), "--levels", folder.path().string(), "--seeds", std::to_string(trialSeeds),
             "--budget", std::to_string(trialBudgetTries), "--print"},
            seconds);
    if (!ran) {
        trial.verdict = "the solve program did not start";
        return trial;
    }
    if (ran->stopped) {
        char text[96];
        std::snprintf(text, sizeof text, "not solved: stopped after %.0f s, before its %d tries were done", seconds,
                      trialBudgetTries);
        trial.verdict = text;
        return trial;
    }
    const std::string* output = &ran->output;
    // Its verdict is the line "floor  N  solved on ..." or "floor  N  NOT
    // SOLVED in ...", and the route's text follows a solved one.
    const std::string solved = "  solved on ", unsolved = "  NOT SOLVED in ";
    std::string::size_type start = output->find(solved);
    trial.solved = start != std::string::npos;
    if (!trial.solved) start = output->find(unsolved);
    if (start == std::string::npos) {
        trial.verdict = "the solve program said nothing";
        return trial;
    }
    std::string::size_type end = output->find('\n', start);
    if (end == std::string::npos) end = output->size();
    trial.verdict = trial.solved ? output->substr(start + 2, end - start - 2)
                                 : "not solved in " + output->substr(start + unsolved.size(), end - start - unsolved.size());
    if (trial.solved && end < output->size()) trial.route = output->substr(end + 1);
    return trial;
}

} // namespace desktop
