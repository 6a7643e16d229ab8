// A short line of text on screen, the desktop's answer to host services
// that mean nothing here (a leaderboard, sharing, a video to watch) and to
// keys that want a second press. The notice stands above everything in the
// running scene, fades out after a few seconds and removes itself; a new
// notice replaces the one showing. Each notice is also logged.
#pragma once

#include <string>

namespace engine {
class Label;
}

namespace desktophost {

inline constexpr double kNoticeSeconds = 2.5;

void showNotice(const std::string& text);
// The label of the notice showing now, or null.
engine::Label* currentNotice();

} // namespace desktophost
