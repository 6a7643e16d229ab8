// Turns a pack into files: every picture as its own PNG (atlas frames too,
// since the game loads a few names both as frames and as files), the atlas
// texture with its plist, and a manifest of what was written.
//
// The manifest makes reruns exact: a name written by an earlier run and no
// longer in the pack is deleted, and nothing else in the directory (other
// generators share it) is ever touched.
#pragma once

#include "art/Pack.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace art {

struct Written {
    std::size_t files = 0;  // image files, the atlas texture included
    std::size_t frames = 0; // frames in the atlas
    std::uintmax_t bytes = 0;
    int atlasWidth = 0, atlasHeight = 0;
};

inline constexpr const char* atlasPlistName = "z1.plist";
inline constexpr const char* atlasTextureName = "z1.png";
inline constexpr const char* manifestName = "art-pack.txt";

// False, with a message on stderr, when a picture cannot be drawn or written.
bool writePack(const Pack& pack, const std::filesystem::path& directory, Written& written);

} // namespace art
