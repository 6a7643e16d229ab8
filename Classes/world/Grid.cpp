// Storage of the grid and the direction tables, with their start values. The
// grid starts all free, as after a floor reset, so nothing that reads it
// before the first floor sees a third code.
#include "world/Grid.h"

#include "hero/Lee.h"

#include <algorithm>
#include <iterator>

namespace {
constexpr int startX[4] = {1, 0, -1, 0};
constexpr int startY[4] = {0, 1, 0, -1};
} // namespace

int grid[gridCells];

namespace {
const bool gridStartsFree = [] {
    std::fill(std::begin(grid), std::end(grid), gridFree);
    return true;
}();
} // namespace

int dx[4] = {startX[0], startX[1], startX[2], startX[3]};
int dy[4] = {startY[0], startY[1], startY[2], startY[3]};
int rdx[4] = {startX[0], startX[1], startX[2], startX[3]};
int rdy[4] = {startY[0], startY[1], startY[2], startY[3]};

void resetSharedTables()
{
    std::fill(std::begin(grid), std::end(grid), gridFree);
    std::copy(std::begin(startX), std::end(startX), dx);
    std::copy(std::begin(startY), std::end(startY), dy);
    std::copy(std::begin(startX), std::end(startX), rdx);
    std::copy(std::begin(startY), std::end(startY), rdy);
    std::fill(std::begin(agrid), std::end(agrid), 0);
    px = py = len = 0;
}
