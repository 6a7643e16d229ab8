// upstairs_solve: finds a route for floors by searching the hero's decisions
// through the real game, one that wins on seeds 1 to N (10 unless told).
// One line per floor (solved or not, in how many tries and seconds, or how
// far the search got); with --print the route's text follows each line.
//
//   upstairs_solve FLOOR[-LAST] [--seeds N] [--budget SECONDS] [--levels DIR] [--print] [--out DIR]
//
// --out DIR writes each found route to DIR/Level_NNN.route. The exit status
// is 0 only when every floor was solved.
#include "Building.h"
#include "Solver.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

int usage()
{
    std::fprintf(stderr,
                 "usage: upstairs_solve FLOOR[-LAST] [--seeds N] [--budget SECONDS] [--levels DIR] [--print] "
                 "[--out DIR]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    replay::BuildingPaths paths = replay::defaultPaths();
    int first = 0, last = 0, seeds = 10;
    double budget = 60;
    bool print = false;
    std::string out;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--seeds" && hasValue) {
            seeds = std::atoi(argv[++i]);
            if (seeds < 1 || seeds > 1000) return usage();
        } else if (arg == "--budget" && hasValue) {
            budget = std::atof(argv[++i]);
            if (!(budget > 0)) return usage();
        } else if (arg == "--levels" && hasValue) {
            paths.levels = argv[++i];
        } else if (arg == "--out" && hasValue) {
            out = argv[++i];
        } else if (arg == "--print") {
            print = true;
        } else if (first == 0) {
            int n = 0;
            const int read = std::sscanf(arg.c_str(), "%d-%d%n", &first, &last, &n);
            if (read == 1) last = first;
            if (read < 1 || first < 1 || last < first || last > 100) return usage();
        } else {
            return usage();
        }
    }
    if (first == 0) return usage();

    bool all = true;
    for (int floor = first; floor <= last; ++floor) {
        replay::SolveOptions options;
        options.floor = floor;
        options.seeds.clear();
        for (int s = 1; s <= seeds; ++s) options.seeds.push_back(static_cast<std::uint32_t>(s));
        options.searchPaths = replay::searchPaths(paths);
        options.budgetSeconds = budget;
        const replay::SolveResult result = replay::solveFloor(options);
        if (result.solved)
            std::printf("floor %3d  solved on %d seeds in %.2f s (%d tries), %zu commands, %d decision points\n",
                        floor, seeds, result.seconds, result.tries, result.route.commands.size(),
                        result.decisionPoints);
        else
            std::printf("floor %3d  NOT SOLVED in %.2f s: %s\n", floor, result.seconds, result.progress.c_str());
        if (print && result.solved) std::printf("%s", result.text.c_str());
        std::fflush(stdout);
        if (result.solved && !out.empty()) {
            char name[32];
            std::snprintf(name, sizeof name, "/Level_%03d.route", floor);
            std::ofstream(out + name) << result.text;
        }
        all = all && result.solved;
    }
    return all ? 0 : 1;
}
