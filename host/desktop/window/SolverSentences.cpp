// The verdict line of the solve program has three forms (tools/replay
// solve_main.cpp and Solver.cpp); each is read back by its figures, and a
// line of another form is passed on whole rather than guessed at. The
// editor's tests run the real program on small floors, so a change of form
// shows there.
#include "SolverSentences.h"

#include "Route.h"

#include <cstdio>
#include <string>

namespace desktop {
namespace {

// The route's first steps shown; the solve program prints it whole.
constexpr std::size_t shownSteps = 4;

// A negative count is written as 0, so the digits never carry a sign that would upset the
// grouping.
std::string withThousands(int n)
{
    const std::string digits = std::to_string(n < 0 ? 0 : n);
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // The comma goes in where the digits still to come are a multiple of three: in 12345 that
        // is at i = 2, with three left, giving 12,345. Without i > 0, 123456 would begin with a
        // comma.
        if (i > 0 && (digits.size() - i) % 3 == 0) grouped.push_back(',');
        grouped.push_back(digits[i]);
    }
    return grouped;
}

// Only exactly 1 takes the singular; 0 takes the plural, as in "0 steps".
std::string plural(int n, const char* one, const char* many)
{
    return withThousands(n) + " " + (n == 1 ? one : many);
}

// Returns an empty string when the route does not parse or has no commands, and solvedSentences
// then leaves the sentence out. A route of six commands shows four, joined by semicolons, and ends
// with "and 2 more commands".
std::string firstSteps(int floor, const std::string& routeText)
{
    const replay::RouteParse parsed = replay::parseRoute(routeText);
    if (!parsed.route || parsed.route->commands.empty()) return {};
    const std::vector<replay::RouteCommand>& commands = parsed.route->commands;
    std::string steps = "It begins: ";
    for (std::size_t i = 0; i < commands.size() && i < shownSteps; ++i)
        steps += (i ? "; " : "") + replay::describe(commands[i]);
    if (commands.size() > shownSteps)
        steps += "; and " + plural(static_cast<int>(commands.size() - shownSteps), "more command", "more commands") +
                 " (upstairs_solve " + std::to_string(floor) + " --print shows them all).";
    else
        steps += ".";
    return steps;
}

std::vector<std::string> solvedSentences(int floor, const SolverVerdict& verdict)
{
    int seeds = 0, tries = 0, commands = 0, decisions = 0;
    double seconds = 0;
    // sscanf returns how many figures it stored, so anything but 5 means the line has another form
    // and is passed on whole. The tries are read only to reach the figures behind them.
    if (std::sscanf(verdict.line.c_str(), "solved on %d seeds in %lf s (%d tries), %d commands, %d decision points",
                    &seeds, &seconds, &tries, &commands, &decisions) != 5)
        return {"Solved: " + verdict.line};
    char found[64];
    std::snprintf(found, sizeof found, "%.1f s", seconds);
    std::vector<std::string> lines{"Solved: the hero wins on all " + std::to_string(seeds) +
                                   " test seeds, by a route of " + plural(commands, "command", "commands") +
                                   " with " + plural(decisions, "place", "places") + " to choose a way (found in " +
                                   found + ")."};
    if (const std::string steps = firstSteps(floor, verdict.route); !steps.empty()) lines.push_back(steps);
    return lines;
}

std::vector<std::string> unsolvedSentences(const SolverVerdict& verdict)
{
    double seconds = 0;
    int read = 0;
    // %n stores how many characters were read so far and is not counted in the result, hence the
    // test for 1. It is reached only if the text up to the colon matched; otherwise read stays 0.
    // For "NOT SOLVED in 2.5 s: lost" it is 21, where the reason starts.
    if (std::sscanf(verdict.line.c_str(), "NOT SOLVED in %lf s: %n", &seconds, &read) != 1 || read == 0)
        return {"Not solved: " + verdict.line};
    const std::string why = verdict.line.substr(static_cast<std::size_t>(read));
    // This decides whether the floor is called impossible or merely not won within the budget, so
    // it must be settled before any of the returns below, which all begin with head.
    const bool searched = why.find("every way searched") != std::string::npos;
    const std::string head =
        searched ? "Not solved: the solver tried every way the hero can go, and none wins."
                 : "Not solved: no winning route turned up in the " + withThousands(trialBudgetTries) +
                       " tries the editor gives the solver; the floor may still be winnable.";

    // This reason has no figures to scan, so it is looked for before the long form; what follows
    // the prefix is quoted as it came.
    const std::string lost = "lost before the first decision: ";
    if (const std::size_t at = why.find(lost); at != std::string::npos)
        return {head, "The hero is lost before his first choice of way: " + why.substr(at + lost.size()) + "."};

    int seeds = 0, tries = 0, gathered = 0, col = 0, row = 0, toGoal = 0;
    double played = 0;
    char ending[32] = {};
    // %31[^,] reads up to the comma and leaves room in ending for the closing null. All eight
    // values must be read, or the reason is quoted whole instead of being told with zeros.
    if (std::sscanf(why.c_str(),
                    "no route on %d seeds (%31[^,], %d tries): the furthest try gathered %d things and stood at "
                    "(%d, %d) after %lf s, %d steps short of its next goal",
                    &seeds, ending, &tries, &gathered, &col, &row, &played, &toGoal) != 8)
        return {head, "The solver says: " + why + "."};
    char stood[96];
    std::snprintf(stood, sizeof stood, "stood at (%d, %d) after %.1f s of play", col, row, played);
    std::string furthest = "The try that got furthest had gathered " + plural(gathered, "thing", "things") + " and " +
                           stood + ", ";
    // A negative distance means that no way was open; it must not reach plural, which would write
    // it as "0 steps".
    furthest += toGoal < 0 ? "with no way left open to its next goal." : plural(toGoal, "step", "steps") +
                                                                             " from its next goal.";
    return {head, furthest};
}

} // namespace

// The solved flag decides first, then how the line starts: rfind from position 0 matches only at
// the very beginning. What remains is a reason set by SolverTrial itself, either its deadline text
// or why there was no verdict.
std::vector<std::string> verdictSentences(int floor, const SolverVerdict& verdict)
{
    if (verdict.solved) return solvedSentences(floor, verdict);
    if (verdict.line.rfind("NOT SOLVED", 0) == 0) return unsolvedSentences(verdict);
    double seconds = 0;
    // Matches the text of SolverTrial::stopAtDeadline, so the two must change together. Only the
    // seconds are read back; the number of tries comes from trialBudgetTries, written as 4,000.
    if (std::sscanf(verdict.line.c_str(), "stopped after %lf s", &seconds) == 1) {
        char text[160];
        std::snprintf(text, sizeof text, "Not solved: the solver was stopped after %.0f s, before its %s tries were done; "
                      "the floor may still be winnable.", seconds, withThousands(trialBudgetTries).c_str());
        return {text};
    }
    return {"The solver could not run: " + verdict.line + "."};
}

} // namespace desktop
