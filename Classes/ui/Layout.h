// The layer lift K shared by the scene's builders: the game layer stands at
// (0, −K) and its children add K to their y, so a node at layer y = K lies
// on the bottom edge of the screen whatever the design height.
#pragma once

#include "app/General.h"

inline float layerLift()
{
    return 100.0f + (1136.0f - General::windowSize.height);
}
