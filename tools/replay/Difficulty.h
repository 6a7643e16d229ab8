// How hard a floor is, measured through the real game: the decision points
// of the solver's route, the share of seeded random players who win it,
// the closest call along the route, the idle grace (how long a hero who
// never moves lives), which elements the win needs, how late a player may
// be and still win, and one score made of them (its weights and their
// reasons are in README.md beside this file).
#pragma once

#include "Solver.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace replay {

// Twice the longest search a shipped floor makes with an element gone (each
// of them ends with every way searched), so no verdict hangs on the limit.
constexpr int defaultElementTries = 8000;

struct MeasureOptions {
    std::vector<std::string> searchPaths;
    int seeds = 10;           // the solver's, the closest call's and the idle grace's seeds: 1 to N
    int players = 1000;       // random players; player i plays seed 1 + i % seeds
    // Tries (replays of one seed), never seconds, so the table is the same on
    // any machine: for the route, and for each "is it still won without this
    // element?" (no route within them: the element is needed).
    int solveTries = defaultSolveTries;
    int elementTries = defaultElementTries;
    // The folder of the floors' recorded routes (Level_NNN.route), whose
    // slack is measured; without one, or without the floor's file there,
    // the solver's route is.
    std::string routes;
    int jitteredPlayers = 50;
};

// How late the slack columns' player is: every command this long after its
// cue, or the whole route started this long after play begins. A route's
// cue comes about 0.12 s before the cell's centre, so these measure the
// floor's timing, not the cue's.
constexpr double lateCommand = 0.1;
constexpr double lateStart = 0.25;
// The jittered player: each command late by a uniform draw up to
// jitterCommand, the first one by up to jitterStart.
constexpr double jitterCommand = 0.2;
constexpr double jitterStart = 0.5;

struct ElementNeed {
    std::string name; // "key 3,4", "mine 5,6", "switch", "card"; hazards: "holes", "respawn", "clock"
    bool needed = false;
};

// The quarter turns of a route as the hero makes them (README.md,
// Open-room turns): all of them, those on a cell open to the side (an early
// swipe turns a cell early), and of those the ones where the way ahead is
// open too (a late swipe carries him a cell on): they must land within one step.
struct RouteTurns {
    int turns = 0;
    int open = 0;
    int oneStep = 0;
};

struct FloorDifficulty {
    int floor = 0;
    bool solved = false;
    int decisions = 0;
    double winShare = 0;    // 0 to 1
    double closestCall = 0; // seconds; 99 when no zombie ever came near
    double idleGrace = 0;   // seconds, at most idleLimit
    std::vector<ElementNeed> elements;
    // Holes, respawn points and the exit clock, each taken away as a whole:
    // needed when the floor is not won without it, or when the route that
    // wins without it loses with it on some seed (it changes what wins).
    std::vector<ElementNeed> hazards;
    RouteTurns turns; // of the route the slack columns play, on seed 1
    int lateWins = 0;        // seeds won with every command lateCommand late
    int lateStartWins = 0;   // seeds won with the route started lateStart late
    int slackSeeds = 0;      // seeds the two columns above were played on
    double jitterShare = 0;  // 0 to 1: jittered players who win
    double score = 0;
    double solveSeconds = 0; // wall time of the route's search: measured, decides nothing
};

// An idle hero who lives this long counts as never caught.
constexpr double idleLimit = 60;

FloorDifficulty measureFloor(int floor, const MeasureOptions& options);

// Only the quick columns that say whether a person has a fair chance: the
// idle grace and the two late players' seeds (the rest stay 0).
FloorDifficulty measureFairness(int floor, const MeasureOptions& options);

// The verdicts on the floor's hazards (FloorDifficulty::hazards), searched
// with `solve` (the real floor's search) and its tries set to the element budget.
std::vector<ElementNeed> hazardNeeds(const SolveOptions& solve, const MeasureOptions& options);

// The mechanics the floor needs for its win, in this order: "lattices" (a
// key is needed), "mines", "darkness" (the switch is needed), "holes",
// "respawn", "clock". A floor that names two or more combines them.
std::vector<std::string> neededMechanics(const FloorDifficulty& d);
constexpr const char* mechanicNames[] = {"lattices", "mines", "darkness", "holes", "respawn", "clock"};

// The route's turns played on seed 1 (RouteTurns).
RouteTurns routeTurns(int floor, const Route& route, const MeasureOptions& options);

// The one number: see README.md for the weights.
double difficultyScore(const FloorDifficulty& d);

// The share of players of the random policy who win the floor.
double randomWinShare(int floor, const MeasureOptions& options);

// The least time any idle hero lives on seeds 1 to N (idleLimit when none is caught).
double idleGrace(int floor, const MeasureOptions& options);

// The route as a late player plays it: each action (a turn or a tap) comes
// late(i) seconds after its cue, i counting the actions from 0; the first
// action is late by startLate more. Waits keep their length.
Route lateRoute(const Route& route, double startLate, const std::function<double(std::size_t)>& late);

// Seeds 1 to N won by the route played late (lateRoute).
int lateWins(int floor, const Route& route, double startLate, double commandLate, const MeasureOptions& options);

// The share of jittered players who win with the route: player i plays
// seed 1 + i % seeds and draws his lateness from a generator seeded with i.
double jitteredShare(int floor, const Route& route, const MeasureOptions& options);

// The route a floor's slack is measured on: its recorded one when there is one.
std::optional<Route> recordedRoute(int floor, const MeasureOptions& options);

// The ramp of the table's floors 21 to 99, the tutorials left out: the rank
// correlation of score with floor number, and the floors that stand more
// than peakRise above the median of their four neighbours (two each side).
constexpr double peakRise = 25;
double scoreRankCorrelation(const std::vector<FloorDifficulty>& rows);
std::vector<int> peaks(const std::vector<FloorDifficulty>& rows);
// The floors the ramp is measured on: 21 to 99 but the tutorials.
bool onTheRamp(int floor);

// One row of the table (a Markdown line) and back; parseRow answers false for
// a line that is not a row.
std::string tableRow(const FloorDifficulty& d);
bool parseRow(const std::string& line, FloorDifficulty& out);
std::string tableHeader();

} // namespace replay
