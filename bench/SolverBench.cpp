// The floors' solver and the replays it is made of, on the shipped building:
// one replay of a floor's route on a freshly built game and on a kept one,
// the solver's time per try on one floor, and the whole building, floors 1
// to 100 on 10 seeds as `upstairs_solve 1-100` runs it, on one thread.
// "kernel" is the share of the process's processor time spent in the kernel
// (file look-ups, allocation) while the benchmark ran.
#include "Building.h"
#include "Replayer.h"
#include "Route.h"
#include "Solver.h"

#include <benchmark/benchmark.h>

#include <optional>
#include <string>
#include <sys/resource.h>

namespace {

// Processor time of the process, user and kernel, since it began.
struct Times {
    double user = 0, kernel = 0;
    static Times now()
    {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
        return {seconds(usage.ru_utime), seconds(usage.ru_stime)};
    }
};

void reportKernel(benchmark::State& state, const Times& before)
{
    const Times after = Times::now();
    const double user = after.user - before.user, kernel = after.kernel - before.kernel;
    state.counters["kernel"] = user + kernel > 0 ? kernel / (user + kernel) : 0;
}

replay::ReplayOptions replayOptions(int floor)
{
    replay::ReplayOptions options;
    options.floor = floor;
    options.searchPaths = replay::searchPaths(replay::defaultPaths());
    return options;
}

std::optional<replay::Route> shippedRoute(int floor)
{
    const std::optional<std::string> text = replay::readText(replay::routeFile(replay::defaultPaths(), floor));
    if (!text) return std::nullopt;
    return replay::parseRoute(*text).route;
}

replay::SolveOptions solveOptions(int floor)
{
    replay::SolveOptions options;
    options.floor = floor;
    options.searchPaths = replay::searchPaths(replay::defaultPaths());
    options.seeds.clear();
    for (std::uint32_t seed = 1; seed <= 10; ++seed) options.seeds.push_back(seed);
    return options;
}

// Floor 47's route (keys, a lattice, zombies and a countdown), won in about 20 s of play.
constexpr int replayedFloor = 47;

void replayOnAFreshGame(benchmark::State& state)
{
    const std::optional<replay::Route> route = shippedRoute(replayedFloor);
    if (!route) {
        state.SkipWithError("no route for the floor");
        return;
    }
    const Times before = Times::now();
    for (auto _ : state) benchmark::DoNotOptimize(replay::replayFloor(*route, replayOptions(replayedFloor)));
    reportKernel(state, before);
}
BENCHMARK(replayOnAFreshGame)->Unit(benchmark::kMillisecond);

void replayOnAKeptGame(benchmark::State& state)
{
    const std::optional<replay::Route> route = shippedRoute(replayedFloor);
    if (!route) {
        state.SkipWithError("no route for the floor");
        return;
    }
    const replay::KeptScene scene;
    replay::replayFloor(*route, replayOptions(replayedFloor));
    const Times before = Times::now();
    for (auto _ : state) benchmark::DoNotOptimize(replay::replayFloor(*route, replayOptions(replayedFloor)));
    reportKernel(state, before);
}
BENCHMARK(replayOnAKeptGame)->Unit(benchmark::kMillisecond);

// "per_try" is the seconds of one try (one replay to a decision point).
void solverTry(benchmark::State& state)
{
    const int floor = static_cast<int>(state.range(0));
    int tries = 0;
    const Times before = Times::now();
    for (auto _ : state) {
        const replay::SolveResult result = replay::solveFloor(solveOptions(floor));
        if (!result.solved) state.SkipWithError("the floor was not solved");
        tries = result.tries;
    }
    state.counters["tries"] = tries;
    state.counters["per_try"] =
        benchmark::Counter(tries, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    reportKernel(state, before);
}
BENCHMARK(solverTry)->Arg(22)->Arg(53)->Unit(benchmark::kMillisecond);

void solveFloors1To100(benchmark::State& state)
{
    int tries = 0, solved = 0;
    const Times before = Times::now();
    for (auto _ : state) {
        tries = solved = 0;
        for (int floor = 1; floor <= 100; ++floor) {
            const replay::SolveResult result = replay::solveFloor(solveOptions(floor));
            tries += result.tries;
            solved += result.solved ? 1 : 0;
        }
    }
    state.counters["tries"] = tries;
    state.counters["solved"] = solved;
    state.counters["per_try"] =
        benchmark::Counter(tries, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    reportKernel(state, before);
}
BENCHMARK(solveFloors1To100)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
