// The wave search against its literal form (one full grid scan per wave
// level) on random floors and chains of calls, plus the cases a zombie meets:
// same cell, straight and diagonal goals, detours, blocked and cut-off
// movers, cells outside the grid, and the turn of the tables alone. The
// search state is process-wide, so every test starts from a fresh open floor
// and fresh tables.
#include "hero/Lee.h"
#include "world/Grid.h"

#include "support/LeeOracle.h"

#include "engine/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <iterator>
#include <random>
#include <utility>
#include <vector>

namespace {

using Cell = std::pair<int, int>;
using Table = std::array<int, 4>;

// Entry k of freshDx and freshDy together is one step: right, up (row + 1), left, down. The order
// matters, since it settles which of several equally short ways is taken.
constexpr Table freshDx = {1, 0, -1, 0};
constexpr Table freshDy = {0, 1, 0, -1};

// Overwrites the process-wide dx and dy in place. Both go in together, because a step is read from
// the same index of each.
void setTables(const Table& x, const Table& y) {
    std::copy(x.begin(), x.end(), dx);
    std::copy(y.begin(), y.end(), dy);
}

// Built-in arrays do not compare by content, so the tables are copied into std::array for
// EXPECT_EQ. The reference parameter admits arrays of exactly four entries.
Table tableOf(const int (&t)[4]) { return {t[0], t[1], t[2], t[3]}; }

class LeeTest : public ::testing::Test {
protected:
    // Also called by hand between table rows, so it must undo whatever a case changed in grid,
    // tables and answers. The wave in agrid is left as it is.
    void SetUp() override {
        fillOpen(grid);
        setTables(freshDx, freshDy);
        // Stand-ins for the answers of an earlier call.
        px = 3;
        py = 4;
        // The lengths expected of successful searches in the answer table run from 0 to 6, so a 99
        // there can only mean that len was not written.
        len = 99;
    }

    // Hands the game's current search state to the literal search, so both
    // start a chain of calls from the same tables, answers and wave.
    static void syncLiteral(LiteralLee& literal) {
        // The whole wave is compared after each call, and a same-cell call makes no new one.
        // Without this copy, leftovers from an earlier test would count as a difference.
        std::copy(std::begin(agrid), std::end(agrid), literal.agrid);
        std::copy(std::begin(dx), std::end(dx), literal.dx);
        std::copy(std::begin(dy), std::end(dy), literal.dy);
        literal.px = px;
        literal.py = py;
        literal.len = len;
    }

