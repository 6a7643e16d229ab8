// The search of the solver. A node is a route whose replay stopped at a
// decision point with the hero alive on every searched seed; its children
// are the route plus one choice there. Node order: least estimate first,
// the estimate being the seconds played plus the walk to the next goal,
// less a bonus for everything gathered (so a try that picked up the key is
// preferred to one that has not, wherever they stand).
#include "Solver.h"

#include "FieldView.h"
#include "Replayer.h"

#include "app/GameFace.h"
#include "world/Grid.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <optional>
#include <queue>
#include <tuple>

namespace replay {

namespace {

// Seconds the estimate counts for one cell of the hero's walk.
constexpr double heroStep = 0.2496;
constexpr double windowWait = 1.5;
// Limits the one-second waits that may follow each other at one stop; without it, standing still
// would give new nodes without end.
constexpr int maxWaitsInPlace = 8;
// Seconds of play, not of computing. A try that reaches it counts as lost, so no route longer than
// this can be found.
constexpr double tryTimeout = 150;

// Where a try's replay stopped.
struct Stop {
    // Starts as Lost, so a replay that ends before the Watcher has recorded anything is not
    // mistaken for a decision.
    enum class Kind { Decision, Won, Lost } kind = Kind::Lost;
    Cell cell;
    std::optional<Direction> heading;
    std::vector<Direction> ways;
    bool window = false;     // a window asks for a tap
    bool standing = false;   // nothing ahead: he stands here unless told
    double now = 0;
    std::uint64_t key = 0;
    int progress = 0;
    // 999 stands for no known distance; progressText prints it as -1.
    int toGoal = 999;
    int mines = 0;
    int nearZombie = 99;
    // Runs parallel to ways: entry i belongs to ways[i].
    std::vector<bool> zombieAhead; // per way
    std::string why;
};

struct Node {
    Route route;
    // Must stay as long as route.commands, because tidy reads both by the same index.
    std::vector<bool> straight; // per command: a swipe the way he was going anyway
    Stop stop;
    int decisions = 0;          // choice points passed
    int waitsHere = 0;
    double estimate = 0;
};

// Leaves the line at 0; number fills it in once the route is finished.
RouteCommand command(RouteCommand::Action action, const Cell& at)
{
    RouteCommand c;
    c.action = action;
    c.at = at;
    return c;
}

// The replay hook: lets the route run out, then stops at the hero's next
// decision point and records it.
class Watcher {
public:
    // The replay keeps its own copy of the Watcher, so the findings go out through the reference,
    // and the Stop must outlive the replay. After a tap or a wait skip_ stays empty, so the same
    // cell can be decided on again.
    Watcher(const Route& route, Stop& stop) : stop_(stop)
    {
        // After a swipe at a cell his choice there is made: the next
        // decision lies beyond it.
        if (!route.commands.empty() && route.commands.back().action == RouteCommand::Action::Go)
            skip_ = route.commands.back().at;
    }

    bool operator()(double now, bool routeDone)
    {
        if (!routeDone) return true;
        const LevelEditor* instance = runningGame();
        if (!instance) return true;
        const LevelEditor& game = *instance;
        const HeroState hero = heroState(game);
        if (hero.inDark || hero.caught || hero.col < 0 || onWall(game)) return true;
        const Cell here{hero.col, hero.row};
        if (skip_) {
            if (here == *skip_) return true;
            skip_.reset();
        }
        if (!heroReached(here)) return true;
        const bool window = mineWindowShowing(game) || windowOverPlay(game);
        if (!window && onExit(game) && !FloorState(game).passCardPending()) return true; // he walks out once the clock allows
        Direction h{};
        const bool moving = heading(game, h);
        std::vector<Direction> ways = openWays(game);
        const bool aheadOpen = moving && std::find(ways.begin(), ways.end(), h) != ways.end();
        if (!window && aheadOpen) {
            const auto sideways = std::count_if(ways.begin(), ways.end(), [&](Direction d) { return d != h && d != reverse(h); });
            if (sideways == 0) {
                skip_ = here; // a corridor cell: nothing to decide
                return true;
            }
        }
        stop_.kind = Stop::Kind::Decision;
        stop_.cell = here;
        if (moving) stop_.heading = h;
        stop_.window = window;
        stop_.standing = !aheadOpen;
        stop_.now = now;
        stop_.key = progressKey(game);
        stop_.progress = progressCount(game);
        stop_.toGoal = stepsToGoal(game);
        stop_.mines = minesHeld(game);
        stop_.nearZombie = nearestZombie(game);
        for (Direction d : ways) stop_.zombieAhead.push_back(zombieAhead(game, d));
        stop_.ways = std::move(ways);
        return false;
    }

private:
    Stop& stop_;
    std::optional<Cell> skip_;
};

class Search {
public:
    explicit Search(const SolveOptions& options)
        : options_(options), started_(std::chrono::steady_clock::now())
    {
    }

