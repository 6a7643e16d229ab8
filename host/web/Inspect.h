// What the page's tests read of the game, as one line of JSON from
// upstairs_state(withLabels): the screen on top and its buttons (where a finger would
// press them, in the page's CSS pixels), the hero, the floor, and the boxes
// of the labels shown (in frame pixels, for comparing frames outside the
// text). Everything comes through the game's face; nothing here changes
// the game.
#pragma once
