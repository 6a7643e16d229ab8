// upstairs_difficulty: measures every floor (the solver's route, the random
// players, the closest call, the idle grace, the elements the win needs) and
// writes the difficulty table with a summary per block of ten floors.
//
//   upstairs_difficulty [--floors A-B] [--jobs J] [--players N] [--element-budget TRIES] [--levels DIR]
//                       [--routes DIR] [--out FILE | --check TABLE]
//
// Floors are measured in child processes, J at a time (2 unless told),
// because a game owns its process's stage while it runs. Without --out the
// table goes to standard output. --element-budget is the number of tries
// (replays of one seed) the solver gets for each element taken away: a
// count of work, so the table is the same on any machine. The slack
// columns play each floor's recorded route from --routes (the building's,
// or the --levels folder when that is given), else the solver's.
//
// --check TABLE measures only the quick fairness columns (the idle grace,
// the two late players and the open-room turns) of every floor, and fails
// when a floor's late player loses a seed or the table no longer says what
// the floor does.
#include "Building.h"
#include "Difficulty.h"
#include "FloorWorkers.h"

#include "world/BuildingFacts.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

int usage()
{
    std::fprintf(stderr,
                 "usage: upstairs_difficulty [--floors A-B] [--jobs J] [--players N] [--element-budget TRIES] [--levels DIR] "
                 "[--routes DIR] [--out FILE | --check TABLE]\n");
    return 2;
}

