// Quoting file text in faults.
#include "world/FaultList.h"

std::string quoted(std::string_view text)
{
    std::string out;
    // Without the cast, a signed char would turn UTF-8 bytes from 0x80 up into '?'.
    for (char c : text.substr(0, maxQuotedText)) out += static_cast<unsigned char>(c) < 0x20 ? '?' : c;
    if (text.size() > maxQuotedText) out += "...";
    return out;
}