    // Searches on the first seed alone, then plays the found route on all seeds. A seed that loses
    // joins the searched ones and the search starts anew: with seeds 1, 2, 3 and a loss on 3, the
    // next round runs on 1 and 3. Most tries thus cost few replays. Without seeds, seed 1 is
    // searched and nothing further is checked.
    SolveResult run()
    {
        SolveResult result;
        std::vector<std::uint32_t> searched{options_.seeds.empty() ? 1u : options_.seeds.front()};
        for (;;) {
            const std::optional<Node> found = search(searched);
            if (!found) {
                result.progress = progressText(searched);
                break;
            }
            const std::optional<std::uint32_t> loser = firstLosingSeed(found->route);
            if (!loser) {
                result.solved = true;
                result.route = tidy(*found);
                result.decisionPoints = found->decisions;
                break;
            }
            if (std::find(searched.begin(), searched.end(), *loser) != searched.end()) {
                // The same route won and lost on one seed: should never be.
                result.progress = "a route won its search and lost its replay on seed " + std::to_string(*loser);
                break;
            }
            searched.push_back(*loser);
        }
        result.text = routeText(result.route);
        result.tries = tries_;
        result.seconds = elapsed();
        return result;
    }

private:
    // Reported, never consulted: a result must not depend on the machine's speed.
    double elapsed() const
    {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
    }

    bool outOfTries() const { return options_.maxTries > 0 && tries_ >= options_.maxTries; }

    ReplayOptions replayOptions(std::uint32_t seed) const
    {
        ReplayOptions o;
        o.floor = options_.floor;
        o.seed = seed;
        o.searchPaths = options_.searchPaths;
        o.timeout = tryTimeout;
        if (options_.alter)
            o.atStart = [this] {
                if (LevelEditor* game = runningGame()) options_.alter(*game);
                return true;
            };
        return o;
    }

    // Replays the route on every searched seed up to its next decision point.
    Stop attempt(const Route& route, const std::vector<std::uint32_t>& seeds)
    {
        Stop first;
        for (std::size_t i = 0; i < seeds.size(); ++i) {
            Stop stop;
            ReplayOptions o = replayOptions(seeds[i]);
            o.everyFrame = Watcher(route, stop);
            ++tries_;
            const ReplayResult r = replayFloor(route, o);
            if (r.won()) stop.kind = Stop::Kind::Won;
            else if (r.outcome != ReplayResult::Outcome::Broken || stop.kind != Stop::Kind::Decision) {
                stop.kind = Stop::Kind::Lost;
                stop.why = r.why;
                return stop;
            }
            if (i == 0) first = stop;
            else if (stop.kind != first.kind) {
                // Won on one seed while still walking on another: not yet a win.
                if (stop.kind == Stop::Kind::Decision) first = stop;
            }
        }
        return first;
    }

    // Lower is better. After 10 s of play, 20 steps from the goal and with 2 things gathered, it
    // is 10 + 7.488 - 24 = -6.512. The distance is capped at 200 steps, about 75 s, so that an
    // unknown one does not drown the other terms. Each wait in place adds 3 on top of the second
    // it takes.
    double estimateOf(const Node& node) const
    {
        const Stop& s = node.stop;
        return s.now + 1.5 * heroStep * std::min(s.toGoal, 200) - 12.0 * s.progress + 3.0 * node.waitsHere;
    }

