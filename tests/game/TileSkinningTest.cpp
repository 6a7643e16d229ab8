// Skinning of wall, hole and darkness tiles on the real game scene, driven by
// small pictures of the cells around a tile, and the neighbour tests it is
// built on. Every placed tile starts on a frame the skinning never picks, so
// a tile that was not re-skinned shows at once. Variant frames are checked
// draw by draw against a second generator seeded like the engine's.
#include "GameFixture.h"

#include "world/Grid.h"

#include "engine/SpriteFrame.h"

#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

// Pictures read like the screen, the first line northmost; their middle
// character is the tile under test. '#' wall, 'o' hole, 'B' wall and hole,
// 'D' darkness, '.' none of them, 'x' a cell beyond the border.
using Picture = std::vector<std::string>;

// Names the table a tile lives in. A cell can be in more than one of them at once, as a wall over
// a hole is.
enum class Tile { wall, hole, dark };

const std::string unskinned = "unskinned.png";

// The pattern is a printf format: the first %d takes the tileset, the second the variant.
// Arguments without a %d are ignored, so patterns with one or none, such as the darkness frames,
// go through the same call.
std::string named(const std::string& pattern, int tileset, int variant = 0)
{
    char name[64];
    std::snprintf(name, sizeof name, pattern.c_str(), tileset, variant);
    return name;
}

// Every frame the skinning may pick, for every look.
std::vector<std::string> tileFrameNames()
{
    std::vector<std::string> names;
    const char* const perLook[] = {"down_1", "down_2_1", "down_2_2", "down_2_3", "down_3", "down_4",
                                   "down_5", "up_1",     "up_2_1",   "up_2_2",   "up_3",   "up_4",
                                   "up_5",   "up_6_1",   "up_6_2",   "up_7_1",   "up_7_2", "up_7_3"};
    // 18 frames for each of the 4 looks and 13 darkness frames shared by all looks make 85 names.
    // A frame the skinning can pick but this list lacks would not be registered for the tests.
    for (int look = 1; look <= 4; ++look)
        for (const char* tile : perLook) names.push_back("tileset" + std::to_string(look) + "_" + tile + ".png");
    for (int i = 1; i <= 13; ++i) names.push_back("tileset0_dark_" + std::to_string(i) + ".png");
    return names;
}

// The draws of the two variant kinds, as the engine's source makes them.
int variantA(std::mt19937& source)
{
    // The second draw is made only when the first is a multiple of five, so a call uses up one or
    // two numbers. Tests that follow several tiles must call this in the engine's order, or all
    // later draws shift. The odds are 8 in 10 for frame 1 and 1 in 10 each for 2 and 3.
    if (source() % 5 != 0) return 1;
    return source() % 2 != 0 ? 3 : 2;
}

// Uses up exactly one number: frame 2 in one of five draws, otherwise frame 1.
int variantB(std::mt19937& source) { return source() % 5 == 0 ? 2 : 1; }

// A seed whose first draw gives either variant kind its plain frame 1.
std::uint32_t plainSeed()
{
    // Both kinds leave frame 1 only when the first draw is a multiple of five, so the first seed
    // without that is taken. Seed 1 draws 1791095845 and is passed over.
    std::uint32_t seed = 1;
    while (std::mt19937(seed)() % 5 == 0) ++seed;
    return seed;
}

std::string shown(const Picture& picture)
{
    std::string text;
    for (const std::string& line : picture) text += "\n  " + line;
    return text;
}

