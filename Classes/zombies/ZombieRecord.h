// The zombie record shared by the two ways a zombie is made: from the level
// file (the loader's createZombie, which adds a guard's path markers) and at
// run time (createZombie2, which also starts the zombie's chain). Both build
// the same sprite and append one entry to every per-zombie list, so the
// lists stay parallel; the speed is the only random draw.
#pragma once

#include <cstddef>

class LevelEditor;
class TaggedSprite;

// The caller has checked the cell (inside the grid), the kind (0..2) and
// the direction (0..3). Returns the zombie's sprite, now a child of the game
// layer and element 0 of its new group.
TaggedSprite* appendZombieRecord(LevelEditor& game, int col, int row, int kind, int direction);
// Zombie i's entries leave every per-zombie list; the others keep their
// order. Its sprites must have left the scene already.
void eraseZombieRecord(LevelEditor& game, std::size_t i);
// Every per-zombie list is emptied; the sprites must have left the scene.
void clearZombieRecords(LevelEditor& game);
