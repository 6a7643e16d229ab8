// The GL thread: the one thread the game runs on. Nothing of the game is
// locked, so a call that touches it from any other thread is refused.
//
// The GL thread is the thread of the first call into a native that touches
// the game (the host's set-up calls come first, on that thread); until then
// there is none.
#pragma once

namespace hostbridge {

// True on the GL thread, and makes the calling thread the GL thread when
// there is none yet; otherwise false after the log line
// "<native>: called off the GL thread; refused".
bool onGlThread(const char* native);

} // namespace hostbridge
