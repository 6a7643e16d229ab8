// Arbitrary bytes through the floor replayer's strict level-file reader.
// Whatever the bytes: nothing crashes or throws, and a file read without a
// fault holds only what the format allows (kinds and directions in their
// ranges, no negative countdown).
#include "LevelFile.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

[[noreturn]] void fail(const std::string& what)
{
    std::fprintf(stderr, "level file fuzz: %s\n", what.c_str());
    std::abort();
}

bool isDirection(int direction) { return direction >= 0 && direction <= 3; }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const replay::LevelRead read =
        replay::readLevelFile(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!read.faults.empty()) return 0;

    const replay::LevelFile& level = read.level;
    if (level.seconds < 0) fail("a clean file with a negative countdown");
    for (const replay::Zombie& zombie : level.zombies) {
        const int kind = static_cast<int>(zombie.kind);
        if (kind < 0 || kind > 2 || !isDirection(zombie.direction)) fail("a clean file with a zombie out of range");
    }
    for (const replay::Door& door : level.doors) {
        const int kind = static_cast<int>(door.kind);
        if (kind < 0 || kind > 3 || !isDirection(door.direction)) fail("a clean file with a door out of range");
    }
    for (const replay::Pickup& pickup : level.pickups) {
        const int kind = static_cast<int>(pickup.kind);
        if (kind < 0 || kind > 3) fail("a clean file with a pickup out of range");
    }
    return 0;
}
