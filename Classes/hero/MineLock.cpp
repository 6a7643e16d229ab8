// The mine button's short lock at the start of play.
#include "app/LevelEditor.h"

void LevelEditor::unblockBombs()
{
    minesLocked = false;
}
