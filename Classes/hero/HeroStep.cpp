// One run of the hero's step chain: what the cell he has just reached does
// to him, in a fixed order, and then his next step. Every run that lets him
// go on leaves exactly one action sequence on the hero sprite whose last
// part calls heroStep again; a death or the exit walk ends the chain, and a
// hero off the grid (dead) never acts again.
#include "app/LevelEditor.h"

#include "world/Grid.h"
#include "world/FrameNames.h"

#include "engine/Actions.h"
#include "engine/Animation.h"
#include "engine/AudioEngine.h"
#include "engine/Sprite.h"

namespace {

constexpr int heroStepFrames = 8;

void playEffect(const char* name)
{
    engine::AudioEngine::instance().playEffect(name, false, 1.0f, 0.0f, 1.0f);
}

// The n-th visible key slot of the HUD (n from 1), or null.
engine::Sprite* keySlot(const LevelEditor& game, int n)
{
    if (n == 3) return game.keyIcon3 && game.keyIcon3->isVisible() ? game.keyIcon3 : nullptr;
    if (n < 1 || n > 2) return nullptr;
    int seen = 0;
    for (engine::Sprite* slot : {game.keyIcon1, game.keyIcon2, game.keyIcon3})
        if (slot && slot->isVisible() && ++seen == n) return slot;
    return nullptr;
}

// The parts of a hero step, in the order a run applies them.
void takePassCard(LevelEditor& game)
{
    if (game.passCardCell < 0 || game.passCardCell >= gridCells) return;
    if (game.heroCol != game.passCardCol || game.heroRow != game.passCardRow) return;
    if (game.hasPassCard) playEffect("pickup.mp3");
    game.hasPassCard = false;
    game.pickupSprites[static_cast<std::size_t>(game.passCardCell)]->setVisible(false);
    if (game.passIcon) game.passIcon->setSpriteFrame("pass_on.png");
}

void takeKey(LevelEditor& game)
{
    for (std::size_t i = 0; i < game.keyCells.size(); ++i) {
        if (game.keyCols[i] != game.heroCol || game.keyRows[i] != game.heroRow) continue;
        TaggedSprite* key = game.pickupSprites.at(static_cast<std::size_t>(game.keyCells[i]));
        if (!key->isVisible()) continue;
        playEffect("pickup.mp3");
        key->setVisible(false);
        ++game.keysCarried;
        if (engine::Sprite* slot = keySlot(game, game.keysCarried)) slot->setSpriteFrame("key_on.png");
        return;
    }
}

void takeFloorMines(LevelEditor& game)
{
    for (std::size_t i = 0; i < game.floorMineCells.size(); ++i) {
        if (game.floorMineCols[i] != game.heroCol || game.floorMineRows[i] != game.heroRow) continue;
        TaggedSprite* mine = game.pickupSprites.at(static_cast<std::size_t>(game.floorMineCells[i]));
        if (!mine->isVisible()) continue;
        mine->setVisible(false);
        ++game.minesFoundThisFloor;
        game.refreshMineDisplay();
        playEffect("pickup.mp3");
    }
}

void pressWallSwitch(LevelEditor& game)
{
    if (game.switchStandCol < 0 || game.switchStandRow < 0) return;
    if (game.heroCol != game.switchStandCol || game.heroRow != game.switchStandRow || game.darkCells.empty()) return;
    // The first tile tells whether the lights are still off.
    if (!isUnlit(game.darkSprites.at(static_cast<std::size_t>(game.darkCells.front())))) return;
    for (int cell : game.darkCells) game.darkSprites.at(static_cast<std::size_t>(cell))->setOpacity(darkLitOpacity);
    playEffect("trigger.mp3");
}

// True when the hero died in the dark.
bool stepIntoDarkness(LevelEditor& game)
{
    for (std::size_t i = 0; i < game.darkCells.size(); ++i) {
        if (!isUnlit(game.darkSprites.at(static_cast<std::size_t>(game.darkCells[i])))) continue;
        if (game.darkCols[i] != game.heroCol || game.darkRows[i] != game.heroRow) continue;
        if (!game.heroInDark) {
            game.heroInDark = true;
            return false;
        }
        game.heroDiesInDark();
        return true;
    }
    return false;
}

void openLatticeDoors(LevelEditor& game)
{
    for (std::size_t i = 0; i < game.latticeCells.size(); ++i) {
        const int cell = game.latticeCells[i];
        TaggedSprite* door = game.doorSprites.at(static_cast<std::size_t>(cell));
        const int d = door->doorDirection;
        const int m = (d + 1) % 2;
        const int col = game.latticeCols[i], row = game.latticeRows[i];
        const bool approached = (game.heroCol == col + doorx[m] && game.heroRow == row + doory[m]) ||
                                (game.heroCol == col + doorx[m + 2] && game.heroRow == row + doory[m + 2]);
        if (!approached || grid[cell] != gridBlocked || game.keysCarried < 1) continue;
        grid[cell] = gridFree;
        game.wallSprites.set(static_cast<std::size_t>(cell), game.emptyCellSprite);
        if (engine::Animation* opening = d % 2 == 0 ? game.latticeFrontAnim : game.latticeUpAnim)
            door->runAction(engine::act::animate(opening));
        playEffect("lattice_door.mp3");
        if (engine::Sprite* slot = keySlot(game, game.keysCarried)) slot->setVisible(false);
        --game.keysCarried;
    }
}

void openExitDoorsNearby(LevelEditor& game)
{
    if (game.hasPassCard || game.timeLeft >= 1) return;
    for (TaggedSprite* door : game.doorSprites) {
        if (door == game.emptyCellSprite || door->doorKind != doorExit) continue;
        for (int k = 0; k < 4; ++k) {
            const int col = game.exitCol + dx[k];
            const int row = game.exitRow + dy[k];
            if (!isInsideGrid(col, row) || game.heroCol != col || game.heroRow != row) continue;
            game.openExitDoor(door);
            break;
        }
    }
}

} // namespace

double LevelEditor::stepDuration() const
{
    // Counted from the cycle's length, not from the frames the art supplies,
    // so the game keeps its pace even when frames are missing.
    return heroStepFrames * static_cast<double>(baseStepDelay);
}

void LevelEditor::heroStep()
{
    if (editorActive || windowOpen || !heroSprite) return;
    // A hero who fell or died in the dark stands on no cell (-1, -1); a
    // resume or a late call must not let the floor act on him, least of all
    // its exit test, which a floor without exit would match.
    if (!isInsideGrid(heroCol, heroRow)) return;

    for (std::size_t i = 0; i < zombieCols.size() && i < zombieRows.size(); ++i)
        if (zombieCols[i] == heroCol && zombieRows[i] == heroRow) {
            heroCaughtSequence();
            return;
        }

    takePassCard(*this);
    takeKey(*this);
    takeFloorMines(*this);
    pressWallSwitch(*this);
    if (stepIntoDarkness(*this)) return;
    openLatticeDoors(*this);
    if (isInsideGrid(exitCol, exitRow) && heroCol == exitCol && heroRow == exitRow && !hasPassCard && timeLeft < 1) {
        walkOut();
        return;
    }
    openExitDoorsNearby(*this);
    moveHero();
}
