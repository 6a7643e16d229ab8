// The trial with posix_spawn and a pipe for the program's output; the
// temporary folder goes whatever the outcome.
#include "RouteTrial.h"

#include "world/BuildingFacts.h"
#include "world/NumberedName.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// Tries a route by handing it to a separate replay program and reading what that prints. tryRoute
// writes the floor and the route into a temporary folder, run starts the program and collects its
// output through a pipe, and the verdict is cut out of that text. The folder object lives until
// tryRoute returns, so the files outlast the program and go on every path out.
extern char** environ;

namespace desktop {
namespace {

namespace fs = std::filesystem;

class TemporaryFolder {
public:
    TemporaryFolder()
    {
        std::string pattern = (fs::temp_directory_path() / "upstairs-trial-XXXXXX").string();
        // mkdtemp replaces the X's in the string itself; on failure path_ stays empty, which
        // tryRoute checks and the destructor skips.
        if (::mkdtemp(pattern.data())) path_ = pattern;
    }
    ~TemporaryFolder()
    {
        std::error_code error;
        if (!path_.empty()) fs::remove_all(path_, error);
    }
    // A copy would delete the same folder a second time, perhaps while the first owner still uses
    // it.
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// Everything the program wrote, once it has ended; nothing when it could not start.
std::optional<std::string> run(const std::vector<std::string>& arguments)
{
    int out[2];
    if (::pipe(out) != 0) return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<char*> argv;
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    // The list must end in null, and its pointers lead into `arguments`, which therefore has to
    // outlive the spawn.
    argv.push_back(nullptr);
    pid_t child = 0;
    const int spawned = ::posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    if (spawned != 0) {
        ::close(out[0]);
        return std::nullopt;
    }
    std::string text;
    char buffer[4096];
    // Reads to the end before waiting: a child with a full pipe would block on its write and never
    // exit. The end comes only once every write end is closed, the parent's included.
    for (;;) {
        const ssize_t got = ::read(out[0], buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        text.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(out[0]);
    int status = 0;
    // Collects the ended child so that no zombie process stays behind; its exit status is not
    // used.
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return text;
}

} // namespace

std::string tryRoute(int floor, const std::string& xml, const replay::Route& route)
{
    const std::string program = UPSTAIRS_REPLAY_PROGRAM;
    if (!fs::exists(program)) return "the replay program is missing (" + program + ")";
    const TemporaryFolder folder;
    if (folder.path().empty()) return "no temporary folder for the trial";
    const fs::path level = folder.path() / numberedName(levelFileNamePattern, floor);
    const fs::path routeFile = folder.path() / "trial.route";
    std::string text;
    for (const replay::RouteCommand& command : route.commands) text += replay::describe(command) + "\n";
    // Both streams are temporaries, closed at the end of their statements, so the files are
    // written out before the program starts.
    std::ofstream(level, std::ios::binary) << xml;
    std::ofstream(routeFile, std::ios::binary) << text;

    const std::optional<std::string> output = run({program, std::to_string(floor), "--levels", folder.path().string(),
                                                   "--route", routeFile.string(), "--seed", "1"});
    if (!output) return "the replay program did not start";
    // Its verdict is the line "floor N, seed 1: ...".
    const std::string::size_type start = output->rfind("seed 1: ");
    if (start == std::string::npos) return "the replay program said nothing";
    // Skips the 8 characters of "seed 1: ", which match the seed passed above: "floor 7, seed 1:
    // won in 2.2 s, 8 steps" becomes "won in 2.2 s, 8 steps".
    std::string verdict = output->substr(start + 8);
    if (const auto end = verdict.find('\n'); end != std::string::npos) verdict.erase(end);
    return verdict;
}

} // namespace desktop
