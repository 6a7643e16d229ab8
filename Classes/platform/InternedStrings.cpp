// A node-based set: its elements never move, so the pointers into them stay
// valid however many answers are added later. The set only grows with the
// number of distinct answers (localized strings, language codes).
#include "platform/InternedStrings.h"

#include <set>
#include <string>

namespace platform {

const char* intern(std::string_view text)
{
    static std::set<std::string, std::less<>> answers;
    auto found = answers.find(text);
    if (found == answers.end())
        found = answers.emplace(text).first;
    return found->c_str();
}

} // namespace platform
