// The route parser: what each command reads as, and the message a faulty
// line gets (with its line number), for texts a person might really type.
#include "Route.h"

#include <gtest/gtest.h>

#include <string>

using replay::Direction;
using replay::parseRoute;
using replay::RouteCommand;

namespace {

// Turns a parse into one string, so that a table row can hold both the commands and the lines they
// came from: "start right" becomes "go right @1; ". A failed parse gives its message after "error:
// ", which makes an unexpected fault readable in the comparison.
std::string describeAll(const std::string& text)
{
    const replay::RouteParse parsed = parseRoute(text);
    if (!parsed.route) return "error: " + parsed.error;
    std::string out;
    for (const RouteCommand& c : parsed.route->commands) out += describe(c) + " @" + std::to_string(c.line) + "; ";
    return out;
}

} // namespace

TEST(RouteParse, ReadsEveryCommand)
{
    const struct {
        const char* text;
        const char* commands;
    } cases[] = {
        {"start right\n", "go right @1; "},
        {"start up\nat 12,3 go left\nat 0,19 tap\n", "go up @1; at 12,3 go left @2; at 0,19 tap @3; "},
        {"# a floor\n\n  start down   # first\n\tgo left\ntap\nwait 2.5\n", "go down @3; go left @4; tap @5; wait 2.5 @6; "},
        {"at 15,0 wait 0.25\r\nat 3,4 go down\r\n", "at 15,0 wait 0.25 @1; at 3,4 go down @2; "},
        {"go right", "go right @1; "},
        {"wait 600\nwait .5\nwait 3.", "wait 600 @1; wait 0.5 @2; wait 3 @3; "},
        {"wait .00006\nwait .00000000001", "wait 0.00006 @1; wait .00000000001 @2; "},
    };
    for (const auto& c : cases) EXPECT_EQ(describeAll(c.text), c.commands) << c.text;
}

TEST(RouteParse, NamesTheFaultyLine)
{
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"", "line 1: the route has no command"},
        {"# only a comment\n\n", "line 3: the route has no command"},
        {"start right\nstart left\n", "line 2: 'start' can only be the first command"},
        {"start\n", "line 1: expected 'start' and a direction"},
        {"start north\n", "line 1: expected up, down, left or right, found 'north'"},
        {"go right\nat 16,3 go up\n", "line 2: cell 16,3 lies outside the 16 x 20 grid"},
        {"at 3,-1 tap", "line 1: cell 3,-1 lies outside the 16 x 20 grid"},
        {"at 3,20 tap", "line 1: cell 3,20 lies outside the 16 x 20 grid"},
        {"at 3 go up", "line 1: expected a cell like 12,3 after 'at', found '3'"},
        {"at 3, 4 go up", "line 1: expected a cell like 12,3 after 'at', found '3,'"},
        {"at 1,2", "line 1: expected go, tap or wait after the cell"},
        {"at", "line 1: expected a cell like 12,3 after 'at'"},
        {"at 1,2 go", "line 1: expected 'go' and one direction"},
        {"go up down", "line 1: expected 'go' and one direction"},
        {"tap 3", "line 1: 'tap' takes nothing after it"},
        {"wait", "line 1: expected 'wait' and a number of seconds"},
        {"wait 0", "line 1: a wait lasts more than 0 and at most 600 seconds"},
        {"wait 601", "line 1: a wait lasts more than 0 and at most 600 seconds"},
        {"wait -1", "line 1: expected seconds like 2.5, found '-1'"},
        {"wait 1e3", "line 1: expected seconds like 2.5, found '1e3'"},
        {"wait nan", "line 1: expected seconds like 2.5, found 'nan'"},
        {"wait .", "line 1: expected seconds like 2.5, found '.'"},
        {"wait 1.2.3", "line 1: expected seconds like 2.5, found '1.2.3'"},
        {"Go up", "line 1: expected start, at, go, tap or wait, found 'Go'"},
        {"at 99999999999,1 tap", "line 1: expected a cell like 12,3 after 'at', found '99999999999,1'"},
        {"go \x01up", "line 1: a character that is not plain text"},
        {"go up\n\xc3\xa9", "line 2: a character that is not plain text"},
        {"jump aaaaaaaaaaaaaaaaaaaaaaaaaaaa", "line 1: expected start, at, go, tap or wait, found 'jump'"},
        {"xxxxxxxxxxxxxxxxxxxxxxxxxxxxx", "line 1: expected start, at, go, tap or wait, found 'xxxxxxxxxxxxxxxxxxxx...'"},
    };
    for (const auto& c : cases) {
        // A faulty text must give no route at all, not the commands before the fault. The message
        // is compared whole, so any change of wording has to be made here too.
        const replay::RouteParse parsed = parseRoute(c.text);
        EXPECT_FALSE(parsed.route) << c.text;
        EXPECT_EQ(parsed.error, c.error) << c.text;
    }
}

TEST(RouteParse, EmbeddedNulAndLoneCarriageReturnAreFaults)
{
    // The length 6 keeps the zero character in the string. Built from the literal alone, the text
    // would end before it and read as a valid "go up".
    EXPECT_EQ(parseRoute(std::string("go up\0", 6)).error, "line 1: a character that is not plain text");
    // A carriage return is accepted only as part of a line end, as in the CRLF case above; alone
    // it neither ends a line nor counts as a space.
    EXPECT_EQ(parseRoute("go up\rtap").error, "line 1: a character that is not plain text");
}

// Up adds 1 to y, so row 0 is the bottom of the grid. Cells in routes and level files depend on
// this sign.
TEST(RouteParse, DirectionsStepAlongTheGrid)
{
    const struct {
        Direction direction;
        int x, y;
    } cases[] = {{Direction::Up, 0, 1}, {Direction::Down, 0, -1}, {Direction::Left, -1, 0}, {Direction::Right, 1, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(replay::stepX(c.direction), c.x);
        EXPECT_EQ(replay::stepY(c.direction), c.y);
    }
}
