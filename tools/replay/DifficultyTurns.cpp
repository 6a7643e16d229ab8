// The route's turns, watched as the hero makes them. The game holds a swipe
// until the hero reaches a cell where the wanted way is open, and lets him
// stand at a wall until one comes; so a turn in a corridor forgives an early
// finger, and a turn where the way ahead is walled forgives a late one. On a
// cell open to the side (the cell before it is open on the new side too) an
// early swipe turns a cell early; where the way ahead is open as well, a late
// one carries the hero a cell on, and the turn must land while he crosses
// that one cell. Only walls (closed lattices among them) hold a swipe back;
// a hole or an unlit cell takes it, and kills.
#include "Difficulty.h"

#include "FieldView.h"
#include "Replayer.h"

#include "app/GameFace.h"

namespace replay {

RouteTurns routeTurns(int floor, const Route& route, const MeasureOptions& options)
{
    RouteTurns out;
    ReplayOptions o;
    o.floor = floor;
    o.searchPaths = options.searchPaths;
    Cell last{-1, -1};
    int headingX = 0, headingY = 0; // the way he walked into `last`
    o.everyFrame = [&](double, bool) {
        const LevelEditor* game = runningGame();
        if (!game) return true;
        const HeroState hero = heroState(*game);
        if (hero.caught || !isInsideGrid(hero.col, hero.row) || onWall(*game) || Cell{hero.col, hero.row} == last)
            return true;
        const bool quarterTurn = (headingX != 0 || headingY != 0) && headingX * hero.dirX + headingY * hero.dirY == 0 &&
                                 hero.col == last.col + hero.dirX && hero.row == last.row + hero.dirY;
        if (quarterTurn) {
            ++out.turns;
            const FloorState state(*game);
            const auto open = [&](int col, int row) { return isInsideGrid(col, row) && !state.wallAt(cellIndex(col, row)); };
            // The cell he came from, seen from the new way; and the cell straight on.
            const bool early = open(last.col - headingX + hero.dirX, last.row - headingY + hero.dirY);
            const bool late = open(last.col + headingX, last.row + headingY);
            out.open += early ? 1 : 0;
            out.oneStep += early && late ? 1 : 0;
        }
        last = {hero.col, hero.row};
        headingX = hero.dirX;
        headingY = hero.dirY;
        return true;
    };
    replayFloor(route, o);
    return out;
}

} // namespace replay
