// What one zombie step decides, between the step itself (ZombieStep.cpp),
// the rules of the three kinds (ZombieKinds.cpp), the trail trim and the mine
// check. A choice names one of three outcomes; only a move carries a
// direction, always a unit step or (0, 0), never a diagonal one.
#pragma once

#include <cstddef>

class LevelEditor;
class TaggedSprite;

enum class StepOutcome { move, wait, stamp };

struct StepChoice {
    StepOutcome outcome;
    int dx = 0;
    int dy = 0;
};

// The zombie a rule decides for: its index in the per-zombie lists, its
// sprite and its cell. (lastDx, lastDy) is the direction of its last step.
struct ZombieAt {
    std::size_t index;
    TaggedSprite* sprite;
    int col;
    int row;
    int lastDx;
    int lastDy;
};

StepChoice hunterChoice(LevelEditor& game, const ZombieAt& zombie);
StepChoice trackerChoice(LevelEditor& game, const ZombieAt& zombie);
StepChoice guardChoice(LevelEditor& game, const ZombieAt& zombie);

// Drops the footprints every tracker has passed and moves the trackers'
// trail indices down by as many.
void trimTrail(LevelEditor& game);

// Sets off every placed mine a zombie stands on and kills the zombies there.
void checkMines(LevelEditor& game);
