// Storage of the grid and the direction tables, with their start values. The
// grid starts all free, as after a floor reset, so nothing that reads it
// before the first floor sees a third code.
#include "world/Grid.h"

#include <algorithm>
#include <iterator>

int grid[gridCells];

namespace {
const bool gridStartsFree = [] {
    std::fill(std::begin(grid), std::end(grid), gridFree);
    return true;
}();
} // namespace

int dx[4] = {1, 0, -1, 0};
int dy[4] = {0, 1, 0, -1};
int rdx[4] = {1, 0, -1, 0};
int rdy[4] = {0, 1, 0, -1};
