// The hero's next step: a turn into the wanted direction when the way is
// open, else straight on, else an idle wait in front of the wall. The
// footstep trail is a polyline of the turning points with a last entry that
// follows the hero; trackers walk it.
#include "app/LevelEditor.h"

#include "ui/ZOrderTable.h"
#include "world/CellPositions.h"
#include "world/FrameNames.h"
#include "world/Grid.h"

#include "engine/Actions.h"
#include "engine/Animation.h"

namespace {

// Walks one cell (or waits in place) and runs heroStep again.
void walkHero(LevelEditor& game, int col, int row)
{
    std::vector<engine::Action*> walk{engine::act::moveTo(game.stepDuration(), characterPosition(col, row))};
    if (engine::Animation* animation = game.heroWalkAnimation(game.heroDirX, game.heroDirY))
        walk.push_back(engine::act::animate(animation));
    game.heroSprite->runAction(engine::act::sequence(
        {engine::act::together(walk), engine::act::call([scene = &game] { scene->heroStep(); })}));
}

void heroWaits(LevelEditor& game)
{
    if (game.heroFrontAnim) game.heroFrontAnim->setDelayPerUnit(game.baseStepDelay);
    game.heroSprite->runAction(engine::act::sequence(
        {engine::act::delay(game.stepDuration()), engine::act::call([scene = &game] { scene->heroStep(); })}));
}

} // namespace

engine::Animation* LevelEditor::heroWalkAnimation(int dirX, int dirY) const
{
    engine::Animation* const walks[] = {heroFrontAnim, heroSideAnim, heroBackAnim, heroSideAnim};
    const int facing = facingOf(dirX, dirY);
    return facing >= 0 && facing < 4 ? walks[facing] : nullptr;
}

void LevelEditor::faceHero(int dirX, int dirY)
{
    const int facing = facingOf(dirX, dirY);
    if (facing < 0 || facing >= 4) return;
    heroSprite->setSpriteFrame(characterFrameNames[heroFrameRow][facing]);
    if (engine::Animation* walk = heroWalkAnimation(dirX, dirY)) walk->setDelayPerUnit(baseStepDelay);
    heroSprite->setFlippedX(dirX == -1);
}

void LevelEditor::fixTurningPoint(int col, int row)
{
    if (footstepCols.empty() || footstepCols.size() != footstepRows.size()) {
        footstepCols.assign(1, col);
        footstepRows.assign(1, row);
    }
    footstepCols.back() = col;
    footstepRows.back() = row;
    footstepCols.push_back(col);
    footstepRows.push_back(row);
    heroSprite->setLocalZOrder(zorder::character(row));
}

void LevelEditor::moveHero()
{
    if (footstepCols.empty() || footstepCols.size() != footstepRows.size()) {
        footstepCols.assign(1, heroCol);
        footstepRows.assign(1, heroRow);
    }
    const auto isWallAt = [this](int cell) {
        return wallSprites.at(static_cast<std::size_t>(cell)) != emptyCellSprite;
    };
    const auto hasHole = [this](int col, int row) {
        return holeSprites.at(static_cast<std::size_t>(cellIndex(col, row))) != emptyCellSprite;
    };
    const int cx = heroDirX, cy = heroDirY;
    const int wx = wantedDirX, wy = wantedDirY;

    if (wx != cx || wy != cy) {
        // Across the left and right borders this names a cell of the next
        // row: a wall there lets the hero turn to face a wall at the border.
        const int ahead = (heroRow + cy) * gridCols + (heroCol + cx);
        const int col = heroCol + wx, row = heroRow + wy;
        if (isInsideGrid(col, row)) {
            const bool wantedWall = isWallAt(cellIndex(col, row));
            const bool aheadWall = ahead >= 0 && ahead < gridCells && isWallAt(ahead);
            if (!wantedWall || aheadWall) {
                heroDirX = wx;
                heroDirY = wy;
                faceHero(wx, wy);
                if (wantedWall) {
                    heroWaits(*this);
                    return;
                }
                fixTurningPoint(heroCol, heroRow);
                heroCol = col;
                heroRow = row;
                if (hasHole(col, row)) {
                    heroFallsIntoHole();
                    return;
                }
                walkHero(*this, col, row);
                if (col == mineWindowCol && row == mineWindowRow) initTutorial2();
                return;
            }
        }
    }

    heroFromCol = heroCol;
    heroFromRow = heroRow;
    const int col = heroCol + cx, row = heroRow + cy;
    if (!isInsideGrid(col, row) || isWallAt(cellIndex(col, row)) || (cx == 0 && cy == 0)) {
        heroWaits(*this);
        return;
    }
    faceHero(cx, cy);
    heroCol = col;
    heroRow = row;
    if (hasHole(col, row))
        heroFallsIntoHole();
    else
        walkHero(*this, col, row);
    footstepCols.back() = heroCol;
    footstepRows.back() = heroRow;
    heroSprite->setLocalZOrder(zorder::character(footstepRows.back()));
}
