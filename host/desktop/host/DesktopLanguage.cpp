// The language code the desktop host answers for "LANGUAGE_ISO", from the
// locale variables in POSIX order of precedence (an empty one counts as unset).
#include "DesktopHost.h"

#include <cctype>
#include <cstdlib>

namespace desktophost {

namespace {

const char* localeName()
{
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && *value)
            return value;
    }
    return nullptr;
}

} // namespace

std::string languageIso()
{
    const char* name = localeName();
    if (!name)
        return "EN";
    // "ru_RU.UTF-8", "de@euro", "pt_BR": the language is the leading letters.
    std::string code;
    for (const char* c = name; std::isalpha(static_cast<unsigned char>(*c)); ++c)
        code += static_cast<char>(std::toupper(static_cast<unsigned char>(*c)));
    const char next = name[code.size()];
    const bool wellFormed = next == '\0' || next == '_' || next == '.' || next == '@';
    if (!wellFormed || code.size() < 2 || code.size() > 3)
        return "EN"; // "C", "POSIX", "C.UTF-8" or something unreadable
    return code;
}

} // namespace desktophost