// Tests write tiles straight into the tables of a launched game, call the skinning for a cell and
// read the frame name back. No level file is involved, so the picture alone decides the
// neighbours.
class TileSkinning : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        game = launch();
        ASSERT_NE(game, nullptr);
        // Tests that do not choose a look themselves expect frame names starting with tileset1.
        game->tilesetNumber = 1;
        // All frames share one texture, because the tests compare frame names and never pixels.
        engine::Texture* texture = engine::TextureCache::instance().get("tiles.png");
        std::vector<std::string> names = tileFrameNames();
        names.push_back(unskinned);
        for (const std::string& name : names)
            engine::FrameCache::instance().addFrame(engine::SpriteFrame::createFromTexture(texture, name), name);
        // The launched scene may already hold tiles; a picture has to start from an empty grid, or
        // they would count as neighbours.
        clearTiles();
    }

    engine::CountedList<TaggedSprite>& table(Tile tile)
    {
        switch (tile) {
        case Tile::wall: return game->wallSprites;
        case Tile::hole: return game->holeSprites;
        // Darkness leaves the switch for the return below, which gives the function a result on
        // every path.
        case Tile::dark: break;
        }
        return game->darkSprites;
    }

    // The tile needs both steps: the skinning finds it through the table, and clearTiles takes it
    // off its parent again. It replaces the table entry without removing an earlier sprite, so the
    // cell should be empty in that table.
    void place(Tile tile, int col, int row)
    {
        TaggedSprite* sprite = TaggedSprite::createWithFrameName(unskinned);
        game->addChild(sprite);
        table(tile).set(cellIndex(col, row), sprite);
    }

    // Lays the picture with its middle on (col, row).
    void paint(const Picture& picture, int col, int row)
    {
        const int height = static_cast<int>(picture.size());
        for (int line = 0; line < height; ++line) {
            const int width = static_cast<int>(picture[line].size());
            for (int i = 0; i < width; ++i) {
                const char c = picture[line][i];
                const int cellCol = col + i - width / 2;
                const int cellRow = row + height / 2 - line;
                // 'x' and the border must agree both ways. A picture laid on the wrong cell then
                // fails by itself and does not quietly test other neighbours.
                if (!isInsideGrid(cellCol, cellRow)) {
                    if (c != 'x') ADD_FAILURE() << "picture reaches beyond the border:" << shown(picture);
                    continue;
                }
                if (c == 'x') ADD_FAILURE() << "'x' inside the grid:" << shown(picture);
                if (c == '#' || c == 'B') place(Tile::wall, cellCol, cellRow);
                if (c == 'o' || c == 'B') place(Tile::hole, cellCol, cellRow);
                if (c == 'D') place(Tile::dark, cellCol, cellRow);
            }
        }
    }

    void clearTiles()
    {
        for (Tile tile : {Tile::wall, Tile::hole, Tile::dark})
            for (int cell = 0; cell < gridCells; ++cell) {
                TaggedSprite* sprite = table(tile)[cell];
                // Empty entries all point to this one shared sprite, so it must stay on its
                // parent; only real tiles are removed and replaced by it.
                if (sprite == game->emptyCellSprite) continue;
                sprite->removeFromParent();
                table(tile).set(cell, game->emptyCellSprite);
            }
    }

    std::string frameAt(Tile tile, int col, int row) { return table(tile)[cellIndex(col, row)]->getFrameName(); }

    struct Case {
        const char* what;
        int col, row;
        Picture picture;
        std::string frame; // "%d" stands for the look
    };

    // Each case on a fresh floor with another look, seeded for plain variants.
    void expectSkins(Tile tile, const std::vector<Case>& cases)
    {
        int look = 0;
        for (const Case& c : cases) {
            // Runs 1, 2, 3, 4, 1 and so on, so a list of cases goes through the looks and a frame
            // name with a fixed look would fail.
            look = look % 4 + 1;
            clearTiles();
            game->tilesetNumber = look;
            // Seeded again for every case, so the draws of one case cannot change the variant
            // expected in the next.
            engine::seedRandom(plainSeed());
            paint(c.picture, c.col, c.row);
            // Holes take the second branch too: determineWallSkin skins both the hole and the wall
            // of a cell.
            if (tile == Tile::dark)
                game->determineDarkSkin(cellIndex(c.col, c.row), 0);
            else
                game->determineWallSkin(cellIndex(c.col, c.row), 0);
            EXPECT_EQ(frameAt(tile, c.col, c.row), named(c.frame, look)) << c.what << shown(c.picture);
        }
    }

    LevelEditor* game = nullptr;
};

