// 64-bit Facebook identifiers cross the Java boundary as decimal text.
#pragma once

namespace hostbridge {

// Room for the longest identifier ("18446744073709551615") many times over.
struct FacebookIdText {
    char text[100];
};

FacebookIdText formatFacebookId(unsigned long long id);

// The identifier in `text`, which must be all decimal digits and fit in 64
// bits; otherwise (null, empty, a sign, other characters, too large) 0, and a
// log line naming `where`.
unsigned long long parseFacebookId(const char* text, const char* where);

} // namespace hostbridge
