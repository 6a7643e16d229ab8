// The wave search written out the slow, literal way, as the yardstick for the
// game's `lee`: a full scan of the grid per wave level, in row-then-column
// order, on its own copy of the search state so the two can run side by side.
// It is an independent copy on purpose: it shares no code with `lee`, so a
// fault of the game's search cannot hide in both.
// Also the two floors that the tests and the bench share: a one-cell-wide
// corridor winding over the whole grid, and an open room.
#pragma once

#include "world/Grid.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>

struct LiteralLee {
    int agrid[gridCells] = {};
    int px = 0;
    int py = 0;
    int len = 0;
    int dx[4] = {1, 0, -1, 0};
    int dy[4] = {0, 1, 0, -1};

    bool operator()(const int (&floor)[gridCells], int goalCol, int goalRow, int fromCol,
                    int fromRow) {
        const int ax = std::abs(goalCol - fromCol);
        const int ay = std::abs(goalRow - fromRow);
        int pdx = 0;
        int pdy = 0;
        if (ax > ay) {
            pdx = (goalCol - fromCol) / ax;
        } else if (ay == 0) {
            px = goalCol;
            py = goalRow;
            len = 0;
            return true;
        } else {
            pdy = (goalRow - fromRow) / ay;
        }

        for (int i = 1; i < 4; ++i) {
            if (dx[i] == pdx && dy[i] == pdy) {
                dx[i] = dx[0];
                dy[i] = dy[0];
                break;
            }
        }
        dx[0] = pdx;
        dy[0] = pdy;

        std::copy(std::begin(floor), std::end(floor), agrid);
        const int mover = cellIndex(fromCol, fromRow);
        agrid[cellIndex(goalCol, goalRow)] = 0;

        for (int n = 0;; ++n) {
            bool marked = false;
            for (int row = 0; row < gridRows; ++row) {
                for (int col = 0; col < gridCols; ++col) {
                    if (agrid[cellIndex(col, row)] != n) {
                        continue;
                    }
                    for (int k = 0; k < 4; ++k) {
                        const int c = col + dx[k];
                        const int r = row + dy[k];
                        if (isInsideGrid(c, r) && agrid[cellIndex(c, r)] == gridFree) {
                            agrid[cellIndex(c, r)] = n + 1;
                            marked = true;
                        }
                    }
                }
            }
            if (!marked || agrid[mover] != gridFree) {
                break;
            }
        }

        // Not reached: still untouched by the wave, or blocked from the start
        // (a blocked mover stops the wave after level 0 and is never reached).
        if (agrid[mover] < 0) {
            return false;
        }
        len = agrid[mover];
        for (int k = 0; k < 4; ++k) {
            const int c = fromCol + dx[k];
            const int r = fromRow + dy[k];
            if (isInsideGrid(c, r) && agrid[cellIndex(c, r)] == len - 1) {
                px = c;
                py = r;
                break;
            }
        }
        return true;
    }
};

// Even rows are corridors, odd rows walls with one gap, alternately at the
// right and the left end. From (0, 0) the corridor winds up to its far end
// at (0, 18), 168 steps away; the top row is all wall.
inline void fillSerpentine(int (&floor)[gridCells]) {
    for (int row = 0; row < gridRows; ++row) {
        for (int col = 0; col < gridCols; ++col) {
            const bool gap = row + 1 < gridRows &&
                             ((row % 4 == 1 && col == gridCols - 1) || (row % 4 == 3 && col == 0));
            floor[cellIndex(col, row)] = row % 2 == 0 || gap ? gridFree : gridBlocked;
        }
    }
}

inline void fillOpen(int (&floor)[gridCells]) {
    std::fill(std::begin(floor), std::end(floor), gridFree);
}
