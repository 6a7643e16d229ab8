// strtoull alone accepts leading blanks, a sign (negating the value) and
// trailing junk; the checks around it accept exactly the digits the host
// formats.
#include "FacebookId.h"

#include "engine/Log.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace hostbridge {

FacebookIdText formatFacebookId(unsigned long long id)
{
    FacebookIdText out;
    std::snprintf(out.text, sizeof out.text, "%llu", id);
    return out;
}

unsigned long long parseFacebookId(const char* text, const char* where)
{
    if (!text) {
        engine::log("%s: no id (null); using 0", where);
        return 0;
    }
    if (!std::isdigit(static_cast<unsigned char>(text[0]))) {
        engine::log("%s: id \"%.40s\" is not a decimal number; using 0", where, text);
        return 0;
    }
    errno = 0;
    char* end = nullptr;
    const unsigned long long id = std::strtoull(text, &end, 10);
    if (errno == ERANGE || *end != '\0') {
        engine::log("%s: id \"%.40s\" is not a 64-bit decimal number; using 0", where, text);
        return 0;
    }
    return id;
}

} // namespace hostbridge
