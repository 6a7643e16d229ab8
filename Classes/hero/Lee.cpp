// The wave search as a breadth-first flood. A first-in-first-out queue visits
// the cells level by level, so it gives every cell the same distance that a
// full scan of the grid per wave level would; the mover's next cell depends
// only on the distances around it and on the order of `dx`/`dy`, so the
// answers match that scan as well. The flood also stops where the scan stops
// (after the level that reaches the mover), which leaves the very same wave in
// `agrid`. Every cell enters the queue at most once, so it fits in one grid.
#include "hero/Lee.h"

#include "engine/Log.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>

int agrid[gridCells];
int px = 0;
int py = 0;
int len = 0;

namespace {

// Swaps the step (pdx, pdy) with the one at position 0, so the tables still
// hold each unit step exactly once.
void moveToFront(int pdx, int pdy) {
    for (int i = 1; i < 4; ++i) {
        if (dx[i] == pdx && dy[i] == pdy) {
            dx[i] = dx[0];
            dy[i] = dy[0];
            break;
        }
    }
    dx[0] = pdx;
    dy[0] = pdy;
}

// Spreads distances from the goal (already 0 in agrid) into free cells. Cells
// of the level that reaches the mover are marked but not spread further.
void flood(int goal, int mover) {
    int queue[gridCells];
    int head = 0;
    int tail = 0;
    queue[tail++] = goal;
    // A blocked mover is never reached; a scan per level sees that as soon as
    // the goal's own level is done, so the wave ends there too.
    int stopLevel = agrid[mover] == gridFree ? gridCells : 1;
    int cellStep[4];
    for (int k = 0; k < 4; ++k) {
        cellStep[k] = cellIndex(dx[k], dy[k]);
    }
    while (head < tail) {
        const int cell = queue[head++];
        const int level = agrid[cell];
        if (level >= stopLevel) {
            break;
        }
        // Unsigned, a step off the left or bottom edge wraps to a huge value,
        // so one comparison per axis keeps the neighbour inside the grid.
        const unsigned col = static_cast<unsigned>(cellCol(cell));
        const unsigned row = static_cast<unsigned>(cellRow(cell));
        for (int k = 0; k < 4; ++k) {
            if (col + dx[k] >= unsigned{gridCols} || row + dy[k] >= unsigned{gridRows}) {
                continue;
            }
            const int next = cell + cellStep[k];
            if (agrid[next] != gridFree) {
                continue;
            }
            agrid[next] = level + 1;
            queue[tail++] = next;
            if (next == mover) {
                stopLevel = level + 1;
            }
        }
    }
}

} // namespace

bool lee(int goalCol, int goalRow, int fromCol, int fromRow) {
    if (!isInsideGrid(goalCol, goalRow) || !isInsideGrid(fromCol, fromRow)) {
        engine::log("lee: goal (%d, %d) or mover (%d, %d) lies outside the %d x %d grid",
                    goalCol, goalRow, fromCol, fromRow, gridCols, gridRows);
        return false;
    }
    const int ax = std::abs(goalCol - fromCol);
    const int ay = std::abs(goalRow - fromRow);
    if (ax > ay) {
        moveToFront((goalCol - fromCol) / ax, 0);
    } else if (ay == 0) {
        px = goalCol;
        py = goalRow;
        len = 0;
        return true;
    } else {
        moveToFront(0, (goalRow - fromRow) / ay);
    }

    std::copy(std::begin(grid), std::end(grid), agrid);
    const int goal = cellIndex(goalCol, goalRow);
    const int mover = cellIndex(fromCol, fromRow);
    agrid[goal] = 0;
    flood(goal, mover);
    if (agrid[mover] < 0) {
        return false;
    }

    len = agrid[mover];
    for (int k = 0; k < 4; ++k) {
        const int nextCol = fromCol + dx[k];
        const int nextRow = fromRow + dy[k];
        if (isInsideGrid(nextCol, nextRow) && agrid[cellIndex(nextCol, nextRow)] == len - 1) {
            px = nextCol;
            py = nextRow;
            break;
        }
    }
    return true;
}
