// The page's visibility as the window's focus: a hidden page (another tab,
// the phone's home screen, a locked phone) is a player away from the game,
// as on the desktop (window/Presence.h): play pauses and the sound stops
// until the page shows again, where play waits for RESUME. Hiding the page
// also retries any progress the storage refused, since the browser may end
// a hidden page without a word.
#pragma once

namespace web {

void listenToVisibility();

} // namespace web