    std::vector<Node> children(const Node& parent) const
    {
        // The children get their route and counters only; search fills in stop and estimate after
        // replaying them.
        std::vector<Node> out;
        const Stop& s = parent.stop;
        auto child = [&](std::vector<RouteCommand> more, bool straight, int waits) {
            Node n;
            n.route = parent.route;
            n.straight = parent.straight;
            for (RouteCommand& c : more) {
                n.route.commands.push_back(c);
                n.straight.push_back(straight && c.action == RouteCommand::Action::Go);
            }
            n.decisions = parent.decisions;
            n.waitsHere = waits;
            out.push_back(std::move(n));
        };
        if (s.window) {
            RouteCommand wait = command(RouteCommand::Action::Wait, s.cell);
            wait.seconds = windowWait;
            // No trigger cell: the tap follows as soon as the wait before it is over.
            RouteCommand tap;
            tap.action = RouteCommand::Action::Tap;
            child({wait, tap}, false, 0);
            return out;
        }
        // Turning back is left out unless it is the only way, as in a dead end.
        std::vector<Direction> ways;
        for (std::size_t i = 0; i < s.ways.size(); ++i)
            if (!s.heading || s.ways[i] != reverse(*s.heading)) ways.push_back(s.ways[i]);
        if (ways.empty()) ways = s.ways;
        std::vector<Direction> safe;
        for (Direction d : ways) {
            // The way's index in the full list, which is the one zombieAhead follows; ways may
            // have lost an entry.
            const auto at = std::find(s.ways.begin(), s.ways.end(), d) - s.ways.begin();
            if (!s.zombieAhead[static_cast<std::size_t>(at)]) safe.push_back(d);
        }
        // Cornered: turning back is worth a try too.
        if (safe.empty()) {
            for (std::size_t i = 0; i < s.ways.size(); ++i)
                if (!s.zombieAhead[i]) safe.push_back(s.ways[i]);
        }
        // Standing counts as one more option, so a single open way is still a choice when he could
        // also wait.
        const bool choice = ways.size() + (s.standing ? 1 : 0) > 1;
        for (Direction d : safe) {
            RouteCommand go = command(RouteCommand::Action::Go, s.cell);
            go.direction = d;
            child({go}, s.heading && d == *s.heading, 0);
            // The tap stands before the swipe and shares its cell, so both go out in the same
            // frame, before he leaves. Tried only with a mine in hand and a zombie at distance 6
            // or less, as it doubles the children.
            if (s.mines > 0 && s.nearZombie <= 6) {
                RouteCommand tap = command(RouteCommand::Action::Tap, s.cell);
                child({tap, go}, false, 0);
            }
        }
        // The counter goes up only by waiting; each swipe or window tap sets it back to 0.
        if (s.standing && parent.waitsHere < maxWaitsInPlace) {
            RouteCommand wait = command(RouteCommand::Action::Wait, s.cell);
            wait.seconds = 1;
            child({wait}, false, parent.waitsHere + 1);
        }
        for (Node& n : out) n.decisions += choice ? 1 : 0;
        return out;
    }

    using StateKey = std::tuple<int, int, std::uint64_t, int>;

    // waitsHere belongs to the key because a wait reaches the same cell later; without it, search
    // would drop the waiting child as a worse arrival.
    StateKey keyOf(const Node& n) const
    {
        const Stop& s = n.stop;
        return {cellIndex(s.cell.col, s.cell.row), s.heading ? static_cast<int>(*s.heading) : -1, s.key, n.waitsHere};
    }

