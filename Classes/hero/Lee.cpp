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

// The wave spreads in a copy of agrid inside a blocked border, so no step
// needs a bounds check: a border cell is never free, as the grid's edge is
// never crossed.
constexpr int wideCols = gridCols + 2;
constexpr int wideRows = gridRows + 2;
constexpr int wideCells = wideCols * wideRows;

constexpr int wideIndex(int cell) {
    return (cellRow(cell) + 1) * wideCols + cellCol(cell) + 1;
}

// Spreads distances from the goal (already 0 in agrid) into free cells. Cells
// of the level that reaches the mover are marked but not spread further.
void flood(int goal, int mover) {
    int wave[wideCells];
    for (int col = 0; col < wideCols; ++col) {
        wave[col] = gridBlocked;
        wave[wideCells - wideCols + col] = gridBlocked;
    }
    for (int row = 0; row < gridRows; ++row) {
        int* line = wave + (row + 1) * wideCols;
        line[0] = gridBlocked;
        std::copy_n(agrid + row * gridCols, gridCols, line + 1);
        line[wideCols - 1] = gridBlocked;
    }
    const int wideMover = wideIndex(mover);
    int queue[gridCells];
    int head = 0;
    int tail = 0;
    queue[tail++] = wideIndex(goal);
    // A blocked mover is never reached; a scan per level sees that as soon as
    // the goal's own level is done, so the wave ends there too.
    int stopLevel = wave[wideMover] == gridFree ? gridCells : 1;
    int cellStep[4];
    for (int k = 0; k < 4; ++k) {
        cellStep[k] = dy[k] * wideCols + dx[k];
    }
    while (head < tail) {
        const int cell = queue[head++];
        const int level = wave[cell];
        if (level >= stopLevel) {
            break;
        }
        for (int k = 0; k < 4; ++k) {
            const int next = cell + cellStep[k];
            if (wave[next] != gridFree) {
                continue;
            }
            wave[next] = level + 1;
            queue[tail++] = next;
            if (next == wideMover) {
                stopLevel = level + 1;
            }
        }
    }
    for (int row = 0; row < gridRows; ++row) {
        std::copy_n(wave + (row + 1) * wideCols + 1, gridCols, agrid + row * gridCols);
    }
}

} // namespace

void leeTurn(int goalCol, int goalRow, int fromCol, int fromRow) {
    const int ax = std::abs(goalCol - fromCol);
    const int ay = std::abs(goalRow - fromRow);
    if (ax > ay) {
        moveToFront((goalCol - fromCol) / ax, 0);
    } else if (ay != 0) {
        moveToFront(0, (goalRow - fromRow) / ay);
    }
}

bool lee(int goalCol, int goalRow, int fromCol, int fromRow) {
    if (!isInsideGrid(goalCol, goalRow) || !isInsideGrid(fromCol, fromRow)) {
        engine::log("lee: goal (%d, %d) or mover (%d, %d) lies outside the %d x %d grid",
                    goalCol, goalRow, fromCol, fromRow, gridCols, gridRows);
        return false;
    }
    if (goalCol == fromCol && goalRow == fromRow) {
        px = goalCol;
        py = goalRow;
        len = 0;
        return true;
    }
    leeTurn(goalCol, goalRow, fromCol, fromRow);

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
