// The reads of the floor: every answer comes from the game's own tables
// through its face (the wall, hole and dark sprites per cell, the pickup
// sprites' visibility), so it always agrees with what the next hero step
// will do.
#include "FieldView.h"

#include "app/GameFace.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <deque>

namespace replay {

namespace {

// A dark cell that still kills: its room is unlit.
bool unlitAt(const FloorState& floor, int cell)
{
    // The lights are asked first: once they are on, a cell in the dark list no longer counts as
    // unlit, and the search through the list is skipped.
    if (floor.lightsOn()) return false;
    return std::find(floor.darkCells().begin(), floor.darkCells().end(), cell) != floor.darkCells().end();
}

int keyOnCell(const FloorState& floor, int cell)
{
    // The key table alone is not enough, because a taken key's cell stays in it; the pickup must
    // still be showing. The answer is 0 or 1, ready to be added to the keys carried.
    for (int k : floor.keyCells())
        if (k == cell && floor.pickupAt(cell)) return 1;
    return 0;
}

// A cell the hero can walk onto given the keys he holds.
bool walkable(const FloorState& floor, int cell, int keys)
{
    // Holes and unlit cells are refused before the keys are looked at, since no key helps against
    // them.
    if (floor.holeAt(cell) || unlitAt(floor, cell)) return false;
    if (!floor.wallAt(cell)) return true;
    // The keys are only compared with zero and not spent along a path, so within one search a
    // single key lets the hero through every closed lattice. A plain wall stays shut whatever he
    // holds.
    return keys > 0 && floor.latticeClosedAt(cell);
}

// The index into these two tables is cast to Direction in heading and openWays, so their order
// must follow the enum's. Rows grow upwards: index 0 adds one to the row.
const int stepsX[] = {0, 0, -1, 1};
const int stepsY[] = {1, -1, 0, 0};

// Steps from `start` to every cell through cells that `open` lets in; -1
// where no such way leads.
template <typename Open>
std::vector<int> stepsFrom(int start, const Open& open)
{
    // The -1 serves twice: as the answer for a cell out of reach and, during the search, as the
    // mark of a cell not visited yet.
    std::vector<int> dist(gridCells, -1);
    std::deque<int> queue{start};
    // The start gets 0 without being put to `open`, so distances come out even when that cell
    // itself would be refused.
    dist[static_cast<std::size_t>(start)] = 0;
    while (!queue.empty()) {
        const int here = queue.front();
        queue.pop_front();
        for (int d = 0; d < 4; ++d) {
            const int col = cellCol(here) + stepsX[d], row = cellRow(here) + stepsY[d];
            if (!isInsideGrid(col, row)) continue;
            const int next = cellIndex(col, row);
            // The queue hands out cells in order of distance, so the first visit to a cell is also
            // the shortest and later ones are dropped. This test also keeps the search from
            // running in circles.
            if (dist[static_cast<std::size_t>(next)] >= 0 || !open(next)) continue;
            dist[static_cast<std::size_t>(next)] = dist[static_cast<std::size_t>(here)] + 1;
            queue.push_back(next);
        }
    }
    return dist;
}

} // namespace

Direction reverse(Direction direction)
{
    switch (direction) {
    case Direction::Up: return Direction::Down;
    case Direction::Down: return Direction::Up;
    case Direction::Left: return Direction::Right;
    case Direction::Right: return Direction::Left;
    }
    return direction;
}

bool heading(const LevelEditor& game, Direction& out)
{
    const HeroState hero = heroState(game);
    // A hero who has not moved has the heading (0, 0), which matches no entry; the result is then
    // false and `out` keeps its old value.
    for (int d = 0; d < 4; ++d)
        if (hero.dirX == stepsX[d] && hero.dirY == stepsY[d]) {
            out = static_cast<Direction>(d);
            return true;
        }
    return false;
}

std::vector<Direction> openWays(const LevelEditor& game)
{
    std::vector<Direction> out;
    const FloorState floor(game);
    const HeroState hero = heroState(game);
    const int here = cellIndex(hero.col, hero.row);
    // A key lying on the hero's own cell is counted as already held, so a lattice right behind it
    // shows as an open way.
    const int keys = floor.keysCarried() + keyOnCell(floor, here);
    for (int d = 0; d < 4; ++d) {
        const int col = hero.col + stepsX[d], row = hero.row + stepsY[d];
        if (isInsideGrid(col, row) && walkable(floor, cellIndex(col, row), keys)) out.push_back(static_cast<Direction>(d));
    }
    return out;
}

bool zombieAhead(const LevelEditor& game, Direction way)
{
    const FloorState floor(game);
    const HeroState hero = heroState(game);
    // Two cells are looked at, walls or not: for a hero at (3, 4) heading right these are (4, 4)
    // and (5, 4).
    for (int n = 1; n <= 2; ++n) {
        const int col = hero.col + n * stepX(way), row = hero.row + n * stepY(way);
        for (int i = 0; i < floor.zombieCount(); ++i)
            if (const ZombieState zombie = floor.zombie(i); zombie.col == col && zombie.row == row) return true;
    }
    return false;
}

int nearestZombie(const LevelEditor& game)
{
    const FloorState floor(game);
    const HeroState hero = heroState(game);
    // Also the answer on a floor without zombies. Walls are ignored here; zombieTime is the
    // measure that goes round them.
    int best = 99;
    for (int i = 0; i < floor.zombieCount(); ++i) {
        const ZombieState zombie = floor.zombie(i);
        best = std::min(best, std::abs(zombie.col - hero.col) + std::abs(zombie.row - hero.row));
    }
    return best;
}

double zombieTime(const LevelEditor& game)
{
    double best = 99;
    const FloorState floor(game);
    const HeroState hero = heroState(game);
    // Outside the grid the hero has no cell to search from, and his index must not reach the
    // distance table.
    if (!isInsideGrid(hero.col, hero.row)) return best;
    // Steps through open floor from the hero, so a zombie behind a wall is as
    // far as its way round.
    const std::vector<int> dist =
        stepsFrom(cellIndex(hero.col, hero.row), [&](int cell) { return !floor.wallAt(cell); });
    // Only walls stop this search, so holes and dark cells count as passable for a zombie. Steps
    // go both ways alike, so one search from the hero serves all zombies.
    for (int i = 0; i < floor.zombieCount(); ++i) {
        const ZombieState zombie = floor.zombie(i);
        if (!isInsideGrid(zombie.col, zombie.row)) continue;
        const int steps = dist[static_cast<std::size_t>(cellIndex(zombie.col, zombie.row))];
        // Each step costs eight times the zombie's frameSeconds: three steps at 0.05 make 3 * 8 *
        // 0.05 = 1.2 seconds. A slow zombie close by can thus rank behind a quick one farther off.
        if (steps >= 0) best = std::min(best, steps * 8 * static_cast<double>(zombie.frameSeconds));
    }
    return best;
}

int stepsToGoal(const LevelEditor& game)
{
    const HeroState hero = heroState(game);
    return stepsToGoalFrom(game, {hero.col, hero.row});
}

int stepsToGoalFrom(const LevelEditor& game, const Cell& from)
{
    if (!isInsideGrid(from.col, from.row)) return 999;
    const FloorState floor(game);
    const int start = cellIndex(from.col, from.row);
    const int keys = floor.keysCarried() + keyOnCell(floor, start);
    const std::vector<int> dist = stepsFrom(start, [&](int cell) { return walkable(floor, cell, keys); });
    const auto at = [&](int cell) { return dist[static_cast<std::size_t>(cell)] < 0 ? 999 : dist[static_cast<std::size_t>(cell)]; };
    // While a card is wanted, nothing else counts as a goal: a card out of reach gives 999, even
    // if a key or the switch could be reached.
    if (floor.passCardCell() >= 0) return at(floor.passCardCell());
    const int exit = cellIndex(floor.exitCol(), floor.exitRow());
    // The grid test guards the table, since `at` does no check of its own. An exit out of reach
    // falls through to the pickups and the switch below.
    if (isInsideGrid(floor.exitCol(), floor.exitRow()) && at(exit) < 999) return at(exit);
    int best = 999;
    for (int cell : floor.keyCells())
        if (floor.pickupAt(cell)) best = std::min(best, at(cell));
    for (int cell : floor.mineCells())
        if (floor.pickupAt(cell)) best = std::min(best, at(cell));
    // The goal is the cell from which the switch is worked, as the switch itself hangs on a wall.
    // With the lights on it is no goal any more.
    if (!floor.lightsOn() && isInsideGrid(floor.switchStandCol(), floor.switchStandRow()))
        best = std::min(best, at(cellIndex(floor.switchStandCol(), floor.switchStandRow())));
    return best;
}

std::uint64_t progressKey(const LevelEditor& game)
{
    const FloorState floor(game);
    std::uint64_t key = 1469598103934665603ull;
    // Xor, then multiply, in the manner of FNV-1a. The result depends on the order of the values,
    // so the tables must be mixed in the same order at each call.
    const auto mix = [&](std::uint64_t v) { key = (key ^ v) * 1099511628211ull; };
    for (int cell : floor.keyCells()) mix(floor.pickupAt(cell) ? 1 : 2);
    for (int cell : floor.mineCells()) mix(floor.pickupAt(cell) ? 3 : 4);
    for (int cell : floor.latticeCells()) mix(floor.latticeClosedAt(cell) ? 5 : 6);
    // The offsets 16 and 32 keep small counts apart from the tags 1 to 12 used for the yes-or-no
    // states.
    mix(static_cast<std::uint64_t>(floor.keysCarried()) + 16);
    mix(static_cast<std::uint64_t>(minesHeld(game)) + 32);
    mix(floor.passCardPending() ? 7 : 8);
    mix(lightsOn(game) ? 9 : 10);
    mix(exitOpen(game) ? 11 : 12);
    return key;
}

int progressCount(const LevelEditor& game)
{
    const FloorState floor(game);
    // With no card pending the count starts at 1, even before the hero has done anything, so
    // counts are only comparable within one floor.
    int count = floor.passCardPending() ? 0 : 1;
    for (int cell : floor.keyCells()) count += floor.pickupAt(cell) ? 0 : 1;
    for (int cell : floor.mineCells()) count += floor.pickupAt(cell) ? 0 : 1;
    for (int cell : floor.latticeCells()) count += floor.latticeClosedAt(cell) ? 0 : 1;
    // Lights that are on count as progress only where there are dark cells; otherwise a floor
    // without darkness would gain a point for nothing.
    return count + (floor.lightsOn() && !floor.darkCells().empty() ? 1 : 0);
}

int minesHeld(const LevelEditor& game)
{
    return FloorState(game).minesHeld();
}

bool lightsOn(const LevelEditor& game)
{
    return FloorState(game).lightsOn();
}

bool exitOpen(const LevelEditor& game)
{
    const FloorState floor(game);
    // Both conditions must hold: no pass card is awaited and less than one second is left on the
    // timer.
    return !floor.passCardPending() && floor.timeLeft() < 1;
}

bool onWall(const LevelEditor& game)
{
    const HeroState hero = heroState(game);
    return isInsideGrid(hero.col, hero.row) && FloorState(game).wallAt(cellIndex(hero.col, hero.row));
}

bool onExit(const LevelEditor& game)
{
    const FloorState floor(game);
    const HeroState hero = heroState(game);
    return hero.col == floor.exitCol() && hero.row == floor.exitRow();
}

} // namespace replay
