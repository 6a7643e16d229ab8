// The walkability grid of a floor and the shared direction tables. `grid`
// holds one code per cell, stored row after row from the bottom row up
// (index row * 16 + col); only the two codes below are ever written, and
// every reader (path search, hero, zombies) relies on that. Each direction
// table pair holds the four unit steps, each exactly once; code that reorders
// a pair always swaps whole (x, y) entries.
#pragma once

inline constexpr int gridCols = 16;
inline constexpr int gridRows = 20;
inline constexpr int gridCells = gridCols * gridRows;

inline constexpr int gridFree = -2;
inline constexpr int gridBlocked = -1;

// Starts with every cell free; the floor reset and the scene build write it.
extern int grid[gridCells];

// Neighbour order of the path search: its preferred step moves to the front
// on every call, and the order carries over to every later reader.
extern int dx[4];
extern int dy[4];
// The zombies' random choices: shuffled together, in place.
extern int rdx[4];
extern int rdy[4];
// Door, switch and exit-light directions 0 to 3; never reordered.
extern int doorx[4];
extern int doory[4];

// The helpers do not check their arguments; test with isInsideGrid first
// wherever a cell may come from outside the model (a level file, a step).
constexpr int cellIndex(int col, int row) { return row * gridCols + col; }
constexpr int cellCol(int cell) { return cell % gridCols; }
constexpr int cellRow(int cell) { return cell / gridCols; }
constexpr bool isInsideGrid(int col, int row) {
    return col >= 0 && col < gridCols && row >= 0 && row < gridRows;
}
