// A route: what a player does on one floor, written as a small text that a
// person can read and write. parseRoute turns the text into a Route or into
// one error naming the line; it accepts any bytes and never throws.
//
// The text, one command a line; `#` starts a comment, blank lines are skipped:
//
//   start right        swipe right as soon as play begins (first command only)
//   at 12,3 go up      when the hero reaches column 12, row 3, swipe up
//   at 4,7 tap         when the hero reaches column 4, row 7, drop a mine
//   go left            swipe left now (once the command before is done)
//   tap                tap the play field now: drop a mine
//   wait 2.5           let 2.5 s of play pass before the next command
//   at 9,1 wait 1      when the hero reaches (9, 1), wait 1 s
//
// Directions are up, down, left and right as seen on the screen (rows grow
// upwards). Cells are column 0 to 15 and row 0 to 19. Commands run one after
// the other: each one waits until the one before it has been carried out.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace replay {

enum class Direction { Up, Down, Left, Right };

struct Cell {
    int col = 0;
    int row = 0;
    bool operator==(const Cell&) const = default;
};

struct RouteCommand {
    enum class Action { Go, Tap, Wait };
    Action action = Action::Go;
    Direction direction = Direction::Up; // for Go
    double seconds = 0;                  // for Wait
    std::optional<Cell> at;              // the hero's cell that triggers it
    int line = 0;                        // 1-based line of the text
};

struct Route {
    std::vector<RouteCommand> commands;
};

struct RouteParse {
    std::optional<Route> route; // set exactly when error is empty
    std::string error;          // "line N: ..." for the first fault
};

RouteParse parseRoute(std::string_view text);

// The grid step of a direction: (0, 1) for up.
int stepX(Direction direction);
int stepY(Direction direction);
const char* directionName(Direction direction);

// The text of one command, in the form parseRoute reads.
std::string describe(const RouteCommand& command);

} // namespace replay
