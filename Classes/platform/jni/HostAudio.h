// The audio engine's output on a Java host: every effect and music call goes
// to a static method of HostActivity, which plays it with the phone's sound
// APIs. The JNI library installs it at start-up, in place of the headless
// recorder; the desktop keeps SDL_mixer.
#pragma once

namespace hostbridge {

void installHostAudio();

} // namespace hostbridge
