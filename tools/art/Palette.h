// The colours shared across families, so the whole pack keeps one look:
// dark ink outlines, flat fills, one green for everything that can be
// pressed. Tests read `buttonFace` and `panelFace` to find painted buttons.
#pragma once

#include "art/Draw.h"

namespace art::palette {

inline constexpr Colour ink = hex(0x16171d);
inline constexpr Colour shadow = hex(0x000000, 0.35);
inline constexpr Colour white = hex(0xffffff);
inline constexpr Colour paper = hex(0xf2eee3);

// Windows and buttons.
inline constexpr Colour panelFace = hex(0x2a2f3b);
inline constexpr Colour panelEdge = hex(0x4a5264);
inline constexpr Colour panelInset = hex(0x20242e);
inline constexpr Colour buttonFace = hex(0x3fae4a);
inline constexpr Colour buttonLight = hex(0x6fd36f);
inline constexpr Colour buttonDark = hex(0x23722c);
inline constexpr Colour buttonOff = hex(0x6b7080);
inline constexpr Colour danger = hex(0xd8433b);
inline constexpr Colour gold = hex(0xf5c542);
inline constexpr Colour goldDark = hex(0xa8801c);
inline constexpr Colour screenGreen = hex(0x39fb3e);

// Creatures.
inline constexpr Colour blood = hex(0xa3121a);
inline constexpr Colour bloodDark = hex(0x5e070c);
inline constexpr Colour goo = hex(0x74d23a);

} // namespace art::palette
