// A door's picture for an animation frame number: the door tables' animated
// names take the number as "%02d", the others ignore it.
#pragma once

#include <string>

std::string doorFrameName(int kind, int direction, int frame);
