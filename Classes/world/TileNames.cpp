/*
 * Builds the frame names of wall, hole and darkness tiles from one table of patterns, indexed by
 * picture. The lookups fill a cache on first use, where an empty string means not made yet, and
 * hand out references into it. The cache holds one tile set at a time. The two list functions
 * bypass it and build every name afresh.
 */
#include "world/TileNames.h"

#include "world/NumberedName.h"

#include <algorithm>

namespace {

// By TilePicture; the ones with variants take the variant second.
constexpr std::array<const char*, tilePictureCount> patterns{
    "tileset%d_down_1.png", "tileset%d_down_2_%d.png", "tileset%d_down_3.png", "tileset%d_down_4.png",
    "tileset%d_down_5.png", "tileset%d_up_1.png",      "tileset%d_up_2_%d.png", "tileset%d_up_3.png",
    "tileset%d_up_4.png",   "tileset%d_up_5.png",      "tileset%d_up_6_%d.png", "tileset%d_up_7_%d.png",
};
static_assert(patterns[tilePictureCount - 1] != nullptr, "a pattern for every picture");

// How many variants each picture comes in, by TilePicture (0: none).
constexpr std::array<int, tilePictureCount> variants{0, 3, 0, 0, 0, 0, 2, 0, 0, 0, 2, 3};

constexpr const char* darkPattern = "tileset0_dark_%d.png";

} // namespace

// The returned reference points into the cache: a call with another tile set clears or rewrites
// the text behind it, so copy a name that must outlive that.
const std::string& TileNames::of(int tileset, TilePicture picture, int variant)
{
    if (tileset != tileset_) {
        for (auto& variants : names_)
            for (std::string& name : variants) name.clear();
        tileset_ = tileset;
    }
    const auto index = static_cast<std::size_t>(picture);
    // Keeps the index inside the array: variant 7 becomes 3, a negative one 0.
    const int kept = std::clamp(variant, 0, maxVariant);
    std::string& name = names_[index][static_cast<std::size_t>(kept)];
    if (name.empty()) name = numberedName(patterns[index], tileset, kept);
    return name;
}

const std::string& TileNames::dark(int number)
{
    // Slot 0 exists only to absorb numbers below 1; the real frames are 1 to 13.
    const int kept = std::clamp(number, 0, darkFrames);
    std::string& name = dark_[static_cast<std::size_t>(kept)];
    if (name.empty()) name = numberedName(darkPattern, kept);
    return name;
}

std::vector<std::string> allTileNames(int tileset)
{
    std::vector<std::string> names;
    for (std::size_t picture = 0; picture < tilePictureCount; ++picture) {
        // A picture without variants skips the loop below and adds its one name here. With the
        // table above that makes 8 plain names and 10 variants, 18 in all.
        if (variants[picture] == 0) names.push_back(numberedName(patterns[picture], tileset));
        for (int variant = 1; variant <= variants[picture]; ++variant)
            names.push_back(numberedName(patterns[picture], tileset, variant));
    }
    return names;
}

std::vector<std::string> allDarkNames()
{
    std::vector<std::string> names;
    for (int number = 1; number <= TileNames::darkFrames; ++number) names.push_back(numberedName(darkPattern, number));
    return names;
}
