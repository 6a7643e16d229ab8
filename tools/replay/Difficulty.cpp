// The difficulty measures. Every one replays the real game on seeds from 1
// up, so the same floor always gets the same row; the random players draw
// their choices from a generator seeded with the player's number.
#include "Difficulty.h"

#include "FieldView.h"
#include "Replayer.h"
#include "Solver.h"

#include "app/GameFace.h"
#include "world/Grid.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <random>
#include <sstream>

namespace replay {

namespace {

// In the same unit as the hook's `now`: a window is tapped once it has been seen up for this long,
// counted from the first frame the Wanderer noticed it.
constexpr double windowWait = 1.5;

// Leaves the timeout and the hooks at their defaults; callers that need others set them on the
// returned copy.
ReplayOptions replayOptions(int floor, std::uint32_t seed, const MeasureOptions& options)
{
    ReplayOptions o;
    o.floor = floor;
    o.seed = seed;
    o.searchPaths = options.searchPaths;
    return o;
}

// A player who decides at every junction, corner and dead end by himself:
// any way but back (back only from a dead end) that does not walk straight
// into a zombie, the least walked of them first; among equals, half the time
// the one nearest his next goal, else one at random. He drops a mine when a
// zombie is two cells away and stands on the exit until it lets him out.
// Windows get their tap once they have had time to come.
class Wanderer {
public:
    explicit Wanderer(std::uint32_t seed) : random_(seed) {}

