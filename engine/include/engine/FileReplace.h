// Replacing a file's whole content so that a crash at any moment leaves
// either the old content or the new one, never a torn file: the bytes go to
// a fresh temporary file beside the target, are flushed to the disk, and the
// temporary file is renamed over the target. A target that is a symbolic
// link is followed first, so the file it points to is the one replaced and
// the link stays a link.
#pragma once

#include <string>
#include <string_view>

namespace engine {

// True when the file now holds `bytes`. On failure the target is untouched,
// no temporary file is left behind, and `error` says what failed.
bool replaceFile(const std::string& path, std::string_view bytes, std::string& error);

} // namespace engine
