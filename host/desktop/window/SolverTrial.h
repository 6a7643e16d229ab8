// The floors' solver (tools/replay) run on a floor as it stands in the
// editor: the floor's file goes into a fresh temporary folder and the solve
// program searches it through the real game headless, zombies and all, for
// a bounded number of tries and at most a bounded time (a floor whose every
// try is slow must not hold the editor for long); its verdict and route
// come back. The program is started
// directly with an argument list (no shell), from the build it was built in,
// so the editor's own game is left as it was.
#pragma once

#include <string>

namespace desktop {

struct SolverTrial {
    bool solved = false;
    // "solved on 10 seeds in 0.23 s (60 tries), 19 commands, 20 decision
    // points", "not solved in 10.00 s: ..." or why the solver could not run.
    std::string verdict;
    std::string route; // when solved, in the form parseRoute reads
};

// The seconds an author waits for the solver at most; past them the program
// is stopped and the trial says so.
inline constexpr double trialSeconds = 30;

SolverTrial trySolver(int floor, const std::string& xml, double seconds = trialSeconds);

} // namespace desktop
