// Whether the player is at the window. Away (the focus gone, or the window
// minimised) play pauses, as a phone's trip to the background pauses it,
// and the sound stops until the player is back; nothing else changes, so
// nothing is lost meanwhile. Going away twice, or coming back twice, counts
// once.
#pragma once

namespace desktop {

class Presence {
public:
    // Opens the pause window during play (the game's own gates decide) and
    // pauses the effects and the music.
    void away();
    // Resumes the sound; play stays paused until the player resumes it.
    void back();
    bool isAway() const { return isAway_; }

private:
    bool isAway_ = false;
};

} // namespace desktop
