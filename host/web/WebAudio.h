// The audio engine's output in a browser: every effect and music call goes
// to the page's Web Audio player (page/audio.js), as on a phone they go to
// the Java host. Effects are decoded once from the data pack and played as
// buffers; the music streams from a media element through the same output.
// Browsers let a page make sound only after the player has touched it, so
// the player starts on the first touch, click or key (audioPressed); until
// then effects are dropped and the music waits.
#pragma once

namespace web {

void installWebAudio();
// A finger, button or key went down: the first one starts the sound.
void audioPressed();

} // namespace web
