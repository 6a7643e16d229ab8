// The wave search the zombies steer by. `lee` floods the free cells of `grid`
// outwards from a goal until the wave reaches the mover, and answers through
// `px`, `py` (the mover's next cell) and `len` (steps from the mover to the
// goal). The answers change only when a call returns true. Each call also
// moves its preferred direction to the front of `dx`/`dy`, and that order
// stays for every later caller. Globals, so not reentrant: read the answers
// right after your own call.
#pragma once

#include "world/Grid.h"

// The last wave: distance from the goal for each cell it reached, the cell's
// grid code elsewhere. A call that ends at once (mover on the goal, or a cell
// outside the grid) leaves the previous wave in place.
extern int agrid[gridCells];
extern int px;
extern int py;
extern int len;

// Shortest way from the mover (fromCol, fromRow) to the goal. True when the
// goal can be reached, also when both cells are the same (len 0, the next
// cell is the goal). False when walls cut the mover off or it stands on a
// blocked cell; a cell outside the grid is logged and also gives false,
// without touching the tables or the wave. The goal's own grid code does not
// matter: the wave starts there whatever it holds. Among equally short first
// steps the one tried first wins: the step along the longer axis towards the
// goal (the vertical one when both axes are equal), then the other three in
// the order earlier calls left them.
bool lee(int goalCol, int goalRow, int fromCol, int fromRow);
// The turn of `dx`/`dy` that a search between these two cells (both inside
// the grid) makes first, without the search, for a caller that knows its
// answer cannot matter: later searches still try the steps in the order
// they would have.
void leeTurn(int goalCol, int goalRow, int fromCol, int fromRow);
