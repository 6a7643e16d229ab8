// How late a player may be: a route replayed with its turns and taps after
// their cues. A late action is a wait from the cue followed by the action
// with no cell of its own, so a turn that comes too late is sent anyway, as
// a late finger sends it, and the game decides what becomes of it.
#include "Difficulty.h"

#include "Building.h"
#include "Replayer.h"

#include <filesystem>
#include <random>

namespace replay {

namespace {

// A late route that went astray wanders; it has lost once it has taken this
// much longer than the route on time.
constexpr double strayAllowance = 15;

ReplayOptions lateOptions(int floor, std::uint32_t seed, double timeout, const MeasureOptions& options)
{
    ReplayOptions o;
    o.floor = floor;
    o.seed = seed;
    o.searchPaths = options.searchPaths;
    o.timeout = timeout;
    return o;
}

// How long a late replay may run: the route on time on seed 1, and the allowance.
double lateTimeout(int floor, const Route& route, const MeasureOptions& options)
{
    ReplayOptions o = lateOptions(floor, 1, 240, options);
    return replayFloor(route, o).seconds + strayAllowance;
}

} // namespace

Route lateRoute(const Route& route, double startLate, const std::function<double(std::size_t)>& late)
{
    Route out;
    std::size_t action = 0;
    for (const RouteCommand& command : route.commands) {
        if (command.action == RouteCommand::Action::Wait) {
            out.commands.push_back(command);
            continue;
        }
        RouteCommand wait;
        wait.action = RouteCommand::Action::Wait;
        wait.seconds = late(action) + (action == 0 ? startLate : 0);
        wait.at = command.at;
        wait.line = command.line;
        RouteCommand now = command;
        now.at.reset();
        out.commands.push_back(wait);
        out.commands.push_back(now);
        ++action;
    }
    return out;
}

int lateWins(int floor, const Route& route, double startLate, double commandLate, const MeasureOptions& options)
{
    const Route late = lateRoute(route, startLate, [&](std::size_t) { return commandLate; });
    const double timeout = lateTimeout(floor, route, options);
    int wins = 0;
    for (int seed = 1; seed <= options.seeds; ++seed)
        if (replayFloor(late, lateOptions(floor, static_cast<std::uint32_t>(seed), timeout, options)).won()) ++wins;
    return wins;
}

double jitteredShare(int floor, const Route& route, const MeasureOptions& options)
{
    if (options.jitteredPlayers <= 0) return 0;
    const double timeout = lateTimeout(floor, route, options);
    int wins = 0;
    for (int player = 0; player < options.jitteredPlayers; ++player) {
        std::mt19937 random(static_cast<std::uint32_t>(player));
        std::uniform_real_distribution<double> command(0, jitterCommand), start(0, jitterStart);
        const double first = start(random);
        const Route late = lateRoute(route, first, [&](std::size_t) { return command(random); });
        const auto seed = static_cast<std::uint32_t>(1 + player % std::max(1, options.seeds));
        if (replayFloor(late, lateOptions(floor, seed, timeout, options)).won()) ++wins;
    }
    return static_cast<double>(wins) / options.jitteredPlayers;
}

std::optional<Route> recordedRoute(int floor, const MeasureOptions& options)
{
    if (options.routes.empty()) return std::nullopt;
    BuildingPaths paths;
    paths.routes = options.routes;
    const std::string file = routeFile(paths, floor);
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) return std::nullopt;
    const std::optional<std::string> text = readText(file);
    if (!text) return std::nullopt;
    RouteParse parsed = parseRoute(*text);
    return parsed.route;
}

} // namespace replay