    std::optional<Node> search(const std::vector<std::uint32_t>& seeds)
    {
        auto later = [](const Node& a, const Node& b) { return a.estimate > b.estimate; };
        std::priority_queue<Node, std::vector<Node>, decltype(later)> open(later);
        std::map<StateKey, double> reached;
        best_.reset();
        Node root;
        root.stop = attempt(root.route, seeds);
        if (root.stop.kind == Stop::Kind::Won) return root;
        if (root.stop.kind == Stop::Kind::Lost) {
            bestLoss_ = root.stop.why;
            return std::nullopt;
        }
        root.estimate = estimateOf(root);
        open.push(root);
        while (!open.empty() && !outOfTries()) {
            Node node = open.top();
            open.pop();
            note(node);
            for (Node& c : children(node)) {
                c.stop = attempt(c.route, seeds);
                if (c.stop.kind == Stop::Kind::Won) return c;
                if (c.stop.kind == Stop::Kind::Lost) {
                    bestLoss_ = c.stop.why;
                    continue;
                }
                const StateKey k = keyOf(c);
                const auto seen = reached.find(k);
                if (seen != reached.end() && seen->second <= c.stop.now + 1e-6) continue;
                reached[k] = c.stop.now;
                c.estimate = estimateOf(c);
                open.push(std::move(c));
            }
        }
        exhausted_ = open.empty();
        return std::nullopt;
    }

    // Keeps the expanded node with the most things gathered, and on a tie the one nearer to its
    // goal.
    void note(const Node& node)
    {
        if (!best_ || node.stop.progress > best_->stop.progress ||
            (node.stop.progress == best_->stop.progress && node.stop.toGoal < best_->stop.toGoal))
            best_ = node;
    }

    std::string progressText(const std::vector<std::uint32_t>& seeds) const
    {
        char text[256];
        const char* ending = exhausted_ ? "every way searched" : "out of tries";
        if (!best_) {
            std::snprintf(text, sizeof text, "no route (%s): lost before the first decision: %s", ending,
                          bestLoss_.c_str());
            return text;
        }
        const Stop& s = best_->stop;
        std::snprintf(text, sizeof text,
                      "no route on %zu seeds (%s, %d tries): the furthest try gathered %d things and stood "
                      "at (%d, %d) after %.1f s, %d steps short of its next goal",
                      seeds.size(), ending, tries_, s.progress, s.cell.col, s.cell.row, s.now,
                      s.toGoal >= 999 ? -1 : s.toGoal);
        return text;
    }

    std::optional<std::uint32_t> firstLosingSeed(const Route& route)
    {
        for (std::uint32_t seed : options_.seeds) {
            ++tries_;
            if (!replayFloor(route, replayOptions(seed)).won()) return seed;
        }
        return std::nullopt;
    }

    // The route without the swipes that only confirm his way, when it still
    // wins on every seed without them.
    Route tidy(const Node& node)
    {
        Route shorter;
        for (std::size_t i = 0; i < node.route.commands.size(); ++i)
            if (!node.straight[i]) shorter.commands.push_back(node.route.commands[i]);
        // The swipes are dropped all together, not one by one: if any seed then loses, the full
        // route is kept.
        if (shorter.commands.size() == node.route.commands.size() || firstLosingSeed(shorter)) return number(node.route);
        return number(shorter);
    }

    // Counts from 1 like the lines of routeText, so a replay's message names the right line of the
    // written route.
    static Route number(Route route)
    {
        for (std::size_t i = 0; i < route.commands.size(); ++i) route.commands[i].line = static_cast<int>(i) + 1;
        return route;
    }

    const SolveOptions& options_;
    std::chrono::steady_clock::time_point started_;
    int tries_ = 0;
    std::optional<Node> best_;
    std::string bestLoss_;
    bool exhausted_ = false;
};

} // namespace

SolveResult solveFloor(const SolveOptions& options)
{
    // Every try plays the same floor: one built game serves them all.
    const KeptScene scene;
    return Search(options).run();
}

// One command a line, in the form parseRoute reads; a route without commands gives an empty text.
std::string routeText(const Route& route)
{
    std::string out;
    for (const RouteCommand& c : route.commands) out += describe(c) + "\n";
    return out;
}

} // namespace replay
