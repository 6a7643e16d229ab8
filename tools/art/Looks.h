// The four looks of the building's floors. A floor's walls, holes, stairs
// and background are drawn from the same look, so a wall tile always sits
// on the floor it was made for. Look 1 is index 0.
#pragma once

#include "art/Draw.h"

namespace art {

enum class FloorPattern { Slabs, Planks, Checker, Carpet };
enum class WallPattern { Concrete, Brick, Tiles, Panels };

struct Look {
    FloorPattern floorPattern;
    Colour floor;
    Colour floorAlt;
    WallPattern wallPattern;
    Colour wallTop;
    Colour wallFace;
    Colour outside; // the building around the maze
};

inline constexpr int lookCount = 4;

inline const Look& look(int tileset)
{
    static const Look looks[lookCount] = {
        {FloorPattern::Slabs, hex(0xb4b3ab), hex(0xa4a39b), WallPattern::Concrete, hex(0x6c717d), hex(0x454851),
         hex(0x2b2d33)},
        {FloorPattern::Planks, hex(0xb48a5f), hex(0x9f7750), WallPattern::Brick, hex(0xa65745), hex(0x6e3429),
         hex(0x2e221c)},
        {FloorPattern::Checker, hex(0xc9d6d2), hex(0x8fb1ad), WallPattern::Tiles, hex(0x4f7fa8), hex(0x32536f),
         hex(0x1d2a35)},
        {FloorPattern::Carpet, hex(0x8e5a64), hex(0x7a4a54), WallPattern::Panels, hex(0x6f8a5c), hex(0x475a3a),
         hex(0x25291f)},
    };
    return looks[(tileset - 1 + lookCount) % lookCount];
}

} // namespace art
