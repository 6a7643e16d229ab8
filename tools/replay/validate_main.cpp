// upstairs_validate: the proof of the building. Checks every floor's level
// file against the structure rules, then replays every floor's route through
// the real game on seeds 1 to N (10 unless told): floors 1 to 99 must be won
// on every seed, and floor 100's ending must return to the main menu with
// the stored floor unchanged. One line per floor, then a summary; the exit
// status is 0 only when every floor passes.
//
//   upstairs_validate [--seeds N] [--jobs J] [--floors A-B] [--size WxH] [--levels DIR] [--routes DIR] [--table]
//
// Floors are replayed in child processes, J at a time (the machine's cores
// unless told), because a game owns its process's stage while it runs; the
// lines still come out in floor order.
#include "Building.h"
#include "FloorCheck.h"
#include "FloorWorkers.h"
#include "Replayer.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

using replay::ReplayResult;

// What the command line can change. The floor range is inclusive at both ends and defaults to the
// whole building.
struct Options {
    int seeds = 10;
    // 0 means not told; parseArguments replaces it with the core count, so main sees at least 1.
    int jobs = 0;
    int first = 1, last = replay::lastFloor;
    bool table = false;
    int width = designWidth, height = designHeight;
    replay::BuildingPaths paths = replay::defaultPaths();
};

// One floor's verdict, built in the parent. The line may hold further indented lines that name
// what went wrong.
struct FloorOutcome {
    bool passed = true;
    std::string line;    // the progress line
    std::string report;  // the table row
};

// What a child sends back: one line per seed,
// "W|L|E|B seconds steps mineWindow blasts storedFloor backInMenu why".
std::string encode(const ReplayResult& r)
{
    // Indexed by the outcome's numeric value, so the letters must stand in the enum's order. The
    // string in decode repeats that order and has to change with it.
    static const char kinds[] = {'W', 'L', 'E', 'B'};
    char head[96];
    std::snprintf(head, sizeof head, "%c %.3f %d %d %d %d %d ", kinds[static_cast<int>(r.outcome)], r.seconds,
                  r.steps, r.mineWindow ? 1 : 0, r.blasts, r.storedFloor, r.backInMenu ? 1 : 0);
    // A newline ends a record, so one inside the reason would make split see an extra seed.
    std::string why = r.why;
    std::replace(why.begin(), why.end(), '\n', ' ');
    return head + why + "\n";
}

// Reverses encode for one line. "W 12.500 750 1 2 8 0 " gives 12.5 seconds, 750 steps, the mine
// window seen, 2 blasts, stored floor 8, not back in the menu and an empty reason. An empty line
// gives a result that says the replay ended without one.
ReplayResult decode(const std::string& line)
{
    ReplayResult r;
    char kind = 'B';
    int mine = 0, menu = 0, used = 0;
    // Seven fields are converted; %n is not counted in the return value. It stores how many
    // characters were read, which is where the free-text reason begins.
    if (std::sscanf(line.c_str(), "%c %lf %d %d %d %d %d %n", &kind, &r.seconds, &r.steps, &mine, &r.blasts,
                    &r.storedFloor, &menu, &used) < 7) {
        r.why = "the replay ended without a result";
        return r;
    }
    const char* kinds = "WLEB";
    // The letter's position is the enum value, so 'E' gives 2. An unknown letter falls back to 3,
    // the same as 'B'.
    r.outcome = static_cast<ReplayResult::Outcome>(std::strchr(kinds, kind) ? std::strchr(kinds, kind) - kinds : 3);
    r.mineWindow = mine != 0;
    r.backInMenu = menu != 0;
    r.why = line.substr(static_cast<std::size_t>(used));
    return r;
}