    // One call on both; everything a caller can observe must agree.
    static ::testing::AssertionResult sameAsLiteral(LiteralLee& literal, int goalCol,
                                                    int goalRow, int fromCol, int fromRow) {
        // The literal search works on its own tables, answers and wave and shares only the grid
        // with lee, so neither call disturbs the other's state.
        const bool expected = literal(grid, goalCol, goalRow, fromCol, fromRow);
        const bool found = lee(goalCol, goalRow, fromCol, fromRow);
        auto failure = ::testing::AssertionFailure();
        failure << "goal (" << goalCol << ", " << goalRow << ") mover (" << fromCol << ", "
                << fromRow << "): ";
        if (found != expected) {
            return failure << "result " << found << ", literal " << expected;
        }
        // Compared even when both searches return false, because a failed search has to leave the
        // same earlier answers standing.
        if (px != literal.px || py != literal.py || len != literal.len) {
            return failure << "answer (" << px << ", " << py << ") len " << len << ", literal ("
                           << literal.px << ", " << literal.py << ") len " << literal.len;
        }
        if (!std::equal(std::begin(dx), std::end(dx), literal.dx) ||
            !std::equal(std::begin(dy), std::end(dy), literal.dy)) {
            return failure << "direction tables differ";
        }
        // The difference of the iterators is the cell index, row * 16 + column: a report of cell
        // 37 means column 5, row 2.
        const auto [mine, theirs] =
            std::mismatch(std::begin(agrid), std::end(agrid), literal.agrid);
        if (mine != std::end(agrid)) {
            return failure << "wave differs at cell " << (mine - std::begin(agrid)) << ": "
                           << *mine << ", literal " << *theirs;
        }
        return ::testing::AssertionSuccess();
    }
};

TEST_F(LeeTest, MatchesLiteralSearchOnRandomFloorsAndCallChains) {
    // The fixed seed repeats the same floors and calls on every run, so a failure can be
    // reproduced from the floor and call numbers in its message.
    std::mt19937 random(20240611);
    // Gives 0 to n - 1, so n must be positive. The cast keeps the remainder in unsigned
    // arithmetic.
    auto below = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    for (const int wallPercent : {0, 10, 25, 40, 55}) {
        for (int floorIndex = 0; floorIndex < 100; ++floorIndex) {
            for (int& cell : grid) {
                cell = below(100) < wallPercent ? gridBlocked : gridFree;
            }
            // Indices are shuffled instead of the tables themselves, so that each dx stays paired
            // with its dy and all four directions remain present.
            std::array<int, 4> order = {0, 1, 2, 3};
            std::shuffle(order.begin(), order.end(), random);
            for (int k = 0; k < 4; ++k) {
                dx[k] = freshDx[order[k]];
                dy[k] = freshDy[order[k]];
            }
            LiteralLee literal;
            // Has to follow the shuffle, or the two searches would start with different table
            // orders. After that each keeps its own state through the 16 calls.
            syncLiteral(literal);
            // The table order and the answers carry over from call to call,
            // and doors open and shut between calls.
            for (int call = 0; call < 16; ++call) {
                const int goalCol = below(gridCols);
                const int goalRow = below(gridRows);
                // Two random cells coincide only once in 320 draws; this raises the same-cell case
                // to about one call in ten.
                const bool onGoal = below(10) == 0;
                const int fromCol = onGoal ? goalCol : below(gridCols);
                const int fromRow = onGoal ? goalRow : below(gridRows);
                // Stops at the first difference, since the states have then parted and later calls
                // in the chain would only repeat the failure.
                ASSERT_TRUE(sameAsLiteral(literal, goalCol, goalRow, fromCol, fromRow))
                    << "walls " << wallPercent << "%, floor " << floorIndex << ", call " << call;
                if (below(4) == 0) {
                    int& cell = grid[below(gridCells)];
                    cell = cell == gridFree ? gridBlocked : gridFree;
                }
            }
        }
    }
}

TEST_F(LeeTest, MatchesLiteralSearchOnLongWays) {
    struct Case {
        const char* name;
        void (*fill)(int (&)[gridCells]);
        Cell goal;
        Cell mover;
        int len;
    };
    // Lengths can be checked by hand. The full corridor is ten rows of 15 steps plus nine
    // crossings of 2: 150 + 18 = 168. From (3, 0) to (3, 2) it is 12 steps to the end of the row,
    // 2 across and 12 back, 26. Opposite corners of the open room are 15 + 19 = 34 apart.
    const Case cases[] = {
        {"corridor, goal at its start", fillSerpentine, {0, 0}, {0, 18}, 168},
        {"corridor, goal at its far end", fillSerpentine, {0, 18}, {0, 0}, 168},
        {"corridor, neighbours across a wall", fillSerpentine, {3, 2}, {3, 0}, 26},
        {"open room, far corners", fillOpen, {0, 0}, {15, 19}, 34},
        {"open room, other diagonal", fillOpen, {0, 19}, {15, 0}, 34},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.fill(grid);
        // The previous case may have reordered the tables, and syncLiteral would hand that order
        // on.
        setTables(freshDx, freshDy);
        LiteralLee literal;
        syncLiteral(literal);
        ASSERT_TRUE(sameAsLiteral(literal, c.goal.first, c.goal.second, c.mover.first,
                                  c.mover.second));
        // Pins the length to a number worked out independently, which agreement between the two
        // searches alone would not do.
        EXPECT_EQ(len, c.len);
    }
}

TEST_F(LeeTest, AnswersAndReordersTablesLikeAZombieExpects) {
    struct Case {
        const char* name;
        std::vector<Cell> walls;
        Cell goal;
        Cell mover;
        bool found;
        // Steps from mover to goal. The detour row gives 4: (5, 6), (6, 6), (7, 6), (7, 5).
        int len;
        // The mover's first step, not the goal; on failure it is still the earlier (3, 4).
        Cell next;
        // The preferred direction trades places with entry 0 and the others stay put. For down,
        // entry 3, the order right, up, left, down becomes down, up, left, right. This happens
        // even when the search then fails, as in the walled-in row.
        Table dxAfter;
        Table dyAfter;
    };
    // (3, 4) and len 99 are the answers left by an earlier call.
    const Case cases[] = {
        {"same cell: no wave, no reorder", {}, {5, 5}, {5, 5}, true, 0, {5, 5}, freshDx, freshDy},
        {"two to the right", {}, {7, 5}, {5, 5}, true, 2, {6, 5}, freshDx, freshDy},
        {"three right, three up: up wins the tie", {}, {8, 8}, {5, 5}, true, 6, {5, 6},
         {0, 1, -1, 0}, {1, 0, 0, -1}},
        {"down moves to the front by a swap", {}, {5, 2}, {5, 5}, true, 3, {5, 4},
         {0, 0, -1, 1}, {-1, 1, 0, 0}},
        {"detour takes the next step in table order", {{6, 5}}, {7, 5}, {5, 5}, true, 4,
         {5, 6}, freshDx, freshDy},
        {"goal on a blocked cell is still reached", {{7, 5}}, {7, 5}, {5, 5}, true, 2, {6, 5},
         freshDx, freshDy},
        {"mover on a blocked cell", {{5, 5}}, {6, 5}, {5, 5}, false, 99, {3, 4}, freshDx,
         freshDy},
        {"goal walled in keeps the earlier answers", {{9, 10}, {11, 10}, {10, 9}, {10, 11}},
         {10, 10}, {2, 2}, false, 99, {3, 4}, {0, 1, -1, 0}, {1, 0, 0, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        for (const auto& [col, row] : c.walls) {
            // Must come after SetUp, which opens the whole floor again.
            grid[cellIndex(col, row)] = gridBlocked;
        }
        EXPECT_EQ(lee(c.goal.first, c.goal.second, c.mover.first, c.mover.second), c.found);
        EXPECT_EQ(len, c.len);
        EXPECT_EQ(Cell(px, py), c.next);
        EXPECT_EQ(tableOf(dx), c.dxAfter);
        EXPECT_EQ(tableOf(dy), c.dyAfter);
        // The turn alone, for a caller that skips the search: the same
        // tables, the earlier answers kept.
        SetUp();
        leeTurn(c.goal.first, c.goal.second, c.mover.first, c.mover.second);
        EXPECT_EQ(tableOf(dx), c.dxAfter);
        EXPECT_EQ(tableOf(dy), c.dyAfter);
        // Holds also for rows where lee itself wrote a new length, such as 6 for the diagonal
        // goal.
        EXPECT_EQ(len, 99);
        EXPECT_EQ(Cell(px, py), Cell(3, 4));
    }
}

TEST_F(LeeTest, CellOutsideTheGridIsLoggedAndChangesNothing) {
    const Cell inside = {4, 4};
    // Column 16 of row 0 would give index 16, which is the valid cell (0, 1), so a check of the
    // index alone would miss it. In the last pair both cells are equal and outside: the bounds
    // must be tested before the same-cell answer, which would return true.
    const std::pair<Cell, Cell> cases[] = {
        {{gridCols, 0}, inside},
        {{0, gridRows}, inside},
        {inside, {-1, 0}},
        {inside, {0, -1}},
        {{-1, -1}, {-1, -1}},
    };
    // A uniform marker in every cell shows up any write to the wave, including a clearing done
    // before the bounds check.
    std::fill(std::begin(agrid), std::end(agrid), 7);
    engine::logcapture::setMuted(true);
    for (const auto& [goal, mover] : cases) {
        SCOPED_TRACE(testing::Message() << "goal (" << goal.first << ", " << goal.second
                                        << ") mover (" << mover.first << ", " << mover.second
                                        << ")");
        engine::logcapture::start();
        EXPECT_FALSE(lee(goal.first, goal.second, mover.first, mover.second));
        EXPECT_TRUE(engine::logcapture::contains("outside the 16 x 20 grid"));
        engine::logcapture::stop();
        EXPECT_EQ(Cell(px, py), Cell(3, 4));
        EXPECT_EQ(len, 99);
        EXPECT_EQ(tableOf(dx), freshDx);
        EXPECT_EQ(tableOf(dy), freshDy);
        EXPECT_TRUE(std::all_of(std::begin(agrid), std::end(agrid), [](int v) { return v == 7; }));
    }
    // EXPECT carries on after a failure, so this line is reached; an ASSERT in the loop could
    // leave the log muted for later tests.
    engine::logcapture::setMuted(false);
}

TEST(GridCells, IndexRowAfterRowAndBoundsMatchTheGrid) {
    // 19 * 16 + 15 = 319, the last of the 320 cells; the column is the remainder by 16 and the row
    // the quotient.
    EXPECT_EQ(cellIndex(15, 19), 319);
    EXPECT_EQ(cellIndex(0, 1), 16);
    EXPECT_EQ(Cell(cellCol(319), cellRow(319)), Cell(15, 19));
    EXPECT_EQ(Cell(cellCol(16), cellRow(16)), Cell(0, 1));
    // Both corners are inside, and each of the four edges is tried one step beyond: valid columns
    // are 0 to 15, rows 0 to 19.
    const std::pair<Cell, bool> cases[] = {
        {{0, 0}, true},   {{15, 19}, true},  {{-1, 0}, false},
        {{0, -1}, false}, {{16, 0}, false},  {{0, 20}, false},
    };
    for (const auto& [cell, inside] : cases) {
        EXPECT_EQ(isInsideGrid(cell.first, cell.second), inside)
            << "(" << cell.first << ", " << cell.second << ")";
    }
}

} // namespace
