// How hard a floor is, measured through the real game: the decision points
// of the solver's route, the share of seeded random players who win it,
// the closest call along the route, the idle grace (how long a hero who
// never moves lives), which elements the win needs, and one score made of
// them (its weights and their reasons are in README.md beside this file).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace replay {

struct MeasureOptions {
    std::vector<std::string> searchPaths;
    int seeds = 10;           // the solver's, the closest call's and the idle grace's seeds: 1 to N
    int players = 1000;       // random players; player i plays seed 1 + i % seeds
    double solveBudget = 60;  // seconds for the route
    double elementBudget = 8; // seconds for each "is it still won without this element?"
};

struct ElementNeed {
    std::string name; // "key at (3, 4)", "mine at (5, 6)", "switch", "card"
    bool needed = false;
};

struct FloorDifficulty {
    int floor = 0;
    bool solved = false;
    int decisions = 0;
    double winShare = 0;    // 0 to 1
    double closestCall = 0; // seconds; 99 when no zombie ever came near
    double idleGrace = 0;   // seconds, at most idleLimit
    std::vector<ElementNeed> elements;
    double score = 0;
    double solveSeconds = 0;
};

// An idle hero who lives this long counts as never caught.
constexpr double idleLimit = 60;

FloorDifficulty measureFloor(int floor, const MeasureOptions& options);

// The one number: see README.md for the weights.
double difficultyScore(const FloorDifficulty& d);

// The share of players of the random policy who win the floor.
double randomWinShare(int floor, const MeasureOptions& options);

// The least time any idle hero lives on seeds 1 to N (idleLimit when none is caught).
double idleGrace(int floor, const MeasureOptions& options);

// One row of the table (a Markdown line) and back; parseRow answers false for
// a line that is not a row.
std::string tableRow(const FloorDifficulty& d);
bool parseRow(const std::string& line, FloorDifficulty& out);
std::string tableHeader();

} // namespace replay
