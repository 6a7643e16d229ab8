// Replacing a file's whole content so that a crash at any moment leaves
// either the old content or the new one, never a torn file: the bytes go to
// a fresh temporary file beside the target, are flushed to the disk, and the
// temporary file is renamed over the target. A target that is a symbolic
// link is followed first, so the file it points to is the one replaced and
// the link stays a link. Only a regular file is replaced: a FIFO, device or
// folder at the target is refused and stays as it is. Every file the engine
// writes whole (a saved floor, a screenshot) is written this way, so a write
// that fails (a full disk) never costs the file that was there.
//
// A temporary file that a killed program left beside the target is removed
// by the next replace of that target.
#pragma once

#include <string>
#include <string_view>

namespace engine {

// True when the file now holds `bytes`. On failure the target is untouched,
// no temporary file is left behind, and `error` says what failed.
bool replaceFile(const std::string& path, std::string_view bytes, std::string& error);

} // namespace engine