TEST_F(TileSkinning, WallsJoinTheWallsSouthEastAndNorth)
{
    // South and east decide first. Both together give 6 when south-east is a wall too, otherwise
    // 1. South alone gives 2 with north and 3 without; east alone gives 7 whatever north is. Only
    // without both does north count, for 4, and a wall with none of them gets 5.
    expectSkins(Tile::wall, {
        {"lone", 7, 10, {"...", ".#.", "..."}, "tileset%d_up_5.png"},
        {"north", 7, 10, {".#.", ".#.", "..."}, "tileset%d_up_4.png"},
        {"east", 7, 10, {"...", ".##", "..."}, "tileset%d_up_7_1.png"},
        {"east and north", 7, 10, {".#.", ".##", "..."}, "tileset%d_up_7_1.png"},
        {"south", 7, 10, {"...", ".#.", ".#."}, "tileset%d_up_3.png"},
        {"south and north", 7, 10, {".#.", ".#.", ".#."}, "tileset%d_up_2_1.png"},
        {"south and east", 7, 10, {"...", ".##", ".#."}, "tileset%d_up_1.png"},
        {"south, east, south-east", 7, 10, {"...", ".##", ".##"}, "tileset%d_up_6_1.png"},
        {"all around", 7, 10, {"###", "###", "###"}, "tileset%d_up_6_1.png"},
        {"west and north-west do not join", 7, 10, {"##.", "##.", "..."}, "tileset%d_up_4.png"},
        {"south-east alone does not join", 7, 10, {"...", ".#.", "..#"}, "tileset%d_up_5.png"},
        {"holes do not join walls", 7, 10, {"ooo", "o#o", "ooo"}, "tileset%d_up_5.png"},
        {"top row: north is beyond", 7, 19, {"xxx", ".#.", ".#."}, "tileset%d_up_3.png"},
        {"bottom row: south is beyond", 7, 0, {".#.", ".##", "xxx"}, "tileset%d_up_7_1.png"},
        {"right column: east is beyond", 15, 10, {".#x", ".#x", ".#x"}, "tileset%d_up_2_1.png"},
    });
}

TEST_F(TileSkinning, HolesShowRimsTowardsTheFloorNorthAndWest)
{
    // Three neighbours matter. North and west together give 4 when north-west is a hole too,
    // otherwise 5; north alone gives 3, west alone 2, neither 1. Cells beyond the border count as
    // no hole, so the corner tile looks like a lone one.
    expectSkins(Tile::hole, {
        {"lone", 7, 10, {"...", ".o.", "..."}, "tileset%d_down_1.png"},
        {"west", 7, 10, {"...", "oo.", "..."}, "tileset%d_down_2_1.png"},
        {"west and north-west", 7, 10, {"o..", "oo.", "..."}, "tileset%d_down_2_1.png"},
        {"north", 7, 10, {".o.", ".o.", "..."}, "tileset%d_down_3.png"},
        {"north and west", 7, 10, {".o.", "oo.", "..."}, "tileset%d_down_5.png"},
        {"north, west, north-west", 7, 10, {"oo.", "oo.", "..."}, "tileset%d_down_4.png"},
        {"north-west alone", 7, 10, {"o..", ".o.", "..."}, "tileset%d_down_1.png"},
        {"east, south, south-east do not count", 7, 10, {"...", ".oo", ".oo"}, "tileset%d_down_1.png"},
        {"walls do not count", 7, 10, {"###", "#o#", "###"}, "tileset%d_down_1.png"},
        {"top-left corner: all beyond", 0, 19, {"xxx", "xo.", "x.."}, "tileset%d_down_1.png"},
        {"left column: west is beyond", 0, 10, {"xo.", "xo.", "x.."}, "tileset%d_down_3.png"},
    });
}

