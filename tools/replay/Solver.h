// The solver: searches the hero's decisions on one floor (a way at each
// junction and corner, a wait where he stands, a mine dropped when a zombie
// is near) through the real game and finds a route that wins on every given
// seed, or says it found none and how far it got.
//
// Each try replays a route from the floor's start to the next decision
// point on the headless game; the hero's walk does not depend on the seed,
// so the decision points are the same on every seed and a try is alive
// only when it is alive on all the seeds searched so far. The search is
// best first (nearest to the next goal, then earliest), and a state the
// hero has already reached sooner with the same gatherings is not searched
// again. A route found on the searched seeds is replayed on all of them;
// a seed that loses it joins the search, which starts over.
#pragma once

#include "Route.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class LevelEditor;

namespace replay {

struct SolveOptions {
    int floor = 1;
    std::vector<std::uint32_t> seeds{1};
    std::vector<std::string> searchPaths;
    // Seconds of work (and replays) after which the search gives up; 0: no limit.
    double budgetSeconds = 60;
    int maxTries = 0;
    // Changes the floor as play begins (takes an element away), on every replay.
    std::function<void(LevelEditor&)> alter;
};

struct SolveResult {
    bool solved = false;
    Route route;
    std::string text;        // the route, in the form parseRoute reads
    int decisionPoints = 0;  // cells of the route where the hero had a choice of ways
    int tries = 0;           // replays made
    double seconds = 0;      // of work
    std::string progress;    // when not solved: how far the best try got
};

SolveResult solveFloor(const SolveOptions& options);

// The text of a route, one command a line.
std::string routeText(const Route& route);

} // namespace replay
