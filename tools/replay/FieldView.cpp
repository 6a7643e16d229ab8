// The reads of the floor: every answer comes from the game's own tables
// (the wall, hole and dark sprites per cell, the pickup sprites' visibility),
// so it always agrees with what the next hero step will do.
#include "FieldView.h"

#include "app/LevelEditor.h"
#include "world/Grid.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <deque>

namespace replay {

namespace {

// Answers questions about the running floor from per-cell sprite tables, in which emptyCellSprite
// marks a cell that holds nothing. The small tests for walls, holes, darkness, lattices and
// pickups are combined in walkable, which decides where the hero may step. stepsFrom searches
// outwards from one cell under a rule given by the caller: zombieTime lets it pass everything but
// walls, while stepsToGoalFrom uses walkable. Nothing is cached, so each call reflects the game at
// that moment.
bool wallAt(const LevelEditor& game, int cell)
{
    return game.wallSprites.at(static_cast<std::size_t>(cell)) != game.emptyCellSprite;
}

bool holeAt(const LevelEditor& game, int cell)
{
    return game.holeSprites.at(static_cast<std::size_t>(cell)) != game.emptyCellSprite;
}

bool darkAt(const LevelEditor& game, int cell)
{
    if (lightsOn(game)) return false;
    return std::find(game.darkCells.begin(), game.darkCells.end(), cell) != game.darkCells.end();
}

// Being listed is not enough: once the grid no longer marks the cell as blocked, the lattice has
// been opened and is not one any more.
bool latticeAt(const LevelEditor& game, int cell)
{
    return std::find(game.latticeCells.begin(), game.latticeCells.end(), cell) != game.latticeCells.end() &&
           grid[cell] == gridBlocked;
}

bool pickupLeft(const LevelEditor& game, int cell)
{
    const auto* sprite = game.pickupSprites.at(static_cast<std::size_t>(cell));
    return sprite != game.emptyCellSprite && sprite->isVisible();
}

// Answers 1 or 0 so that callers can add it to keysCarried. A key still visible under the hero
// thus counts as held before the game has added it.
int keyOnCell(const LevelEditor& game, int cell)
{
    for (int k : game.keyCells)
        if (k == cell && pickupLeft(game, cell)) return 1;
    return 0;
}

// A cell the hero can walk onto given the keys he holds.
bool walkable(const LevelEditor& game, int cell, int keys)
{
    // Holes and darkness are refused before keys are looked at, so a key never helps with them.
    if (holeAt(game, cell) || darkAt(game, cell)) return false;
    if (!wallAt(game, cell)) return true;
    // The number of keys is not lowered along a search, so one key passes any number of lattices
    // and a distance through several of them is a hopeful one.
    return keys > 0 && latticeAt(game, cell);
}

// The position in these arrays is cast to Direction in heading and openWays, so their order must
// match the enum's values. Row numbers grow upwards.
const int stepsX[] = {0, 0, -1, 1};
const int stepsY[] = {1, -1, 0, 0};

// Steps from `start` to every cell through cells that `open` lets in; -1
// where no such way leads.
template <typename Open>
std::vector<int> stepsFrom(int start, const Open& open)
{
    // -1 marks both a cell not visited yet and, at the end, one that cannot be reached. The queue
    // works first in, first out, so the first visit to a cell is along a shortest way. The start
    // itself is not tested with open and must lie inside the grid.
    std::vector<int> dist(gridCells, -1);
    std::deque<int> queue{start};
    dist[static_cast<std::size_t>(start)] = 0;
    while (!queue.empty()) {
        const int here = queue.front();
        queue.pop_front();
        for (int d = 0; d < 4; ++d) {
            const int col = cellCol(here) + stepsX[d], row = cellRow(here) + stepsY[d];
            // The bounds test comes before cellIndex, so that no index from outside the grid is
            // used on dist.
            if (!isInsideGrid(col, row)) continue;
            const int next = cellIndex(col, row);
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

// out is left as it was when the answer is false, so a caller must give it a value first or not
// read it.
bool heading(const LevelEditor& game, Direction& out)
{
    for (int d = 0; d < 4; ++d)
        if (game.heroDirX == stepsX[d] && game.heroDirY == stepsY[d]) {
            out = static_cast<Direction>(d);
            return true;
        }
    return false;
}

std::vector<Direction> openWays(const LevelEditor& game)
{
    std::vector<Direction> out;
    const int here = cellIndex(game.heroCol, game.heroRow);
    const int keys = game.keysCarried + keyOnCell(game, here);
    for (int d = 0; d < 4; ++d) {
        const int col = game.heroCol + stepsX[d], row = game.heroRow + stepsY[d];
        if (isInsideGrid(col, row) && walkable(game, cellIndex(col, row), keys)) out.push_back(static_cast<Direction>(d));
    }
    return out;
}

bool zombieAhead(const LevelEditor& game, Direction way)
{
    for (int n = 1; n <= 2; ++n) {
        // A hero at (3, 4) heading right looks at (4, 4) and (5, 4). Walls are not considered, so
        // a zombie just behind one counts as well.
        const int col = game.heroCol + n * stepX(way), row = game.heroRow + n * stepY(way);
        for (std::size_t i = 0; i < game.zombieCols.size(); ++i)
            if (game.zombieCols[i] == col && game.zombieRows[i] == row) return true;
    }
    return false;
}

int nearestZombie(const LevelEditor& game)
{
    int best = 99;
    for (std::size_t i = 0; i < game.zombieCols.size(); ++i)
        best = std::min(best, std::abs(game.zombieCols[i] - game.heroCol) + std::abs(game.zombieRows[i] - game.heroRow));
    return best;
}

double zombieTime(const LevelEditor& game)
{
    double best = 99;
    if (!isInsideGrid(game.heroCol, game.heroRow)) return best;
    // Steps through open floor from the hero, so a zombie behind a wall is as
    // far as its way round.
    const std::vector<int> dist =
        stepsFrom(cellIndex(game.heroCol, game.heroRow), [&](int cell) { return !wallAt(game, cell); });
    for (std::size_t i = 0; i < game.zombieCols.size() && i < game.zombieSpeeds.size(); ++i) {
        if (!isInsideGrid(game.zombieCols[i], game.zombieRows[i])) continue;
        const int steps = dist[static_cast<std::size_t>(cellIndex(game.zombieCols[i], game.zombieRows[i]))];
        // A step takes 8 times the zombie's speed value, so a larger value means a slower zombie:
        // 3 steps at 0.05 give 1.2 seconds. Zombies without a way to the hero are passed over.
        if (steps >= 0) best = std::min(best, steps * 8 * static_cast<double>(game.zombieSpeeds[i]));
    }
    return best;
}

int stepsToGoal(const LevelEditor& game)
{
    return stepsToGoalFrom(game, {game.heroCol, game.heroRow});
}

int stepsToGoalFrom(const LevelEditor& game, const Cell& from)
{
    if (!isInsideGrid(from.col, from.row)) return 999;
    const int start = cellIndex(from.col, from.row);
    const int keys = game.keysCarried + keyOnCell(game, start);
    const std::vector<int> dist = stepsFrom(start, [&](int cell) { return walkable(game, cell, keys); });
    const auto at = [&](int cell) { return dist[static_cast<std::size_t>(cell)] < 0 ? 999 : dist[static_cast<std::size_t>(cell)]; };
    // The card goes before everything else. If it cannot be reached the answer is 999, and neither
    // the exit nor the keys are weighed.
    if (game.hasPassCard && game.passCardCell >= 0 && game.passCardCell < gridCells) return at(game.passCardCell);
    const int exit = cellIndex(game.exitCol, game.exitRow);
    if (isInsideGrid(game.exitCol, game.exitRow) && at(exit) < 999) return at(exit);
    // Reached when the exit is cut off: whatever can still be gathered or switched on may open the
    // way, so the nearest of these becomes the goal.
    int best = 999;
    for (int cell : game.keyCells)
        if (pickupLeft(game, cell)) best = std::min(best, at(cell));
    for (int cell : game.floorMineCells)
        if (pickupLeft(game, cell)) best = std::min(best, at(cell));
    if (!lightsOn(game) && isInsideGrid(game.switchStandCol, game.switchStandRow))
        best = std::min(best, at(cellIndex(game.switchStandCol, game.switchStandRow)));
    return best;
}

// Each value is mixed in and then multiplied, so its place counts: the first key gone gives
// another result than the second one gone. The lists must therefore keep their order during a
// floor. The offsets 16 and 32 set small counts apart from the flags.
std::uint64_t progressKey(const LevelEditor& game)
{
    std::uint64_t key = 1469598103934665603ull;
    const auto mix = [&](std::uint64_t v) { key = (key ^ v) * 1099511628211ull; };
    for (int cell : game.keyCells) mix(pickupLeft(game, cell) ? 1 : 2);
    for (int cell : game.floorMineCells) mix(pickupLeft(game, cell) ? 3 : 4);
    for (int cell : game.latticeCells) mix(grid[cell] == gridBlocked ? 5 : 6);
    mix(static_cast<std::uint64_t>(game.keysCarried) + 16);
    mix(static_cast<std::uint64_t>(minesHeld(game)) + 32);
    mix(game.hasPassCard ? 7 : 8);
    mix(lightsOn(game) ? 9 : 10);
    mix(exitOpen(game) ? 11 : 12);
    return key;
}

// A floor that asks for no card starts at 1, so counts are comparable within one floor, not
// between floors. With no card, one of two keys taken and one lattice open, the answer is 3.
int progressCount(const LevelEditor& game)
{
    int count = game.hasPassCard ? 0 : 1;
    for (int cell : game.keyCells) count += pickupLeft(game, cell) ? 0 : 1;
    for (int cell : game.floorMineCells) count += pickupLeft(game, cell) ? 0 : 1;
    for (int cell : game.latticeCells) count += grid[cell] == gridBlocked ? 0 : 1;
    return count + (lightsOn(game) && !game.darkCells.empty() ? 1 : 0);
}

int minesHeld(const LevelEditor& game)
{
    return game.minesOwned + game.minesFoundThisFloor;
}

bool lightsOn(const LevelEditor& game)
{
    if (game.darkCells.empty()) return true;
    // The first dark cell stands for all of them. Any opacity below the full 255 counts as light,
    // so the lights are on as soon as the fading starts.
    return game.darkSprites.at(static_cast<std::size_t>(game.darkCells.front()))->getOpacity() != 255;
}

bool exitOpen(const LevelEditor& game)
{
    return !game.hasPassCard && game.timeLeft < 1;
}

bool onWall(const LevelEditor& game)
{
    return isInsideGrid(game.heroCol, game.heroRow) && wallAt(game, cellIndex(game.heroCol, game.heroRow));
}

bool onExit(const LevelEditor& game)
{
    return game.heroCol == game.exitCol && game.heroRow == game.exitRow;
}

} // namespace replay