TEST_F(TileSkinning, DarknessSoftensTowardsLightSidesAndCorners)
{
    // Cells beyond the border count as dark here. Without north, south is ignored and only a
    // single dark side changes frame 1. With north and south dark, a single side gives 3 or 2.
    // Corners matter only when all four sides are dark, and two light corners opposite each other
    // cancel out to 13.
    expectSkins(Tile::dark, {
        {"lone", 7, 10, {"...", ".D.", "..."}, "tileset0_dark_1.png"},
        {"east", 7, 10, {"...", ".DD", "..."}, "tileset0_dark_9.png"},
        {"west", 7, 10, {"...", "DD.", "..."}, "tileset0_dark_10.png"},
        {"west and east", 7, 10, {"...", "DDD", "..."}, "tileset0_dark_1.png"},
        {"south without north", 7, 10, {"...", ".DD", ".D."}, "tileset0_dark_9.png"},
        {"north", 7, 10, {".D.", ".D.", "..."}, "tileset0_dark_4.png"},
        {"north, east", 7, 10, {".D.", ".DD", "..."}, "tileset0_dark_12.png"},
        {"north, west", 7, 10, {".D.", "DD.", "..."}, "tileset0_dark_11.png"},
        {"north, west, east", 7, 10, {".D.", "DDD", "..."}, "tileset0_dark_4.png"},
        {"north, south", 7, 10, {".D.", ".D.", ".D."}, "tileset0_dark_13.png"},
        {"north, south, east", 7, 10, {".D.", ".DD", ".D."}, "tileset0_dark_3.png"},
        {"north, south, west", 7, 10, {".D.", "DD.", ".D."}, "tileset0_dark_2.png"},
        {"all dark", 7, 10, {"DDD", "DDD", "DDD"}, "tileset0_dark_13.png"},
        {"only south-east light", 7, 10, {"DDD", "DDD", "DD."}, "tileset0_dark_7.png"},
        {"only north-west light", 7, 10, {".DD", "DDD", "DDD"}, "tileset0_dark_5.png"},
        {"only north-east light", 7, 10, {"DD.", "DDD", "DDD"}, "tileset0_dark_6.png"},
        {"only south-west light", 7, 10, {"DDD", "DDD", ".DD"}, "tileset0_dark_8.png"},
        {"south-east before north-east", 7, 10, {"DD.", "DDD", "DD."}, "tileset0_dark_7.png"},
        {"north-west before south-west", 7, 10, {".DD", "DDD", ".DD"}, "tileset0_dark_5.png"},
        {"south-east and north-west light", 7, 10, {".DD", "DDD", "DD."}, "tileset0_dark_13.png"},
        {"north-east and south-west light", 7, 10, {"DD.", "DDD", ".DD"}, "tileset0_dark_13.png"},
        {"all corners light", 7, 10, {".D.", "DDD", ".D."}, "tileset0_dark_13.png"},
        {"top row: above is dark", 7, 19, {"xxx", ".D.", "..."}, "tileset0_dark_4.png"},
        {"left column: left is dark", 0, 10, {"xD.", "xD.", "x.."}, "tileset0_dark_11.png"},
        {"right column: right is dark", 15, 10, {"..x", ".Dx", "..x"}, "tileset0_dark_9.png"},
        {"bottom row: below is dark", 7, 0, {".D.", ".D.", "xxx"}, "tileset0_dark_13.png"},
        {"top-left corner, only south-east light", 0, 19, {"xxx", "xDD", "xD."}, "tileset0_dark_7.png"},
        {"bottom-right corner", 15, 0, {"DDx", "DDx", "xxx"}, "tileset0_dark_13.png"},
        {"bottom-right corner, north-west light", 15, 0, {".Dx", "DDx", "xxx"}, "tileset0_dark_5.png"},
    });
}

TEST_F(TileSkinning, DarkBlockGetsEdgesAndAFullInside)
{
    paint({"DDDDD", "DDDDD", "DDDDD", "DDDDD", "DDDDD"}, 7, 10);
    // Runs over the whole grid, as cells without darkness are left alone. The block covers columns
    // 5 to 9 and rows 8 to 12.
    for (int cell = 0; cell < gridCells; ++cell) game->determineDarkSkin(cell, 0);
    // Read like the screen. The top left tile has dark only to the east and south, and south does
    // not count without north, so it gets 9; the bottom left one has north and east and gets 12.
    const int expected[5][5] = {
        {9, 1, 1, 1, 10},
        {3, 13, 13, 13, 2},
        {3, 13, 13, 13, 2},
        {3, 13, 13, 13, 2},
        {12, 4, 4, 4, 11},
    };
    for (int line = 0; line < 5; ++line)
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(frameAt(Tile::dark, 5 + i, 12 - line), "tileset0_dark_" + std::to_string(expected[line][i]) + ".png")
                << "line " << line << ", column " << i;
}