// Cuts text into lines without their newlines. A final newline adds no empty entry, so "a\nb\n"
// gives two lines, and empty text gives none.
std::vector<std::string> split(const std::string& text)
{
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        out.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

// Joins the names of the elements the floor uses, in enum order, for the table; a floor with none
// gets "-". The cast relies on the values running from 0 to elementCount - 1.
std::string elementsOf(const FloorPlan& level)
{
    std::string out;
    for (int e = 0; e < replay::elementCount; ++e)
        if (replay::hasElement(level, static_cast<replay::Element>(e))) {
            if (!out.empty()) out += ", ";
            out += replay::elementName(static_cast<replay::Element>(e));
        }
    return out.empty() ? "-" : out;
}

// Runs in the child: every seed of one floor.
std::string replayAllSeeds(int floor, const replay::Route& route, const Options& options)
{
    // Declared outside the loop, so this one object lives through the replays of all the seeds.
    const replay::KeptScene scene;
    std::string out;
    // Seeds run in ascending order and are written in that order. The records carry no seed
    // number, so judge takes the record at index i to be seed i + 1.
    for (int seed = 1; seed <= options.seeds; ++seed) {
        replay::ReplayOptions replayOptions;
        replayOptions.floor = floor;
        replayOptions.seed = static_cast<std::uint32_t>(seed);
        replayOptions.searchPaths = replay::searchPaths(options.paths);
        replayOptions.width = options.width;
        replayOptions.height = options.height;
        out += encode(replay::replayFloor(route, replayOptions));
    }
    return out;
}

// Judges a floor's replays and writes its lines.
FloorOutcome judge(int floor, const std::vector<ReplayResult>& results, const FloorPlan& level,
                   const replay::Route& route)
{
    FloorOutcome outcome;
    int good = 0;
    // 1e9 is a starting value that the first good seed's time is meant to undercut; with no good
    // seed the line prints 0.0 instead.
    double fastest = 1e9, slowest = 0;
    std::string firstFault;
    int steps = 0;
    for (std::size_t i = 0; i < results.size(); ++i) {
        const ReplayResult& r = results[i];
        bool ok = false;
        if (floor == replay::lastFloor) {
            // All three must hold: the ending was reached, the game is back in its menu, and the
            // stored floor is still the last one.
            ok = r.outcome == ReplayResult::Outcome::Ending && r.backInMenu && r.storedFloor == replay::lastFloor;
        } else {
            ok = r.outcome == ReplayResult::Outcome::Won;
            // The z-mine tutorial's floor shows what it teaches: the window
            // opens, and the hunter on the hero's heels walks onto the mine.
            if (ok && floor == replay::tutorialFloor(replay::Element::Mines) && (!r.mineWindow || r.blasts == 0)) {
                // Turns a win into a failure. The specific reason is recorded here first, so the
                // general branch below finds firstFault filled and does not replace it with the
                // summary.
                ok = false;
                if (firstFault.empty())
                    firstFault = "seed " + std::to_string(i + 1) +
                                 (r.mineWindow ? ": no zombie walked onto the mine" : ": the z-mine window never opened");
            }
        }
        // Times and steps come from good seeds only; steps keeps the largest count among them.
        if (ok) {
            ++good;
            fastest = std::min(fastest, r.seconds);
            slowest = std::max(slowest, r.seconds);
            steps = std::max(steps, r.steps);
        } else if (firstFault.empty()) {
            firstFault = "seed " + std::to_string(i + 1) + ": " + replay::summary(r);
        }
    }
    // An empty list would pass, as 0 equals 0, so the caller must supply one result per seed,
    // including for seeds that sent nothing back.
    outcome.passed = good == static_cast<int>(results.size());
    char line[256];
    if (floor == replay::lastFloor)
        std::snprintf(line, sizeof line, "floor %3d  %s  the ending returns to the menu on %d of %d seeds", floor,
                      outcome.passed ? "ok  " : "FAIL", good, static_cast<int>(results.size()));
    else
        std::snprintf(line, sizeof line, "floor %3d  %s  won on %d of %d seeds (%.1f to %.1f s, %d steps)", floor,
                      outcome.passed ? "ok  " : "FAIL", good, static_cast<int>(results.size()),
                      good ? fastest : 0.0, good ? slowest : 0.0, steps);
    outcome.line = line;
    // Appended to the string rather than formatted into the fixed buffer, so a long reason is not
    // cut. Only the first failing seed is explained.
    if (!firstFault.empty()) outcome.line += "\n           " + firstFault;
    char row[256];
    // A countdown of 0 is shown as "-". The temporary strings behind the c_str() calls live until
    // this call has finished.
    std::snprintf(row, sizeof row, "| %d | %s | %s | %zu commands, %d steps |", floor, elementsOf(level).c_str(),
                  level.seconds ? (std::to_string(level.seconds) + " s").c_str() : "-", route.commands.size(), steps);
    outcome.report = row;
    return outcome;
}

// Fills options from the arguments and returns false at the first one it cannot accept, which main
// answers with the usage text.
bool parseArguments(int argc, char** argv, Options& options)
{
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        // The one option without a value, so it is tested before the check for a following
        // argument and may stand last. The other branches step i past the value they used.
        if (arg == "--table") {
            options.table = true;
        } else if (!value) {
            return false;
        } else if (arg == "--seeds") {
            options.seeds = std::atoi(value);
            if (options.seeds < 1 || options.seeds > 1000) return false;
            ++i;
        } else if (arg == "--jobs") {
            options.jobs = std::atoi(value);
            if (options.jobs < 1) return false;
            ++i;
        } else if (arg == "--floors") {
            if (std::sscanf(value, "%d-%d", &options.first, &options.last) != 2) {
                // A single number selects one floor: "5-8" gives 5 to 8, "7" gives 7 to 7. Text
                // that is not a number becomes 0, which the range check below rejects.
                options.first = options.last = std::atoi(value);
            }
            if (options.first < 1 || options.last > replay::lastFloor || options.first > options.last) return false;
            ++i;
        } else if (arg == "--size") {
            if (std::sscanf(value, "%dx%d", &options.width, &options.height) != 2 || options.width < 1 ||
                options.height < 1)
                return false;
            ++i;
        } else if (arg == "--levels") {
            options.paths.levels = value;
            ++i;
        } else if (arg == "--routes") {
            options.paths.routes = value;
            ++i;
        } else {
            return false;
        }
    }
    // sysconf returns -1 when it cannot tell; the maximum with 1 still leaves one worker.
    if (options.jobs == 0) options.jobs = std::max(1L, sysconf(_SC_NPROCESSORS_ONLN));
    return true;
}

} // namespace

