// The hazards' verdicts. A floor is always won more easily without a hole,
// a respawn point or the exit's clock, so "is it still won without it?"
// says nothing of them. Instead the floor is searched with the hazard gone
// and the route found there is played on the real floor: when it loses on
// some seed, the hazard changes what wins, and the player has to reckon
// with it. A floor the search cannot win without the hazard needs it too
// (holes that keep the zombies off the hero's way).
#include "Difficulty.h"

#include "Replayer.h"

#include "app/GameFace.h"

#include <algorithm>
#include <iterator>

namespace replay {

namespace {

struct Hazard {
    const char* name;
    void (*takeAway)(LevelEditor&);
};

// The hazards on the floor as play begins, in the table's order.
std::vector<Hazard> hazardsOn(int floor, const MeasureOptions& options)
{
    std::vector<Hazard> out;
    ReplayOptions o;
    o.floor = floor;
    o.searchPaths = options.searchPaths;
    o.atStart = [&] {
        const LevelEditor* game = runningGame();
        if (!game) return false;
        const FloorState state(*game);
        bool holes = false;
        for (int cell = 0; cell < gridCells && !holes; ++cell) holes = state.holeAt(cell);
        if (holes) out.push_back({"holes", takeAwayHoles});
        if (state.respawnPointCount() > 0) out.push_back({"respawn", takeAwayRespawnPoints});
        if (state.timeLeft() > 0) out.push_back({"clock", takeAwayClock});
        return false;
    };
    replayFloor(Route{}, o);
    return out;
}

bool winsEverySeed(const Route& route, const SolveOptions& solve)
{
    for (std::uint32_t seed : solve.seeds) {
        ReplayOptions o;
        o.floor = solve.floor;
        o.seed = seed;
        o.searchPaths = solve.searchPaths;
        if (!replayFloor(route, o).won()) return false;
    }
    return true;
}

} // namespace

std::vector<ElementNeed> hazardNeeds(const SolveOptions& solve, const MeasureOptions& options)
{
    std::vector<ElementNeed> out;
    for (const Hazard& hazard : hazardsOn(solve.floor, options)) {
        SolveOptions without = solve;
        without.maxTries = options.elementTries;
        without.alter = hazard.takeAway;
        const SolveResult found = solveFloor(without);
        out.push_back({hazard.name, !found.solved || !winsEverySeed(found.route, solve)});
    }
    return out;
}

std::vector<std::string> neededMechanics(const FloorDifficulty& d)
{
    const auto needs = [&](const std::vector<ElementNeed>& list, const std::string& prefix) {
        return std::any_of(list.begin(), list.end(), [&](const ElementNeed& e) {
            return e.needed && e.name.compare(0, prefix.size(), prefix) == 0;
        });
    };
    const bool needed[] = {needs(d.elements, "key "),  needs(d.elements, "mine "),  needs(d.elements, "switch"),
                           needs(d.hazards, "holes"), needs(d.hazards, "respawn"), needs(d.hazards, "clock")};
    std::vector<std::string> out;
    for (std::size_t i = 0; i < std::size(mechanicNames); ++i)
        if (needed[i]) out.push_back(mechanicNames[i]);
    return out;
}

} // namespace replay
