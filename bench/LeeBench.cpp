// The wave search, the game's flood against the literal scan per wave level,
// on the longest way a floor can have (a corridor winding over the whole
// grid, 168 steps) and on an open room between far corners (34 steps).
#include "hero/Lee.h"
#include "world/Grid.h"

#include "support/LeeOracle.h"

#include <benchmark/benchmark.h>

namespace {

struct Way {
    void (*fill)(int (&)[gridCells]);
    int goalCol, goalRow, fromCol, fromRow;
};

constexpr Way corridor = {fillSerpentine, 0, 0, 0, 18};
constexpr Way openRoom = {fillOpen, 0, 0, 15, 19};

void gameLee(benchmark::State& state, Way way) {
    way.fill(grid);
    for (auto _ : state) {
        benchmark::DoNotOptimize(lee(way.goalCol, way.goalRow, way.fromCol, way.fromRow));
        benchmark::DoNotOptimize(len);
    }
}

void literalLee(benchmark::State& state, Way way) {
    way.fill(grid);
    LiteralLee literal;
    for (auto _ : state) {
        benchmark::DoNotOptimize(literal(grid, way.goalCol, way.goalRow, way.fromCol, way.fromRow));
        benchmark::DoNotOptimize(literal.len);
    }
}

BENCHMARK_CAPTURE(literalLee, corridor, corridor);
BENCHMARK_CAPTURE(gameLee, corridor, corridor);
BENCHMARK_CAPTURE(literalLee, openRoom, openRoom);
BENCHMARK_CAPTURE(gameLee, openRoom, openRoom);

} // namespace