// Exits with 2 for bad arguments, 1 when a selected floor failed and 0 otherwise.
int main(int argc, char** argv)
{
    Options options;
    if (!parseArguments(argc, argv, options)) {
        std::fprintf(stderr, "usage: upstairs_validate [--seeds N] [--jobs J] [--floors A-B] [--size WxH] "
                             "[--levels DIR] [--routes DIR] [--table]\n");
        return 2;
    }
    const auto clockStart = std::chrono::steady_clock::now();

    // The structure of every floor first: the building-wide rules need all of them.
    std::map<int, std::vector<std::string>> faults;
    std::vector<FloorPlan> levels;
    std::map<int, replay::Route> routes;
    for (int floor = 1; floor <= replay::lastFloor; ++floor) {
        const std::optional<std::string> xml = replay::readText(replay::levelFile(options.paths, floor));
        FloorPlan level;
        if (!xml) {
            faults[floor].push_back("cannot read " + replay::levelFile(options.paths, floor));
        } else {
            replay::CheckedFloor checked = replay::checkFloorFile(floor, *xml);
            // This assignment replaces the floor's whole list, so it has to come before the route
            // faults are appended.
            faults[floor] = std::move(checked.faults);
            level = std::move(checked.used);
        }
        // Pushed even when the file could not be read, as a default plan, so that floor N stays at
        // index N - 1 for the lookup further down.
        levels.push_back(level);
        const std::optional<std::string> text = replay::readText(replay::routeFile(options.paths, floor));
        if (!text) {
            faults[floor].push_back("cannot read " + replay::routeFile(options.paths, floor));
            continue;
        }
        const replay::RouteParse parsed = replay::parseRoute(*text);
        if (!parsed.route) faults[floor].push_back("route: " + parsed.error);
        else routes[floor] = *parsed.route;
    }
    // Each fault's text names its floor: "floor 12: reason" is filed under 12 as "reason", since
    // the printed line already gives the number.
    for (const std::string& f : replay::checkBuilding(levels)) {
        int floor = 0;
        std::sscanf(f.c_str(), "floor %d: ", &floor);
        const std::size_t colon = f.find(": ");
        faults[floor].push_back(colon == std::string::npos ? f : f.substr(colon + 2));
    }

    // Text still buffered when a process forks is copied into the child and could come out twice.
    // The flush after each printed floor keeps the buffer empty for later launches too.
    std::fflush(stdout);
    replay::FloorWorkers workers;
    std::map<int, std::string> outputs;
    // Two cursors move through the range: nextFloor is the next to launch, nextToPrint the next to
    // report. An entry in outputs marks a floor as ready to report.
    int nextFloor = options.first, nextToPrint = options.first, passed = 0, failed = 0;
    std::vector<std::string> table;
    auto launch = [&](int floor) {
        // A worker that could not start leaves an empty output, so the floor still gets reported
        // and the loop does not wait for it.
        if (!workers.start(floor, [&] { return replayAllSeeds(floor, routes[floor], options); })) outputs[floor] = "";
    };

    while (nextToPrint <= options.last) {
        while (nextFloor <= options.last && static_cast<int>(workers.running()) < options.jobs) {
            // A floor with faults is not replayed. Its empty entry lets printing move past it in
            // turn.
            if (faults[nextFloor].empty() && routes.count(nextFloor)) launch(nextFloor);
            else outputs[nextFloor] = "";
            ++nextFloor;
        }
        // Read whatever the children have written; a child whose pipe has
        // closed is done.
        if (workers.running() > 0 && !outputs.count(nextToPrint))
            for (auto& [floor, output] : workers.collect()) outputs[floor] = std::move(output);
        // Prints the unbroken run of ready floors. If floor 3 finishes before floor 2, its output
        // waits here until 2 has been reported.
        while (outputs.count(nextToPrint)) {
            const int floor = nextToPrint++;
            FloorOutcome outcome;
            if (!faults[floor].empty()) {
                outcome.passed = false;
                char head[32];
                std::snprintf(head, sizeof head, "floor %3d  FAIL  structure", floor);
                outcome.line = head;
                for (const std::string& f : faults[floor]) outcome.line += "\n           " + f;
            } else {
                std::vector<ReplayResult> results;
                for (const std::string& line : split(outputs[floor])) results.push_back(decode(line));
                while (static_cast<int>(results.size()) < options.seeds) results.push_back(decode(""));
                outcome = judge(floor, results, levels[static_cast<std::size_t>(floor - 1)], routes[floor]);
            }
            (outcome.passed ? passed : failed) += 1;
            std::printf("%s\n", outcome.line.c_str());
            std::fflush(stdout);
            table.push_back(outcome.report);
        }
    }

    // Measured from before the level files were read, so it covers the structure checks as well as
    // the replays.
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - clockStart).count();
    if (options.table) {
        std::printf("\n| Floor | Elements | Countdown | Route |\n|---|---|---|---|\n");
        for (const std::string& row : table) std::printf("%s\n", row.c_str());
    }
    std::printf("validated floors %d to %d on %d seeds: %d passed, %d failed, in %.1f s\n", options.first,
                options.last, options.seeds, passed, failed, seconds);
    return failed == 0 ? 0 : 1;
}
