// Bounded formatting of numbered names.
#include "world/NumberedName.h"

#include <cstdio>

std::string numberedName(const char* pattern, int number)
{
    char name[128];
    std::snprintf(name, sizeof name, pattern, number);
    return name;
}
