// The route parser: lines of at most a trigger cell and one action. Every
// token is checked before it is used, so any text gives a route or an error
// naming its line, never a crash.
#include "Route.h"

#include "world/BuildingFacts.h"

#include <charconv>
#include <cstdio>

namespace replay {

namespace {

// A longer wait is a typing slip: no floor asks for ten minutes of standing.
constexpr double longestWait = 600;

// The returned views point into the characters of the line, so they last only as long as the text
// handed to parseRoute.
std::vector<std::string_view> tokens(std::string_view line)
{
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        // Trailing blanks leave start at the end of the line, and this test keeps them from
        // becoming an empty token. So an empty list means a blank line, and each token has at
        // least one character.
        if (i > start) out.push_back(line.substr(start, i - start));
    }
    return out;
}

// The token as the message shows it: printable ASCII, at most 20 characters.
std::string quoted(std::string_view token)
{
    std::string out = "'";
    for (std::size_t i = 0; i < token.size() && i < 20; ++i) {
        const unsigned char c = static_cast<unsigned char>(token[i]);
        out += (c >= 0x20 && c < 0x7f) ? static_cast<char>(c) : '?';
    }
    // A token of 21 characters shows its first 20 and then the dots, which keeps an error to one
    // short line whatever was typed.
    if (token.size() > 20) out += "...";
    return out + "'";
}

// The limit of three characters rules out overflow. A minus sign passes here, so "-1" gives -1 and
// the grid check in parseLine has to refuse it; a plus sign fails. The value may have been written
// even when the answer is false: "12x" stores 12 and is refused because the reading stopped before
// the end.
bool wholeInt(std::string_view text, int& value)
{
    if (text.empty() || text.size() > 3) return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

// Splits at the first comma only: "12,3" gives column 12, row 3, while "1,2,3" fails because "2,3"
// is not a whole number. A blank after the comma fails too, since tokens has already cut the cell
// in two there. The grid's limits are not checked here.
std::optional<Cell> cell(std::string_view token)
{
    const std::size_t comma = token.find(',');
    if (comma == std::string_view::npos) return std::nullopt;
    Cell out;
    if (!wholeInt(token.substr(0, comma), out.col) || !wholeInt(token.substr(comma + 1), out.row))
        return std::nullopt;
    return out;
}

// The match is exact and in lower case, so "Up" is refused.
std::optional<Direction> direction(std::string_view token)
{
    if (token == "up") return Direction::Up;
    if (token == "down") return Direction::Down;
    if (token == "left") return Direction::Left;
    if (token == "right") return Direction::Right;
    return std::nullopt;
}

std::optional<double> seconds(std::string_view token)
{
    // Plain decimals only: no signs, exponents, "inf" or "nan".
    if (token.empty() || token.size() > 12) return std::nullopt;
    // A lone "." passes the character test, so at least one digit is asked for as well.
    bool digit = false;
    for (char c : token) {
        if (c >= '0' && c <= '9') digit = true;
        else if (c != '.') return std::nullopt;
    }
    if (!digit) return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
    // The test of the end catches a second point: "1.2.3" has only allowed characters, but the
    // reading stops after "1.2". Zero is a valid number here; parseLine sets the range.
    if (error != std::errc() || end != token.data() + token.size()) return std::nullopt;
    return value;
}

// One of three answers: a command, an error, or neither for a line that is blank or holds only a
// comment. parseRoute looks at the error first.
struct LineParse {
    std::optional<RouteCommand> command; // none for a blank line
    std::string error;
};

LineParse parseLine(std::string_view line, int number, bool first)
{
    const std::size_t hash = line.find('#');
    if (hash != std::string_view::npos) line = line.substr(0, hash);
    // The comment has been cut off by now, so it may hold any bytes; only the command itself must
    // be plain ASCII.
    for (char c : line) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (u != '\t' && (u < 0x20 || u >= 0x7f)) return {std::nullopt, "a character that is not plain text"};
    }
    const std::vector<std::string_view> words = tokens(line);
    if (words.empty()) return {};

    RouteCommand command;
    command.line = number;
    std::size_t next = 0;
    // The command gets no trigger cell, so the replay swipes on its first step instead of waiting
    // for the hero to arrive somewhere. "first" stays true until a command has been stored, so
    // comments and blank lines may stand above it.
    if (words[0] == "start") {
        if (!first) return {std::nullopt, "'start' can only be the first command"};
        if (words.size() != 2) return {std::nullopt, "expected 'start' and a direction"};
        const std::optional<Direction> dir = direction(words[1]);
        if (!dir) return {std::nullopt, "expected up, down, left or right, found " + quoted(words[1])};
        command.action = RouteCommand::Action::Go;
        command.direction = *dir;
        return {command, ""};
    }
    if (words[0] == "at") {
        if (words.size() < 2) return {std::nullopt, "expected a cell like 12,3 after 'at'"};
        const std::optional<Cell> at = cell(words[1]);
        if (!at) return {std::nullopt, "expected a cell like 12,3 after 'at', found " + quoted(words[1])};
        // This is also where negative numbers from wholeInt are stopped. With columns 0 to 15,
        // "16,3" is refused here. Later code can take a trigger cell to lie on the grid.
        if (!isInsideGrid(at->col, at->row)) {
            char message[96];
            std::snprintf(message, sizeof message, "cell %d,%d lies outside the %d x %d grid", at->col, at->row,
                          gridCols, gridRows);
            return {std::nullopt, message};
        }
        command.at = at;
        // Index of the verb: 0 without a trigger, 2 after "at 12,3". The check that follows makes
        // sure that a word stands there before it is read.
        next = 2;
        if (words.size() == 2) return {std::nullopt, "expected go, tap or wait after the cell"};
    }

    const std::string_view verb = words[next];
    // Words after the verb: "at 4,7 go up" has four words and the verb at index 2, which leaves 1.
    // Asking for exactly 1 is what makes reading words[next + 1] valid.
    const std::size_t left = words.size() - next - 1;
    if (verb == "go") {
        if (left != 1) return {std::nullopt, "expected 'go' and one direction"};
        const std::optional<Direction> dir = direction(words[next + 1]);
        if (!dir) return {std::nullopt, "expected up, down, left or right, found " + quoted(words[next + 1])};
        command.action = RouteCommand::Action::Go;
        command.direction = *dir;
    } else if (verb == "tap") {
        if (left != 0) return {std::nullopt, "'tap' takes nothing after it"};
        command.action = RouteCommand::Action::Tap;
    } else if (verb == "wait") {
        if (left != 1) return {std::nullopt, "expected 'wait' and a number of seconds"};
        const std::optional<double> s = seconds(words[next + 1]);
        if (!s) return {std::nullopt, "expected seconds like 2.5, found " + quoted(words[next + 1])};
        // The message spells out the limit by hand, so it must change together with longestWait.
        if (*s <= 0 || *s > longestWait) return {std::nullopt, "a wait lasts more than 0 and at most 600 seconds"};
        command.action = RouteCommand::Action::Wait;
        command.seconds = *s;
    } else {
        return {std::nullopt, "expected start, at, go, tap or wait, found " + quoted(verb)};
    }
    return {command, ""};
}

} // namespace

