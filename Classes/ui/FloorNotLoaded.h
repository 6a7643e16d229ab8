// What the player sees when the floor the card's play button asked for could
// not be loaded (its level file is missing or broken): the floor card stays,
// with its number, the menu button and a notice instead of the play button.
// The notice is the card's child and shows only while the card does.
#pragma once

class LevelEditor;

void showFloorNotLoaded(LevelEditor& game);
// Before the card is shown for a fresh attempt.
void hideFloorNotLoaded(LevelEditor& game);