TEST_F(TileSkinning, CellQueriesLookAtTheTables)
{
    // isWall reads the wall table or the hole table depending on skinWallsMode. isWall2 answers
    // the opposite kind of question: true where a cell has neither wall nor hole, with darkness
    // not counting against it.
    struct Case {
        char content;
        bool wallInWallsMode, wallInHolesMode, free, dark;
    };
    const Case cases[] = {
        {'.', false, false, true, false},
        {'#', true, false, false, false},
        {'o', false, true, false, false},
        {'B', true, true, false, false},
        {'D', false, false, true, true},
    };
    for (const Case& c : cases) {
        clearTiles();
        paint({std::string(1, c.content)}, 7, 10);
        const int cell = cellIndex(7, 10);
        game->skinWallsMode = true;
        EXPECT_EQ(game->isWall(cell, 0), c.wallInWallsMode) << c.content;
        game->skinWallsMode = false;
        EXPECT_EQ(game->isWall(cell, 0), c.wallInHolesMode) << c.content;
        EXPECT_EQ(game->isWall2(7, 10), c.free) << c.content;
        EXPECT_EQ(game->isDarkness(cell, 0), c.dark) << c.content;
    }
    // 16 and 20 are the first column and row past the grid. A cell outside is not free, so a
    // caller needs no border test of its own.
    for (auto [col, row] : {std::pair{-1, 5}, {16, 5}, {5, -1}, {5, 20}})
        EXPECT_FALSE(game->isWall2(col, row)) << col << ", " << row;
}

// A step over the left or right edge must not land on the next row, nor one
// over the top or bottom outside the tables.
TEST_F(TileSkinning, NeighbourTestsStopAtTheBorder)
{
    struct Case {
        const char* what;
        int col, row, code;
        int wrapCell; // where cell + code would land on the flat index, or -1
    };
    // With 16 cells to a row, code 3 is a step of −1 on the flat index and code 5 one of −15.
    // South-east of (15, 5) is then 95 − 15 = 80, which is cell (0, 5) on the other side of the
    // grid.
    const Case cases[] = {
        {"north of the top row", 4, 19, 1, -1},
        {"south of the bottom row", 4, 0, 2, -1},
        {"west of column 0", 0, 5, 3, cellIndex(15, 4)},
        {"east of column 15", 15, 5, 4, cellIndex(0, 6)},
        {"south-east of column 15", 15, 5, 5, cellIndex(0, 5)},
        {"north-west of column 0", 0, 5, 6, cellIndex(15, 5)},
        {"north-east of column 15", 15, 5, 7, cellIndex(0, 7)},
        {"south-west of column 0", 0, 5, 8, cellIndex(15, 3)},
    };
    for (const Case& c : cases) {
        clearTiles();
        // A wall and hole on the wrapped cell would make a careless lookup answer true in both
        // modes. It holds no darkness, so the same slip in isDarkness would answer false where
        // true is expected.
        if (c.wrapCell >= 0) paint({"B"}, cellCol(c.wrapCell), cellRow(c.wrapCell));
        const int cell = cellIndex(c.col, c.row);
        game->skinWallsMode = true;
        EXPECT_FALSE(game->isWall(cell, c.code)) << c.what;
        game->skinWallsMode = false;
        EXPECT_FALSE(game->isWall(cell, c.code)) << c.what;
        EXPECT_TRUE(game->isDarkness(cell, c.code)) << c.what;
    }
}

TEST_F(TileSkinning, CodeNamesTheCellToSkin)
{
    struct Case {
        int code, stepCol, stepRow;
    };
    const Case cases[] = {{0, 0, 0}, {1, 0, 1}, {2, 0, -1}, {3, -1, 0}, {4, 1, 0}, {5, 1, -1}, {6, -1, 1}};
    for (const Case& c : cases) {
        clearTiles();
        paint({"B"}, 7, 10);
        place(Tile::dark, 7, 10);
        // Starts one step back so that the code leads to the tile: for code 5 the call is made
        // from (6, 11), whose south-east neighbour is (7, 10).
        const int from = cellIndex(7 - c.stepCol, 10 - c.stepRow);
        game->determineWallSkin(from, c.code);
        game->determineDarkSkin(from, c.code);
        // A lone tile gets frames that have no variants, so no seed is needed here.
        EXPECT_EQ(frameAt(Tile::wall, 7, 10), "tileset1_up_5.png") << "code " << c.code;
        EXPECT_EQ(frameAt(Tile::hole, 7, 10), "tileset1_down_1.png") << "code " << c.code;
        EXPECT_EQ(frameAt(Tile::dark, 7, 10), "tileset0_dark_1.png") << "code " << c.code;
    }
}

