// Formats door frame names safely for any kind and direction in range.
#include "world/DoorFrame.h"

#include "world/FrameNames.h"

#include "world/NumberedName.h"

std::string doorFrameName(int kind, int direction, int frame)
{
    if (kind < 0 || kind >= doorKinds || direction < 0 || direction >= directions) return {};
    return numberedName(doorFrameNames[kind][direction], frame);
}