// Stops at the first faulty line and then returns no route at all, not the part read so far. The
// commands hold no views, so the text may go once this returns.
RouteParse parseRoute(std::string_view text)
{
    Route route;
    int number = 0;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        // Drops the carriage return of a CRLF line end, which parseLine would otherwise refuse as
        // a control character.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        ++number;
        LineParse parsed = parseLine(line, number, route.commands.empty());
        if (!parsed.error.empty()) return {std::nullopt, "line " + std::to_string(number) + ": " + parsed.error};
        if (parsed.command) route.commands.push_back(*parsed.command);
        if (end == text.size()) break;
        start = end + 1;
    }
    if (route.commands.empty()) return {std::nullopt, "line " + std::to_string(number) + ": the route has no command"};
    return {route, ""};
}

int stepX(Direction direction)
{
    return direction == Direction::Left ? -1 : direction == Direction::Right ? 1 : 0;
}

// Rows grow upwards, so up is +1. RouteRunner adds these steps to a cell to know where a turn must
// lead: up at (4, 7) has to arrive at (4, 8).
int stepY(Direction direction)
{
    return direction == Direction::Down ? -1 : direction == Direction::Up ? 1 : 0;
}

const char* directionName(Direction direction)
{
    switch (direction) {
    case Direction::Up: return "up";
    case Direction::Down: return "down";
    case Direction::Left: return "left";
    case Direction::Right: return "right";
    }
    return "?";
}

// A command read from "start right" comes out as "go right", since RouteCommand keeps no mark of
// the word; both carry out the same swipe.
std::string describe(const RouteCommand& command)
{
    std::string out;
    if (command.at) out = "at " + std::to_string(command.at->col) + "," + std::to_string(command.at->row) + " ";
    switch (command.action) {
    case RouteCommand::Action::Go: out += std::string("go ") + directionName(command.direction); break;
    case RouteCommand::Action::Tap: out += "tap"; break;
    case RouteCommand::Action::Wait: {
        // Plain decimals, as parseRoute reads them ("%g" wrote 6e-05 for a
        // wait of .00006): the shortest fixed text that reads back as the
        // same number, without its leading 0 where the parser's twelve
        // characters need that.
        char number[400];
        const auto written = std::to_chars(number, number + sizeof number, command.seconds, std::chars_format::fixed);
        std::string text(number, written.ec == std::errc() ? written.ptr : number);
        // For example "0.00006123456" has 13 characters and becomes ".00006123456" with 12, which
        // seconds accepts.
        if (text.size() > 12 && text.rfind("0.", 0) == 0) text.erase(0, 1);
        out += "wait " + text;
        break;
    }
    }
    return out;
}

} // namespace replay