TEST_F(TileSkinning, OutsideTheGridNothingIsSkinned)
{
    // Every cell holds all three kinds of tile, so a call that slips to any cell of the grid
    // changes a frame that is checked below.
    for (int row = 0; row < gridRows; ++row)
        for (int col = 0; col < gridCols; ++col) {
            paint({"B"}, col, row);
            place(Tile::dark, col, row);
        }
    struct Case {
        int cell, code;
    };
    // Three ways to name no cell: a step over the border, a start index just outside the tables,
    // and a code that is no neighbour, even from the middle of the grid.
    const Case cases[] = {
        {cellIndex(4, 19), 1}, {cellIndex(4, 0), 2},  {cellIndex(0, 5), 3},  {cellIndex(15, 5), 4},
        {cellIndex(15, 5), 5}, {cellIndex(0, 5), 6},  {-1, 0},               {gridCells, 0},
        {cellIndex(7, 10), 9}, {cellIndex(7, 10), -1},
    };
    for (const Case& c : cases) {
        game->determineWallSkin(c.cell, c.code);
        game->determineDarkSkin(c.cell, c.code);
    }
    for (Tile tile : {Tile::wall, Tile::hole, Tile::dark})
        for (int cell = 0; cell < gridCells; ++cell)
            ASSERT_EQ(table(tile)[cell]->getFrameName(), unskinned) << "cell " << cell;
    // An unknown code is also logged with its number, while a step over the border is an ordinary
    // case that needs no message here.
    EXPECT_TRUE(engine::logcapture::contains("neighbour code 9"));
    EXPECT_TRUE(engine::logcapture::contains("neighbour code -1"));
}

TEST_F(TileSkinning, SkinningACellWithoutItsTileDoesNothing)
{
    paint({".#.", "#D#", ".#."}, 7, 10);
    place(Tile::hole, 6, 10);
    // Each call names a cell that has tiles, but not of the kind asked for: the middle is only
    // dark, and the two others hold a wall or a wall and hole without darkness. None of those
    // tiles may be touched.
    game->determineWallSkin(cellIndex(7, 10), 0);
    game->determineDarkSkin(cellIndex(7, 11), 0);
    game->determineDarkSkin(cellIndex(6, 10), 0);
    for (auto [tile, col, row] : {std::tuple{Tile::wall, 7, 11}, {Tile::wall, 6, 10}, {Tile::hole, 6, 10}})
        EXPECT_EQ(frameAt(tile, col, row), unskinned) << col << ", " << row;
    EXPECT_EQ(frameAt(Tile::dark, 7, 10), unskinned);
}

// The hole looks at holes and is skinned first, then the wall looks at walls;
// both draw a variant, so the order shows in which tile gets which draw.
TEST_F(TileSkinning, CellWithHoleAndWallSkinsTheHoleFirst)
{
    // The hole has a hole to its west and the wall a wall to its east, so both get a frame with
    // variant A.
    paint({"...", "oB#", "..."}, 7, 10);
    for (std::uint32_t seed = 1; seed <= 100; ++seed) {
        // The skinning needs the mode for its own lookups, so it has to put the caller's value
        // back. Alternating it shows a fixed value left behind as well as a flipped one.
        const bool callersMode = seed % 2 == 0;
        game->skinWallsMode = callersMode;
        engine::seedRandom(seed);
        game->determineWallSkin(cellIndex(7, 10), 0);

        std::mt19937 source(seed);
        // Same seed, same numbers: the hole's draws come first and the wall goes on from there, at
        // the second or third number. Seeds where the two variants differ reveal a swapped order.
        const int holeVariant = variantA(source);
        const int wallVariant = variantA(source);
        EXPECT_EQ(frameAt(Tile::hole, 7, 10), named("tileset%d_down_2_%d.png", 1, holeVariant)) << "seed " << seed;
        EXPECT_EQ(frameAt(Tile::wall, 7, 10), named("tileset%d_up_7_%d.png", 1, wallVariant)) << "seed " << seed;
        EXPECT_EQ(game->skinWallsMode, callersMode) << "seed " << seed;
    }
}

