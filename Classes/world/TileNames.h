// The frame names of the floor's tiles. Skinning names a frame for every
// wall, hole and dark cell of every floor built, thousands of floors a
// second in the solver, so each name is made once and kept while the tile
// set stays.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

// Wall ("up") and hole ("down") pictures of a tile set, by their number in
// the art; some come in variants.
enum class TilePicture { down1, down2, down3, down4, down5, up1, up2, up3, up4, up5, up6, up7 };
inline constexpr std::size_t tilePictureCount = static_cast<std::size_t>(TilePicture::up7) + 1;

// Every wall and hole frame name of tile set `tileset`, each variant of
// each picture, and every darkness frame name: the frames the scene
// registers.
std::vector<std::string> allTileNames(int tileset);
std::vector<std::string> allDarkNames();

class TileNames {
public:
    static constexpr int maxVariant = 3;
    static constexpr int darkFrames = 13;

    // "tileset2_up_7_3.png": a picture of tile set `tileset`; `variant`
    // counts only for the pictures that have variants (1 to maxVariant).
    const std::string& of(int tileset, TilePicture picture, int variant = 0);
    // "tileset0_dark_5.png": darkness frame `number`, 1 to darkFrames.
    const std::string& dark(int number);

private:
    int tileset_ = -1;
    std::array<std::array<std::string, maxVariant + 1>, tilePictureCount> names_;
    std::array<std::string, darkFrames + 1> dark_;
};
