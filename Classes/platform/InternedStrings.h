// Text handed back across the host boundary. A host answer has to outlive
// the call that produced it and must never be freed by the game, so each
// distinct answer is kept once, for the rest of the run; a pointer handed
// out is never invalidated.
#pragma once

#include <string_view>

namespace platform {

// The stored copy of `text` (the same pointer for equal texts).
const char* intern(std::string_view text);

} // namespace platform
