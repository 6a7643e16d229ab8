// The facts of the building that the game and its tools (the floor check,
// the level-file reader, routes, the replayer) both rely on: the grid, the
// object kinds and directions of the level files, where cells stand on the
// screen, the tutorial floors with their spotlights, and the last floor.
// Plain constants needing no engine, stated here once, so that a tool that
// reads or checks floors cannot disagree with the game it checks.
#pragma once

// ---------------------------------------------------------------------------
// The grid: 16 columns by 20 rows, stored row after row from the bottom row
// up. The helpers do not check their arguments; test with isInsideGrid first
// wherever a cell may come from outside (a level file, a route, a step).
// ---------------------------------------------------------------------------
inline constexpr int gridCols = 16;
inline constexpr int gridRows = 20;
inline constexpr int gridCells = gridCols * gridRows;

constexpr int cellIndex(int col, int row) { return row * gridCols + col; }
constexpr int cellCol(int cell) { return cell % gridCols; }
constexpr int cellRow(int cell) { return cell / gridCols; }
constexpr bool isInsideGrid(int col, int row) { return col >= 0 && col < gridCols && row >= 0 && row < gridRows; }

// ---------------------------------------------------------------------------
// Object kinds, as the `type` attribute of a level file gives them. The
// game keeps them as ints; a tool may wrap them in types of its own.
// ---------------------------------------------------------------------------
enum : int { doorExit = 0, doorEntrance = 1, doorLattice = 2, doorSwitch = 3 };
enum : int { pickupKey = 0, pickupPassCard = 1, pickupMine = 2, pickupRespawn = 3 };
enum : int { zombieGuard = 0, zombieTracker = 1, zombieHunter = 2 };
inline constexpr int doorKinds = 4;
inline constexpr int pickupKinds = 4;
inline constexpr int zombieKinds = 3;
// Values of the `direction` attribute, 0 to 3.
inline constexpr int directions = 4;

// Door, switch and exit-light directions: a door of direction d at (col,
// row) is used from the cell (col - doorx[d], row - doory[d]). Never reordered.
inline constexpr int doorx[directions] = {1, 0, -1, 0};
inline constexpr int doory[directions] = {0, -1, 0, 1};

// The facing index of a character walking (dirX, dirY), rows growing up the
// screen: 0 front (down the screen), 1 side facing left, 2 back, 3 side
// facing right. It indexes the characters' frames and walk animations; a
// character standing still, (0, 0), shows the side (1).
constexpr int facingOf(int dirX, int dirY)
{
    return (dirX != 0 ? dirX + 1 : 0) + dirY + 1;
}

// ---------------------------------------------------------------------------
// Where a cell stands, in the game layer's units on the 640 × 1136 design
// screen (y up): the 640-unit-wide maze is centred horizontally; floor tiles
// stand 20 units lower than the characters and pickups on them.
// ---------------------------------------------------------------------------
inline constexpr int designWidth = 640;
inline constexpr int designHeight = 1136;
inline constexpr int mazeWidth = 640;
inline constexpr int cellSize = 40;
inline constexpr int firstCellX = 20;
inline constexpr int tileBaseY = 296;
inline constexpr int characterBaseY = 316;

// ---------------------------------------------------------------------------
// The tutorials, one window each on the floor that introduces an element,
// in the order of those floors.
// ---------------------------------------------------------------------------
enum : int {
    tutorialExit, tutorialTrackers, tutorialCountdown, tutorialPassCard, tutorialHunters, tutorialKeys,
    tutorialGuards, tutorialMines, tutorialHoles, tutorialDarkness, tutorialRespawn
};
inline constexpr int tutorialCount = tutorialRespawn + 1;
inline constexpr int tutorialFloors[tutorialCount] = {1, 2, 4, 5, 9, 13, 15, 18, 28, 50, 60};
// The spotlight hole of each window, offset from the screen's centre; the
// overlay holding the hole stands spotlightLift higher on a design screen.
struct SpotlightOffset {
    int x, y;
};
inline constexpr SpotlightOffset tutorialHoleOffsets[tutorialCount] = {
    {185, 290}, {220, 75},  {0, 420},  {-250, 130},  {235, 300},  {100, 310},
    {230, 315}, {-140, -130}, {-55, 265}, {-150, -235}, {-310, -165}};
inline constexpr int spotlightLift = 100;

// The second window of the z-mine floor asks for a mine drop: it opens when
// the hero walks into the window's cell after picking up both mines there.
inline constexpr int mineTutorialFloor = tutorialFloors[tutorialMines];
inline constexpr int mineTutorialMines = 2;
inline constexpr int mineWindowCol = 5;
inline constexpr int mineWindowRow = 2;

// ---------------------------------------------------------------------------
// The building: floors 1 to 100; the last one is not played but ends the game.
// ---------------------------------------------------------------------------
inline constexpr int lastFloor = 100;
// A floor's level file: floor 7 reads "Level_007.xml".
inline constexpr char levelFileNamePattern[] = "Level_%03d.xml";
