// The floors' solver (tools/replay) run on a floor as it stands in the
// editor: the floor's file goes into a fresh temporary folder and the solve
// program searches it through the real game headless, zombies and all, for
// a bounded number of tries and at most trialSeconds (a floor whose every
// try is slow must not hold the author for long); its verdict and route
// come back. The program
// is started directly with an argument list (no shell), from the build it
// was built in, so the editor's own game is left as it was, and it runs
// beside the window: the window asks once a frame whether it is done, and
// dropping the trial ends the program at once.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <sys/types.h>

namespace desktop {

// Tries the solver gets: about a second and a half on a long floor; the
// hardest shipped floor needs 1,500 (0.6 s). A count, so the same floor
// always gets the same verdict, on any machine.
inline constexpr int trialBudgetTries = 4000;
// The building's floors are made to win on this many seeds.
inline constexpr int trialSeeds = 10;
// Past this the program is stopped and the verdict says so.
inline constexpr double trialSeconds = 30;

struct SolverVerdict {
    bool solved = false;
    // The solve program's verdict line, without the floor's number: "solved
    // on 10 seeds in ...", "NOT SOLVED in ...", or why it could not run.
    std::string line;
    std::string route; // when solved, in the form parseRoute reads
};

class SolverTrial {
public:
    // Starts the solve program on the floor's text, to run at most `seconds`.
    SolverTrial(int floor, const std::string& xml, double seconds = trialSeconds);
    // Ends the program if it still runs, and removes the folder.
    ~SolverTrial();
    SolverTrial(const SolverTrial&) = delete;
    SolverTrial& operator=(const SolverTrial&) = delete;

    // Reads what the program wrote so far, without waiting; the verdict once
    // it has ended (or could not start).
    std::optional<SolverVerdict> poll();
    // Waits for the program to end.
    SolverVerdict wait();

private:
    bool readAvailable(bool block);
    // Stops the program when its time is up; true then.
    bool stopAtDeadline();
    void reap();
    SolverVerdict verdict() const;

    std::string folder_;
    std::string output_;
    std::string failure_; // why the program did not run
    pid_t child_ = -1;
    int out_ = -1;
    bool ended_ = false;
    double seconds_ = trialSeconds;
    std::chrono::steady_clock::time_point deadline_;
};

// The trial run to its end.
SolverVerdict trySolver(int floor, const std::string& xml, double seconds = trialSeconds);

} // namespace desktop