    // Runs on each frame, but acts at most once per cell for the mine and once for the direction;
    // the other frames fall through the early returns. Every path answers true, unlike the start
    // hook in removableElements, which answers false because it wants no play.
    bool operator()(double now, bool)
    {
        LevelEditor* instance = runningGame();
        if (!instance) return true;
        const LevelEditor& game = *instance;
        const HeroState hero = heroState(game);
        if (hero.inDark || hero.caught || hero.col < 0 || onWall(game)) return true;
        const Cell here{hero.col, hero.row};
        // Entering a cell is the only thing that raises its count and clears both flags. Standing
        // still therefore adds nothing to walked_, and coming back to a cell later allows a fresh
        // decision and another mine there.
        if (!(here == last_)) {
            ++walked_[cellIndex(here.col, here.row)];
            last_ = here;
            decided_ = false;
            tapped_ = false;
        }
        if (mineWindowShowing(game) || windowOverPlay(game)) {
            // The clock starts on the first frame with a window. One first seen at 10.0 gets its
            // tap at 11.5; the reset after the tap makes a window that is still up wait the full
            // time again instead of being tapped on every frame.
            if (!windowSince_) windowSince_ = now;
            if (now - *windowSince_ >= windowWait) {
                sendTap();
                windowSince_.reset();
            }
            return true;
        }
        windowSince_.reset();
        // Nothing has been marked as decided yet, so the question is asked again on the next frame
        // until the hero is there.
        if (!heroReached(here)) return true;
        // This stands before the decided_ check, so a zombie that comes near after the direction
        // was chosen can still draw a mine. tapped_ keeps it to one mine for each entry into a
        // cell.
        if (!tapped_ && minesHeld(game) > 0 && nearestZombie(game) <= 2) {
            sendTap();
            tapped_ = true;
        }
        if (decided_ || (onExit(game) && !FloorState(game).passCardPending())) return true;
        decided_ = true;
        // h is read only where moving is true; for a standing hero no way counts as back and any
        // pick is swiped.
        Direction h{};
        const bool moving = heading(game, h);
        const std::vector<Direction> ways = openWays(game);
        std::vector<Direction> forward;
        for (Direction d : ways)
            if (!moving || d != reverse(h)) forward.push_back(d);
        // Only the way back was open, which is a dead end, so turning round is allowed.
        if (forward.empty()) forward = ways;
        std::vector<Direction> safe;
        for (Direction d : forward)
            if (!zombieAhead(game, d)) safe.push_back(d);
        // With a zombie on every way forward, the way back comes into play too. In a corridor with
        // a zombie ahead, forward holds just that one way, safe ends up empty, and this pass adds
        // the reverse if it is free.
        if (safe.empty())
            for (Direction d : ways)
                if (!zombieAhead(game, d)) safe.push_back(d);
        // No swipe is sent, and as decided_ is already set he does not choose again until he
        // enters another cell.
        if (safe.empty()) return true;
        int least = 1 << 30;
        std::vector<Direction> choices;
        for (Direction d : safe) {
            // A cell not yet entered reads as 0, because the map's operator[] creates the entry,
            // so new ground beats walked ground. With counts 2, 0 and 1 the second way alone
            // remains in choices.
            const int n = walked_[cellIndex(here.col + stepX(d), here.row + stepY(d))];
            if (n < least) {
                least = n;
                choices.clear();
            }
            if (n == least) choices.push_back(d);
        }
        // Half the time he heads for what he still has to fetch.
        if (choices.size() > 1 && std::uniform_int_distribution<int>(0, 1)(random_) == 1) {
            // Compares the distance from the neighbouring cells, not from the hero's own. On a tie
            // min_element keeps the first, so the order of openWays decides.
            const auto nearer = [&](Direction a, Direction b) {
                return stepsToGoalFrom(game, {here.col + stepX(a), here.row + stepY(a)}) <
                       stepsToGoalFrom(game, {here.col + stepX(b), here.row + stepY(b)});
            };
            const Direction best = *std::min_element(choices.begin(), choices.end(), nearer);
            choices.assign(1, best);
        }
        // choices cannot be empty here: safe has at least one way and the first one sets least, so
        // size() - 1 does not wrap.
        const Direction pick = choices[std::uniform_int_distribution<std::size_t>(0, choices.size() - 1)(random_)];
        // A hero already heading that way needs no swipe.
        if (!moving || pick != h) sendSwipe(pick);
        return true;
    }

private:
    std::mt19937 random_;
    // Entries into each cell, keyed by cellIndex, for one replay; each player is a new Wanderer
    // and starts with none.
    std::map<int, int> walked_;
    // Matches no cell he can act on, so the first real cell counts as entered.
    Cell last_{-1, -1};
    bool decided_ = false;
    bool tapped_ = false;
    std::optional<double> windowSince_;
};

// The least time the zombies come to the hero while the route is played.
double closestCall(int floor, const Route& route, const MeasureOptions& options)
{
    // The starting value is also the answer when no frame brings a smaller time, and the table
    // then shows 99.00.
    double closest = 99;
    for (int seed = 1; seed <= options.seeds; ++seed) {
        ReplayOptions o = replayOptions(floor, static_cast<std::uint32_t>(seed), options);
        // Frames where the hero is caught or on the wall are left out of the minimum. The replay's
        // result is not looked at, so a seed the route loses still counts up to the catch.
        o.everyFrame = [&](double, bool) {
            if (const LevelEditor* game = runningGame(); game && !heroState(*game).caught && !onWall(*game))
                closest = std::min(closest, zombieTime(*game));
            return true;
        };
        replayFloor(route, o);
    }
    return closest;
}

// Takes one element away as play begins.
using Alteration = std::function<void(LevelEditor&)>;

// The list is filled by the start hook while replayFloor runs, then returned. Each alteration is
// meant for later games, so it works on the editor it is handed and captures only a cell number by
// value, never the game read here.
std::vector<std::pair<ElementNeed, Alteration>> removableElements(int floor, const MeasureOptions& options)
{
    // The elements are read from a game that has just started.
    std::vector<std::pair<ElementNeed, Alteration>> out;
    ReplayOptions o = replayOptions(floor, 1, options);
    o.atStart = [&] {
        const LevelEditor* game = runningGame();
        if (!game) return false;
        // Hides the int parameter of the same name from here on; the floor number has already gone
        // into o.
        const FloorState floor(*game);
        auto name = [](const char* what, int cell) {
            return std::string(what) + " " + std::to_string(cellCol(cell)) + "," + std::to_string(cellRow(cell));
        };
        for (int cell : floor.keyCells())
            out.push_back({{name("key", cell)}, [cell](LevelEditor& g) { takeAwayPickup(g, cell); }});
        for (int cell : floor.mineCells())
            out.push_back({{name("mine", cell)}, [cell](LevelEditor& g) { takeAwayPickup(g, cell); }});
        if (!floor.darkCells().empty() && floor.switchStandCol() >= 0)
            out.push_back({{"switch"}, [](LevelEditor& g) { takeAwaySwitch(g); }});
        // Without its card the exit never opens: a card is always needed,
        // so it is listed without a search.
        if (floor.passCardPending()) out.push_back({{"card", true}, nullptr});
        return false;
    };
    replayFloor(Route{}, o);
    return out;
}

// Rounds as printf does: fixed(0.98765, 3) gives "0.988". The text is cut at 31 characters.
std::string fixed(double value, int decimals)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// Splits a table line at its bars and trims each part. Text before the first bar is dropped, and
// empty cells in the middle are kept so that the later columns hold their places.
std::vector<std::string> cells(const std::string& line)
{
    std::vector<std::string> out;
    std::stringstream in(line);
    std::string part;
    std::getline(in, part, '|');
    while (std::getline(in, part, '|')) {
        const auto first = part.find_first_not_of(" \n");
        const auto last = part.find_last_not_of(" \n");
        out.push_back(first == std::string::npos ? "" : part.substr(first, last - first + 1));
    }
    // A line ending in "|\n" leaves one blank part after the last bar. Dropping it gives the same
    // number of cells with or without the newline.
    if (!out.empty() && out.back().empty()) out.pop_back();
    return out;
}

// "9/10": seeds won of seeds played.
std::string wins(int won, int of)
{
    return std::to_string(won) + "/" + std::to_string(of);
}

// "key 3,4 needed; mine 5,6 spare", or "-" for none.
std::string needsText(const std::vector<ElementNeed>& needs)
{
    std::string out;
    for (const ElementNeed& e : needs) out += (out.empty() ? "" : "; ") + e.name + (e.needed ? " needed" : " spare");
    return out.empty() ? "-" : out;
}

// Undoes needsText, adding to out. On false, out may already hold the elements before the bad one,
// which is why parseRow reads into a row of its own.
bool readNeeds(const std::string& text, std::vector<ElementNeed>& out)
{
    if (text == "-") return true;
    std::stringstream in(text);
    std::string part;
    while (std::getline(in, part, ';')) {
        if (!part.empty() && part[0] == ' ') part.erase(0, 1);
        // Names contain spaces themselves, so the verdict is what follows the last one: "key 3,4
        // needed" splits into "key 3,4" and "needed".
        const auto space = part.rfind(' ');
        if (space == std::string::npos) return false;
        const std::string verdict = part.substr(space + 1);
        if (verdict != "needed" && verdict != "spare") return false;
        out.push_back({part.substr(0, space), verdict == "needed"});
    }
    return true;
}

// "lattices, holes", or "-" for none.
std::string mechanicsText(const std::vector<std::string>& mechanics)
{
    std::string out;
    for (const std::string& m : mechanics) out += (out.empty() ? "" : ", ") + m;
    return out.empty() ? "-" : out;
}

// The extra %c catches trailing text: "9/10" fills two fields and passes, "9/10x" fills three and
// is refused, as is "11/10". won and of are written only on success.
bool readWins(const std::string& text, int& won, int& of)
{
    int a = 0, b = 0;
    char tail = 0;
    if (std::sscanf(text.c_str(), "%d/%d%c", &a, &b, &tail) != 2 || a < 0 || b < 0 || a > b) return false;
    won = a;
    of = b;
    return true;
}

// Uses the same trailing character test as readWins, so "3" passes and "3 4" does not.
bool readCount(const std::string& text, int& out)
{
    int n = 0;
    char tail = 0;
    if (std::sscanf(text.c_str(), "%d%c", &n, &tail) != 1 || n < 0) return false;
    out = n;
    return true;
}

} // namespace

// The route is empty, so the hero's only commands come from the Wanderer. Players are spread
// evenly over the seeds: with 10 seeds, player 13 plays seed 4. The max keeps the remainder
// defined when seeds is 0.
double randomWinShare(int floor, const MeasureOptions& options)
{
    if (options.players <= 0) return 0;
    int wins = 0;
    for (int player = 0; player < options.players; ++player) {
        ReplayOptions o =
            replayOptions(floor, static_cast<std::uint32_t>(1 + player % std::max(1, options.seeds)), options);
        o.timeout = idleLimit;
        o.everyFrame = Wanderer(static_cast<std::uint32_t>(player));
        if (replayFloor(Route{}, o).won()) ++wins;
    }
    return static_cast<double>(wins) / options.players;
}

double idleGrace(int floor, const MeasureOptions& options)
{
    double grace = idleLimit;
    for (int seed = 1; seed <= options.seeds; ++seed) {
        ReplayOptions o = replayOptions(floor, static_cast<std::uint32_t>(seed), options);
        o.timeout = idleLimit;
        const ReplayResult r = replayFloor(Route{}, o);
        // rfind with position 0 tests the beginning of the text only. A loss whose reason starts
        // with "neither" does not shorten the grace, and neither does any outcome other than Lost.
        if (r.outcome == ReplayResult::Outcome::Lost && r.why.rfind("neither", 0) != 0)
            grace = std::min(grace, r.seconds);
    }
    return grace;
}

// The search comes first because its route feeds the closest call, and the slack columns too when
// no route is recorded. The score comes last because it reads the fields filled before it.
FloorDifficulty measureFloor(int floor, const MeasureOptions& options)
{
    // Every measure replays this one floor: one built game serves them all.
    const KeptScene scene;
    FloorDifficulty d;
    d.floor = floor;
    SolveOptions solve;
    solve.floor = floor;
    solve.searchPaths = options.searchPaths;
    solve.maxTries = options.solveTries;
    // Emptied first so that exactly the seeds 1 to N are searched, whatever the options start
    // with.
    solve.seeds.clear();
    for (int s = 1; s <= options.seeds; ++s) solve.seeds.push_back(static_cast<std::uint32_t>(s));
    const SolveResult route = solveFloor(solve);
    d.solved = route.solved;
    d.decisions = route.decisionPoints;
    d.solveSeconds = route.seconds;
    // An unsolved floor gets 0, which difficultyScore counts like the closest call possible, 20
    // points.
    d.closestCall = route.solved ? closestCall(floor, route.route, options) : 0;
    d.idleGrace = idleGrace(floor, options);
    d.winShare = randomWinShare(floor, options);
    const std::optional<Route> recorded = recordedRoute(floor, options);
    // A recorded route wins over the solver's. With neither, slackSeeds stays 0 and the late
    // columns read "0/0".
    if (recorded || route.solved) {
        const Route& played = recorded ? *recorded : route.route;
        d.slackSeeds = options.seeds;
        // The two lateness arguments are both doubles, start first and command second; swapped,
        // they would still compile.
        d.lateWins = lateWins(floor, played, 0, lateCommand, options);
        d.lateStartWins = lateWins(floor, played, lateStart, 0, options);
        d.jitterShare = jitteredShare(floor, played, options);
        d.turns = routeTurns(floor, played, options);
    }
    if (floor != lastFloor) {
        for (auto& [element, alteration] : removableElements(floor, options)) {
            // The card comes without an alteration and keeps the verdict it was listed with.
            if (alteration) {
                SolveOptions without = solve;
                without.maxTries = options.elementTries;
                without.alter = alteration;
                // A search that runs out of elementTries counts as not won, so too small a budget
                // would turn spare elements into needed ones.
                element.needed = !solveFloor(without).solved;
            }
            d.elements.push_back(element);
        }
        d.hazards = hazardNeeds(solve, options);
    }
    d.score = difficultyScore(d);
    return d;
}

// Runs no search, so without a recorded route only the idle grace is measured.
FloorDifficulty measureFairness(int floor, const MeasureOptions& options)
{
    FloorDifficulty d;
    d.floor = floor;
    d.idleGrace = idleGrace(floor, options);
    if (const std::optional<Route> recorded = recordedRoute(floor, options)) {
        d.slackSeeds = options.seeds;
        d.lateWins = lateWins(floor, *recorded, 0, lateCommand, options);
        d.lateStartWins = lateWins(floor, *recorded, lateStart, 0, options);
        d.turns = routeTurns(floor, *recorded, options);
    }
    return d;
}

// A win share of 0.25, 6 decisions, a closest call of 1.5, an idle grace of 8 and two needed
// elements give 30 + 6 + 5 + 1 + 6 = 48. Calls from 2 seconds and graces from 10 add nothing, so
// the 99 of a floor without zombies does no harm. Hazards are not counted.
double difficultyScore(const FloorDifficulty& d)
{
    int needed = 0;
    for (const ElementNeed& e : d.elements) needed += e.needed ? 1 : 0;
    return 40 * (1 - d.winShare) + d.decisions + 10 * std::max(0.0, 2 - std::min(d.closestCall, 2.0)) +
           0.5 * std::max(0.0, 10 - std::min(d.idleGrace, 10.0)) + 3 * needed;
}

// The 15 columns stand in the order tableRow writes and parseRow indexes, so a change to one needs
// the others. The 0.1 and 0.25 in the titles are typed out and must follow lateCommand and
// lateStart.
std::string tableHeader()
{
    return "| Floor | Decisions | Win share | Closest call (s) | Idle grace (s) | Elements | Late 0.1 s | Start 0.25 s "
           "late | Jittered win share | Score | Solve (s) | Hazards | Needed mechanics | Open-room turns | One-step turns |\n"
           "|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|\n";
}

// Numbers are rounded here, so a row read back holds 0.123 for a share of 0.1234. The line has no
// newline of its own.
std::string tableRow(const FloorDifficulty& d)
{
    return "| " + std::to_string(d.floor) + " | " + (d.solved ? std::to_string(d.decisions) : "unsolved") + " | " +
           fixed(d.winShare, 3) + " | " + fixed(d.closestCall, 2) + " | " + fixed(d.idleGrace, 1) + " | " +
           needsText(d.elements) + " | " + wins(d.lateWins, d.slackSeeds) + " | " +
           wins(d.lateStartWins, d.slackSeeds) + " | " + fixed(d.jitterShare, 2) + " | " + fixed(d.score, 1) + " | " +
           fixed(d.solveSeconds, 2) + " | " + needsText(d.hazards) + " | " + mechanicsText(neededMechanics(d)) + " | " +
           wins(d.turns.open, d.turns.turns) + " | " + std::to_string(d.turns.oneStep) + " |";
}

bool parseRow(const std::string& line, FloorDifficulty& out)
{
    const std::vector<std::string> c = cells(line);
    if (c.size() != 15) return false;
    FloorDifficulty d;
    char* end = nullptr;
    d.floor = static_cast<int>(std::strtol(c[0].c_str(), &end, 10));
    // strtol stops at the first character that is no digit, so the header's "Floor" and the
    // ruler's "---" fail on *end. An empty cell would pass that test, hence the separate check.
    if (c[0].empty() || *end || d.floor < 1 || d.floor > 100) return false;
    d.solved = c[1] != "unsolved";
    d.decisions = d.solved ? std::atoi(c[1].c_str()) : 0;
    d.winShare = std::atof(c[2].c_str());
    d.closestCall = std::atof(c[3].c_str());
    d.idleGrace = std::atof(c[4].c_str());
    if (!readNeeds(c[5], d.elements)) return false;
    if (!readWins(c[6], d.lateWins, d.slackSeeds) || !readWins(c[7], d.lateStartWins, d.slackSeeds)) return false;
    d.jitterShare = std::atof(c[8].c_str());
    d.score = std::atof(c[9].c_str());
    d.solveSeconds = std::atof(c[10].c_str());
    // The mechanics follow from the verdicts: a row that says otherwise was
    // not written by tableRow.
    if (!readNeeds(c[11], d.hazards) || c[12] != mechanicsText(neededMechanics(d)) ||
        !readWins(c[13], d.turns.open, d.turns.turns) || !readCount(c[14], d.turns.oneStep) ||
        d.turns.oneStep > d.turns.open)
        return false;
    // Reached only when every check has passed; a refused line leaves the caller's row as it was.
    out = d;
    return true;
}

} // namespace replay
