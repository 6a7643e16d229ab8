// One zombie's chain: each step decides (by the zombie's kind) and then walks
// one cell, waits or treads on the spot, and the last action of that calls the
// next step. Every branch that goes on first stops the zombie's actions and
// then gives it exactly one sequence ending in the next call, so each zombie
// has one chain at most, even when play start or the resume calls a step
// while a walk is still pending. A zombie's cell always lies inside the grid:
// the one step that could leave it (a guard walking straight on) is taken on
// the spot instead.
#include "app/LevelEditor.h"

#include "ui/ZOrderTable.h"
#include "zombies/ZombieChoice.h"

#include "world/CellPositions.h"
#include "world/FrameNames.h"
#include "world/Grid.h"

#include "engine/Actions.h"
#include "engine/Animation.h"
#include "engine/Log.h"
#include "engine/Random.h"

#include <algorithm>

namespace {

constexpr double waitSeconds = 1.0;

engine::Animation* walkAnimation(const LevelEditor& game, int kind, int facing)
{
    engine::Animation* const walks[zombieKinds][directions] = {
        {game.brainFrontAnim, game.brainSideAnim, game.brainBackAnim, game.brainSideAnim},
        {game.greenFrontAnim, game.greenSideAnim, game.greenBackAnim, game.greenSideAnim},
        {game.nakedFrontAnim, game.nakedSideAnim, game.nakedBackAnim, game.nakedSideAnim},
    };
    return walks[kind][facing];
}

// The walk of facing f with this zombie's frame delay; null only before the
// scene has built its animations.
engine::Animation* preparedWalk(LevelEditor& game, std::size_t i, int kind, int facing)
{
    engine::Animation* walk = walkAnimation(game, kind, facing);
    if (walk) walk->setDelayPerUnit(game.zombieSpeeds[i]);
    return walk;
}

double durationOf(const engine::Animation* animation)
{
    return animation ? animation->getDuration() : 0.0;
}

engine::Action* nextStep(LevelEditor& game, TaggedSprite* zombie)
{
    return engine::act::call([&game, zombie] { game.zombieStep(zombie); });
}

void waitThenStep(LevelEditor& game, TaggedSprite* zombie)
{
    zombie->stopAllActions();
    zombie->runAction(engine::act::sequence({engine::act::delay(waitSeconds), nextStep(game, zombie)}));
}

// Treads on the spot for one step time, facing a random way.
void stamp(LevelEditor& game, std::size_t i, TaggedSprite* zombie)
{
    const int kind = zombie->zombieKind;
    const int facing = static_cast<int>(engine::random32() % 4);
    zombie->setSpriteFrame(characterFrameNames[kind][facing]);
    engine::Animation* walk = preparedWalk(game, i, kind, facing);
    zombie->setFlippedX(facing == 1);
    zombie->stopAllActions();
    zombie->runAction(engine::act::sequence({engine::act::animate(walk), nextStep(game, zombie)}));
}

// Walks one cell. The zombie's cell becomes the destination at once, so it
// occupies that cell for the whole walk.
void move(LevelEditor& game, std::size_t i, TaggedSprite* zombie, int dx, int dy)
{
    if (!isInsideGrid(game.zombieCols[i] + dx, game.zombieRows[i] + dy)) dx = dy = 0;
    const int kind = zombie->zombieKind;
    const bool onTheSpot = dx == 0 && dy == 0;
    const int facing = onTheSpot ? facingOf(game.zombieLastDx[i], game.zombieLastDy[i]) : facingOf(dx, dy);
    zombie->setSpriteFrame(characterFrameNames[kind][facing]);
    engine::Animation* walk = preparedWalk(game, i, kind, facing);
    zombie->setFlippedX(dx == -1);

    const int col = game.zombieCols[i] + dx;
    const int row = game.zombieRows[i] + dy;
    zombie->stopAllActions();
    // Zombies of one kind start their walks at different frames, so they do
    // not walk in step.
    const unsigned startFrame = engine::random32() & 7;
    zombie->runAction(engine::act::sequence(
        {engine::act::together({engine::act::animate(walk, startFrame),
                                engine::act::moveTo(durationOf(walk), characterPosition(col, row))}),
         nextStep(game, zombie)}));

    game.zombieCols[i] = col;
    game.zombieRows[i] = row;
    game.zombieLastDx[i] = dx;
    game.zombieLastDy[i] = dy;
    zombie->setLocalZOrder(zorder::character(row));
}

} // namespace

void LevelEditor::zombieStep(engine::Node* node)
{
    if (editorActive || windowOpen) return;

    const auto group = std::find_if(zombieGroups.begin(), zombieGroups.end(),
                                    [node](const auto& members) { return !members.empty() && members.front() == node; });
    // A zombie killed since the caller listed it has no chain to go on with.
    if (group == zombieGroups.end()) return;
    const auto i = static_cast<std::size_t>(group - zombieGroups.begin());
    TaggedSprite* zombie = group->front();
    const ZombieAt at{i, zombie, zombieCols[i], zombieRows[i], zombieLastDx[i], zombieLastDy[i]};
    if (zombie->zombieKind < 0 || zombie->zombieKind >= zombieKinds || !isInsideGrid(at.col, at.row)) {
        engine::log("zombieStep: zombie of kind %d at (%d, %d) left alone", zombie->zombieKind, at.col, at.row);
        return;
    }

    // An unlit dark area holds its zombies until its light is switched on.
    const TaggedSprite* dark = darkSprites[static_cast<std::size_t>(cellIndex(at.col, at.row))];
    if (dark != emptyCellSprite && isUnlit(dark)) {
        waitThenStep(*this, zombie);
        return;
    }

    StepChoice choice{StepOutcome::stamp};
    switch (zombie->zombieKind) {
    case zombieGuard: choice = guardChoice(*this, at); break;
    case zombieTracker: choice = trackerChoice(*this, at); break;
    default: choice = hunterChoice(*this, at); break;
    }

    switch (choice.outcome) {
    case StepOutcome::wait: waitThenStep(*this, zombie); break;
    case StepOutcome::stamp: stamp(*this, i, zombie); break;
    case StepOutcome::move:
        move(*this, i, zombie, choice.dx, choice.dy);
        // May kill this zombie: nothing below may touch it.
        checkMines(*this);
        break;
    }
}
