// Neighbour tests and the skinning of wall, hole and darkness tiles: each
// tile's frame is chosen from the tiles in the eight cells around it, so runs
// of wall join up, holes show rims only towards the floor and dark areas get
// soft edges. Skinning only changes the frames of sprites already in the
// tables, and it draws from the random source only for tiles that come in
// variants, one tile after the other in the order of the calls, so a seeded
// floor always gets the same look.
#include "app/LevelEditor.h"

#include "world/Grid.h"
#include "world/TileNames.h"

#include "engine/Log.h"
#include "engine/Random.h"

#include <cstddef>
#include <string>

namespace {

// Neighbour codes, as every caller passes them. Row 0 is the bottom row, so
// north is one row up.
enum Neighbour { self, north, south, west, east, southEast, northWest, northEast, southWest, neighbourCodes };

struct Step {
    int rows;
    int cols;
};
constexpr Step neighbourSteps[neighbourCodes] = {{0, 0},  {1, 0},  {-1, 0}, {0, -1}, {0, 1},
                                                 {-1, 1}, {1, -1}, {1, 1},  {-1, -1}};

constexpr int outsideGrid = -1;

// The index of the cell moved by code, or outsideGrid. The cell is taken
// apart into column and row before moving, so a step over the left or right
// edge leaves the grid instead of wrapping onto the next row.
int neighbourCell(int cell, int code)
{
    if (code < 0 || code >= neighbourCodes) {
        engine::log("tile skinning: unknown neighbour code %d for cell %d", code, cell);
        return outsideGrid;
    }
    const int col = cellCol(cell) + neighbourSteps[code].cols;
    const int row = cellRow(cell) + neighbourSteps[code].rows;
    return isInsideGrid(col, row) ? cellIndex(col, row) : outsideGrid;
}

// The tile a table holds at an inside cell, or null for the placeholder. A
// table not built to full size counts as empty rather than read past its end.
TaggedSprite* tileAt(const engine::CountedList<TaggedSprite>& table, int cell, const TaggedSprite* empty)
{
    if (static_cast<std::size_t>(cell) >= table.size()) return nullptr;
    TaggedSprite* tile = table[static_cast<std::size_t>(cell)];
    return tile == empty ? nullptr : tile;
}

// Four tiles in five show the plain variant 1. Variant A splits the rest
// evenly between 2 and 3 with a second draw; variant B has only 2.
int variantA()
{
    if (engine::random32() % 5 != 0) return 1;
    return engine::random32() % 2 != 0 ? 3 : 2;
}

int variantB() { return engine::random32() % 5 == 0 ? 2 : 1; }

// A hole shows a rim on the sides where floor lies north or west of it.
template <class IsHole>
const std::string& holeFrame(TileNames& names, int tileset, IsHole isHole)
{
    const bool n = isHole(north);
    const bool w = isHole(west);
    if (!n) {
        if (w) return names.of(tileset, TilePicture::down2, variantA());
        return names.of(tileset, TilePicture::down1);
    }
    if (!w) return names.of(tileset, TilePicture::down3);
    return names.of(tileset, isHole(northWest) ? TilePicture::down4 : TilePicture::down5);
}

// A wall joins the walls south, east and north of it and, where it joins
// both south and east, the one south-east. The tests run in that order and
// stop once the frame is decided.
template <class IsWall>
const std::string& wallFrame(TileNames& names, int tileset, IsWall isWall)
{
    if (!isWall(south)) {
        if (isWall(east)) return names.of(tileset, TilePicture::up7, variantA());
        return names.of(tileset, isWall(north) ? TilePicture::up4 : TilePicture::up5);
    }
    if (!isWall(east)) {
        if (isWall(north)) return names.of(tileset, TilePicture::up2, variantB());
        return names.of(tileset, TilePicture::up3);
    }
    if (isWall(southEast)) return names.of(tileset, TilePicture::up6, variantB());
    return names.of(tileset, TilePicture::up1);
}

// Darkness frame numbers by the four sides: [row][west * 2 + east], the rows
// being north light; north dark and south light; north and south dark. Zero
// leaves the choice to the corners.
constexpr int darkSideFrames[3][4] = {{1, 9, 10, 1}, {4, 12, 11, 4}, {13, 3, 2, 0}};

// Darkness surrounded on all four sides softens towards one light corner;
// the first rule that matches wins.
template <class IsDark>
int darkCornerFrame(IsDark isDark)
{
    const bool se = isDark(southEast);
    const bool nw = isDark(northWest);
    if (!se && nw) return 7;
    if (se && !nw) return 5;
    const bool sw = isDark(southWest);
    const bool ne = isDark(northEast);
    if (sw && !ne) return 6;
    if (!sw && ne) return 8;
    return 13;
}

template <class IsDark>
const std::string& darkFrame(TileNames& names, IsDark isDark)
{
    const int row = !isDark(north) ? 0 : !isDark(south) ? 1 : 2;
    const int sides = (isDark(west) ? 2 : 0) + (isDark(east) ? 1 : 0);
    const int number = darkSideFrames[row][sides] != 0 ? darkSideFrames[row][sides] : darkCornerFrame(isDark);
    return names.dark(number);
}

} // namespace

bool LevelEditor::isWall(int cell, int code)
{
    const int target = neighbourCell(cell, code);
    if (target == outsideGrid) return false;
    return tileAt(skinWallsMode ? wallSprites : holeSprites, target, emptyCellSprite) != nullptr;
}

bool LevelEditor::isWall2(int col, int row)
{
    if (!isInsideGrid(col, row)) return false;
    const int cell = cellIndex(col, row);
    return !tileAt(wallSprites, cell, emptyCellSprite) && !tileAt(holeSprites, cell, emptyCellSprite);
}

// Beyond the border counts as dark, so dark areas that reach it show no edge there.
bool LevelEditor::isDarkness(int cell, int code)
{
    const int target = neighbourCell(cell, code);
    if (target == outsideGrid) return true;
    return tileAt(darkSprites, target, emptyCellSprite) != nullptr;
}

void LevelEditor::determineWallSkin(int cell, int code)
{
    const int target = neighbourCell(cell, code);
    if (target == outsideGrid) return;

    // The neighbour tests read skinWallsMode; callers keep their own setting.
    const bool callersMode = skinWallsMode;
    auto neighbourIsWall = [this, target](int neighbour) { return isWall(target, neighbour); };
    if (TaggedSprite* hole = tileAt(holeSprites, target, emptyCellSprite)) {
        skinWallsMode = false;
        hole->setSpriteFrame(holeFrame(tileNames, tilesetNumber, neighbourIsWall));
    }
    if (TaggedSprite* wall = tileAt(wallSprites, target, emptyCellSprite)) {
        skinWallsMode = true;
        wall->setSpriteFrame(wallFrame(tileNames, tilesetNumber, neighbourIsWall));
    }
    skinWallsMode = callersMode;
}

void LevelEditor::determineDarkSkin(int cell, int code)
{
    const int target = neighbourCell(cell, code);
    if (target == outsideGrid) return;
    TaggedSprite* dark = tileAt(darkSprites, target, emptyCellSprite);
    if (!dark) return;
    dark->setSpriteFrame(darkFrame(tileNames, [this, target](int neighbour) { return isDarkness(target, neighbour); }));
}