double median(std::vector<double> values)
{
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

std::string summary(const std::vector<replay::FloorDifficulty>& rows)
{
    std::string out = "| Floors | Median score (tutorials and ending aside) | Median win share | Median decisions | Least closest call (s) | "
                      "Least idle grace (s) | Spare elements | Unsolved | Least late 0.1 s | Least start 0.25 s late | "
                      "Median jittered win share | Open-room turns (share) | One-step turns (share) |\n"
                      "|---|---|---|---|---|---|---|---|---|---|---|---|---|\n";
    for (int block = 0; block < 10; ++block) {
        std::vector<double> scores, shares, decisions, jittered;
        double closest = 99, grace = replay::idleLimit;
        int spare = 0, unsolved = 0, late = 1 << 30, lateStart = 1 << 30, seeds = 0, turns = 0, open = 0, oneStep = 0;
        for (const replay::FloorDifficulty& d : rows) {
            if ((d.floor - 1) / 10 != block) continue;
            // A tutorial floor may dip below its block, and the ending is not
            // played: the ramp is the other floors'.
            if (std::find(std::begin(tutorialFloors), std::end(tutorialFloors), d.floor) == std::end(tutorialFloors) &&
                d.floor != lastFloor)
                scores.push_back(d.score);
            shares.push_back(d.winShare);
            decisions.push_back(d.decisions);
            closest = std::min(closest, d.closestCall);
            grace = std::min(grace, d.idleGrace);
            for (const replay::ElementNeed& e : d.elements) spare += e.needed ? 0 : 1;
            unsolved += d.solved ? 0 : 1;
            if (d.floor == lastFloor) continue;
            late = std::min(late, d.lateWins);
            lateStart = std::min(lateStart, d.lateStartWins);
            seeds = std::max(seeds, d.slackSeeds);
            jittered.push_back(d.jitterShare);
            turns += d.turns.turns;
            open += d.turns.open;
            oneStep += d.turns.oneStep;
        }
        if (scores.empty()) continue;
        char line[360];
        std::snprintf(line, sizeof line,
                      "| %d-%d | %.1f | %.3f | %.0f | %.2f | %.1f | %d | %d | %d/%d | %d/%d | %.2f | %d/%d (%.2f) | %d (%.2f) |\n",
                      block * 10 + 1, block * 10 + 10, median(scores), median(shares), median(decisions), closest,
                      grace, spare, unsolved, late, seeds, lateStart, seeds, median(jittered), open, turns,
                      turns > 0 ? static_cast<double>(open) / turns : 0.0, oneStep,
                      turns > 0 ? static_cast<double>(oneStep) / turns : 0.0);
        out += line;
    }
    return out;
}

// The ramp of 21 to 99 in two lines: how closely the score follows the
// floor number, and which floors stand out of their neighbourhood.
std::string rampText(const std::vector<replay::FloorDifficulty>& rows)
{
    char line[160];
    std::snprintf(line, sizeof line, "Rank correlation of score with floor number, floors 21-99 but the tutorials: %.2f\n\n",
                  replay::scoreRankCorrelation(rows));
    std::string out = line;
    out += "Floors more than 25 above the median of their four neighbours:";
    const std::vector<int> high = replay::peaks(rows);
    for (int floor : high) {
        out += ' ';
        out += std::to_string(floor);
    }
    out += high.empty() ? " none\n" : "\n";
    return out;
}

// Which floors need which mechanics: the floors that combine two or more
// (counted on 41 to 99), and from floor 21 on, the floors that need each one.
std::string mechanicsText(const std::vector<replay::FloorDifficulty>& rows)
{
    std::string combined;
    int counted = 0;
    std::map<std::string, std::string> needing;
    for (const replay::FloorDifficulty& d : rows) {
        const std::vector<std::string> mechanics = replay::neededMechanics(d);
        if (mechanics.size() >= 2) {
            std::string names;
            for (const std::string& m : mechanics) names += (names.empty() ? "" : ", ") + m;
            combined += (combined.empty() ? "" : "; ") + std::to_string(d.floor) + " (" + names + ")";
            counted += d.floor >= 41 && d.floor <= 99 ? 1 : 0;
        }
        if (d.floor >= 21)
            for (const std::string& m : mechanics) needing[m] += ' ' + std::to_string(d.floor);
    }
    std::string out = "Floors that need two mechanics or more (" + std::to_string(counted) +
                      " of them on floors 41-99): " + (combined.empty() ? "none" : combined) +
                      "\n\nFloors from 21 that need each mechanic:\n\n";
    for (const char* m : replay::mechanicNames) {
        const auto it = needing.find(m);
        out += std::string("- ") + m + ":" + (it == needing.end() ? " none" : it->second) + "\n";
    }
    return out;
}

// The fairness columns of the table's rows against the floors as they are
// now: a fault for each floor whose idle grace or late play has changed, or
// whose late player loses a seed.
int checkFairness(const std::map<int, std::string>& rows, const std::string& tablePath)
{
    std::map<int, replay::FloorDifficulty> written;
    const std::optional<std::string> text = replay::readText(tablePath);
    if (!text) {
        std::fprintf(stderr, "cannot read the table %s\n", tablePath.c_str());
        return 1;
    }
    std::stringstream in(*text);
    std::string line;
    while (std::getline(in, line)) {
        replay::FloorDifficulty d;
        if (replay::parseRow(line, d)) written[d.floor] = d;
    }
    int faults = 0;
    for (const auto& [floor, row] : rows) {
        int lateWins = 0, lateStartWins = 0, seeds = 0, open = 0, turns = 0, oneStep = 0;
        double grace = 0;
        if (std::sscanf(row.c_str(), "grace %lf late %d start %d of %d turns %d of %d one-step %d", &grace, &lateWins,
                        &lateStartWins, &seeds, &open, &turns, &oneStep) != 7) {
            std::fprintf(stderr, "floor %d: not measured\n", floor);
            ++faults;
            continue;
        }
        const auto it = written.find(floor);
        if (it == written.end() || std::fabs(it->second.idleGrace - grace) > 0.051 || it->second.lateWins != lateWins ||
            it->second.lateStartWins != lateStartWins || it->second.turns.open != open || it->second.turns.turns != turns ||
            it->second.turns.oneStep != oneStep) {
            std::fprintf(stderr, "floor %d: changed since the table was written (now: %s)\n", floor, row.c_str());
            ++faults;
        }
        if (floor != lastFloor && (lateWins != seeds || lateStartWins != seeds)) {
            std::fprintf(stderr, "floor %d: a late player loses (%d/%d with every command 0.1 s late, %d/%d started 0.25 s late)\n",
                         floor, lateWins, seeds, lateStartWins, seeds);
            ++faults;
        }
    }
    std::printf("%zu floors checked, %d faults\n", rows.size(), faults);
    return faults == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    replay::BuildingPaths paths = replay::defaultPaths();
    int first = 1, last = 100, jobs = 2;
    replay::MeasureOptions options;
    std::string out, routes, check;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--floors" && hasValue) {
            const int read = std::sscanf(argv[++i], "%d-%d", &first, &last);
            if (read == 1) last = first;
            if (read < 1 || first < 1 || last < first || last > 100) return usage();
        } else if (arg == "--jobs" && hasValue) {
            jobs = std::atoi(argv[++i]);
            if (jobs < 1) return usage();
        } else if (arg == "--players" && hasValue) {
            options.players = std::atoi(argv[++i]);
            if (options.players < 1) return usage();
        } else if (arg == "--element-budget" && hasValue) {
            char* end = nullptr;
            const long tries = std::strtol(argv[++i], &end, 10);
            if (*end || tries < 1 || tries > 100000000) return usage();
            options.elementTries = static_cast<int>(tries);
        } else if (arg == "--levels" && hasValue) {
            paths.levels = argv[++i];
        } else if (arg == "--routes" && hasValue) {
            routes = argv[++i];
        } else if (arg == "--out" && hasValue) {
            out = argv[++i];
        } else if (arg == "--check" && hasValue) {
            check = argv[++i];
        } else {
            return usage();
        }
    }
    options.searchPaths = replay::searchPaths(paths);
    // Floors from elsewhere have their routes beside them, if any.
    options.routes = !routes.empty() ? routes : paths.levels != replay::defaultPaths().levels ? paths.levels : paths.routes;

    replay::FloorWorkers workers;
    std::map<int, std::string> rows;
    int next = first;
    while (next <= last || workers.running() > 0) {
        while (next <= last && static_cast<int>(workers.running()) < jobs) {
            const int floor = next++;
            const auto work = [&]() -> std::string {
                if (check.empty()) return replay::tableRow(replay::measureFloor(floor, options)) + "\n";
                const replay::FloorDifficulty d = replay::measureFairness(floor, options);
                char line[128];
                std::snprintf(line, sizeof line, "grace %.1f late %d start %d of %d turns %d of %d one-step %d",
                              d.idleGrace, d.lateWins, d.lateStartWins, d.slackSeeds, d.turns.open, d.turns.turns,
                              d.turns.oneStep);
                return line;
            };
            if (!workers.start(floor, work)) return 1;
        }
        for (auto& [floor, output] : workers.collect()) {
            if (check.empty()) std::fprintf(stderr, "%s", output.empty() ? "a floor's measure failed\n" : output.c_str());
            rows[floor] = std::move(output);
        }
    }
    if (!check.empty()) return checkFairness(rows, check);

    std::vector<replay::FloorDifficulty> measured;
    std::string table = replay::tableHeader();
    bool complete = true;
    for (const auto& [floor, row] : rows) {
        replay::FloorDifficulty d;
        if (!replay::parseRow(row, d)) {
            complete = false;
            continue;
        }
        measured.push_back(d);
        table += row;
    }
    // The columns a reader is most likely to misread, told where he reads them.
    const std::string legend =
        "Hazards: the holes, the respawn points and the exit clock, each taken away as a whole; `needed` when the "
        "solver's route on the floor without it loses on the real floor on some seed (or no route wins without "
        "it), `spare` when that route wins every seed. Needed mechanics: lattices (a key needed), mines, darkness "
        "(the switch needed), holes, respawn, clock. Open-room turns: of the route's quarter turns, those on a "
        "cell open to the side (an early swipe turns a cell early); One-step turns: of those, the ones with the "
        "way ahead open too (a late swipe carries the hero on), which must land within one step.\n\n";
    const std::string text = "# The building's difficulty\n\nWritten by `upstairs_difficulty`; the columns and the "
                             "score are explained in tools/replay/README.md.\n\n## Per block of ten floors\n\n" +
                             summary(measured) + "\n" + rampText(measured) + "\n## Mechanics\n\n" + mechanicsText(measured) +
                             "\n## Per floor\n\n" + legend + table;
    if (out.empty()) std::printf("%s", text.c_str());
    else std::ofstream(out) << text;
    return complete ? 0 : 1;
}