// Re-skinning a floor, as a change of look does, draws the variants anew in
// cell order and leaves every other frame as it was; empty cells and
// darkness draw nothing.
TEST_F(TileSkinning, ReskinningRedrawsOnlyTheVariants)
{
    // Says which draw a tile makes. A tile marked none must not use up a number, or every tile
    // after it in the list would get the wrong variant.
    enum Variant { none, kindA, kindB };
    struct Expected {
        int col, row;
        Tile tile;
        const char* frame;
        Variant variant;
    };
    // In cell order, as the loop below skins them.
    const Expected expected[] = {
        {7, 9, Tile::wall, "tileset%d_up_7_%d.png", kindA},
        {8, 9, Tile::wall, "tileset%d_up_5.png", none},
        {10, 9, Tile::dark, "tileset0_dark_1.png", none},
        {3, 10, Tile::wall, "tileset%d_up_4.png", none},
        {5, 10, Tile::wall, "tileset%d_up_4.png", none},
        {3, 11, Tile::wall, "tileset%d_up_3.png", none},
        {5, 11, Tile::wall, "tileset%d_up_2_%d.png", kindB},
        {7, 11, Tile::wall, "tileset%d_up_7_%d.png", kindA},
        {8, 11, Tile::wall, "tileset%d_up_4.png", none},
        {10, 11, Tile::hole, "tileset%d_down_1.png", none},
        {11, 11, Tile::hole, "tileset%d_down_2_%d.png", kindA},
        {5, 12, Tile::wall, "tileset%d_up_3.png", none},
        {7, 12, Tile::wall, "tileset%d_up_6_%d.png", kindB},
        {8, 12, Tile::wall, "tileset%d_up_3.png", none},
    };
    // Columns 3 to 11, rows 12 down to 8.
    paint({"..#.##...", "#.#.##.oo", "#.#......", "....##.D.", "........."}, 7, 10);
    // Differs from the look set in SetUp, so a frame of the wrong tileset cannot pass.
    game->tilesetNumber = 3;

    // Indexed by the variant itself, which starts at 1, so entry 0 stays unused.
    int countsA[4] = {}, countsB[3] = {};
    const int seeds = 300;
    // The tiles are not cleared between seeds: each round skins what the last one left, so a
    // result that depended on the old frame would fail.
    for (std::uint32_t seed = 1; seed <= seeds; ++seed) {
        engine::seedRandom(seed);
        // Cell order is row by row from the bottom, and the wall call comes first in each cell.
        // The darkness call draws nothing, so it does not disturb the sequence.
        for (int cell = 0; cell < gridCells; ++cell) {
            game->determineWallSkin(cell, 0);
            game->determineDarkSkin(cell, 0);
        }
        std::mt19937 source(seed);
        for (const Expected& e : expected) {
            int variant = 0;
            // The variant is set inside the index, so the same draw is both counted and used for
            // the expected name.
            if (e.variant == kindA) ++countsA[variant = variantA(source)];
            if (e.variant == kindB) ++countsB[variant = variantB(source)];
            ASSERT_EQ(frameAt(e.tile, e.col, e.row), named(e.frame, 3, variant))
                << "seed " << seed << " at " << e.col << ", " << e.row;
        }
    }
    // Four in five draws plain; variant A splits the rest between 2 and 3.
    const int drawsA = 3 * seeds, drawsB = 2 * seeds;
    // 300 seeds with three A tiles make 900 draws: about 720 plain, within 45, and about 90 each
    // of frames 2 and 3, within 36. The seeds are fixed, so the counts are the same in every run.
    EXPECT_NEAR(countsA[1], 0.8 * drawsA, 0.05 * drawsA);
    EXPECT_NEAR(countsA[2], 0.1 * drawsA, 0.04 * drawsA);
    EXPECT_NEAR(countsA[3], 0.1 * drawsA, 0.04 * drawsA);
    // Two B tiles make 600 draws, of which about 120 should be frame 2, within 30. Frame 1 is the
    // remainder and needs no check of its own.
    EXPECT_NEAR(countsB[2], 0.2 * drawsB, 0.05 * drawsB);
}

} // namespace
