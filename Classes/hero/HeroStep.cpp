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

namespace {

constexpr int heroStepFrames = 8;

void playEffect(const char* name)
{
    engine::AudioEngine::instance().playEffect(name, false, 1.0f, 0.0f, 1.0f);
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

    takePassCard();
    takeKey();
    takeFloorMines();
    pressWallSwitch();
    if (stepIntoDarkness()) return;
    openLatticeDoors();
    if (isInsideGrid(exitCol, exitRow) && heroCol == exitCol && heroRow == exitRow && !hasPassCard && timeLeft < 1) {
        walkOut();
        return;
    }
    openExitDoorsNearby();
    moveHero();
}

void LevelEditor::takePassCard()
{
    if (passCardCell < 0 || passCardCell >= gridCells) return;
    if (heroCol != passCardCol || heroRow != passCardRow) return;
    if (hasPassCard) playEffect("pickup.mp3");
    hasPassCard = false;
    pickupSprites[static_cast<std::size_t>(passCardCell)]->setVisible(false);
    if (passIcon) passIcon->setSpriteFrame("pass_on.png");
}

void LevelEditor::takeKey()
{
    for (std::size_t i = 0; i < keyCells.size(); ++i) {
        if (keyCols[i] != heroCol || keyRows[i] != heroRow) continue;
        TaggedSprite* key = pickupSprites.at(static_cast<std::size_t>(keyCells[i]));
        if (!key->isVisible()) continue;
        playEffect("pickup.mp3");
        key->setVisible(false);
        ++keysCarried;
        if (engine::Sprite* slot = keySlot(keysCarried)) slot->setSpriteFrame("key_on.png");
        return;
    }
}

void LevelEditor::takeFloorMines()
{
    for (std::size_t i = 0; i < floorMineCells.size(); ++i) {
        if (floorMineCols[i] != heroCol || floorMineRows[i] != heroRow) continue;
        TaggedSprite* mine = pickupSprites.at(static_cast<std::size_t>(floorMineCells[i]));
        if (!mine->isVisible()) continue;
        mine->setVisible(false);
        ++minesFoundThisFloor;
        refreshMineDisplay();
        playEffect("pickup.mp3");
    }
}

void LevelEditor::pressWallSwitch()
{
    if (switchStandCol < 0 || switchStandRow < 0) return;
    if (heroCol != switchStandCol || heroRow != switchStandRow || darkCells.empty()) return;
    // The first tile tells whether the lights are still off.
    if (darkSprites.at(static_cast<std::size_t>(darkCells.front()))->getOpacity() != 255) return;
    for (int cell : darkCells) darkSprites.at(static_cast<std::size_t>(cell))->setOpacity(0);
    playEffect("trigger.mp3");
}

bool LevelEditor::stepIntoDarkness()
{
    for (std::size_t i = 0; i < darkCells.size(); ++i) {
        if (darkSprites.at(static_cast<std::size_t>(darkCells[i]))->getOpacity() != 255) continue;
        if (darkCols[i] != heroCol || darkRows[i] != heroRow) continue;
        if (!heroInDark) {
            heroInDark = true;
            return false;
        }
        heroDiesInDark();
        return true;
    }
    return false;
}

void LevelEditor::openLatticeDoors()
{
    for (std::size_t i = 0; i < latticeCells.size(); ++i) {
        const int cell = latticeCells[i];
        TaggedSprite* door = doorSprites.at(static_cast<std::size_t>(cell));
        const int d = door->doorDirection;
        const int m = (d + 1) % 2;
        const bool approached = (heroCol == latticeCols[i] + doorx[m] && heroRow == latticeRows[i] + doory[m]) ||
                                (heroCol == latticeCols[i] + doorx[m + 2] && heroRow == latticeRows[i] + doory[m + 2]);
        if (!approached || grid[cell] != gridBlocked || keysCarried < 1) continue;
        grid[cell] = gridFree;
        wallSprites.set(static_cast<std::size_t>(cell), emptyCellSprite);
        if (engine::Animation* opening = d % 2 == 0 ? latticeFrontAnim : latticeUpAnim)
            door->runAction(engine::act::animate(opening));
        playEffect("lattice_door.mp3");
        if (engine::Sprite* slot = keySlot(keysCarried)) slot->setVisible(false);
        --keysCarried;
    }
}

void LevelEditor::openExitDoorsNearby()
{
    if (hasPassCard || timeLeft >= 1) return;
    for (TaggedSprite* door : doorSprites) {
        if (door == emptyCellSprite || door->doorKind != doorExit) continue;
        for (int k = 0; k < 4; ++k) {
            const int col = exitCol + dx[k];
            const int row = exitRow + dy[k];
            if (!isInsideGrid(col, row) || heroCol != col || heroRow != row) continue;
            openExitDoor(door);
            break;
        }
    }
}

engine::Sprite* LevelEditor::keySlot(int n) const
{
    if (n == 3) return keyIcon3 && keyIcon3->isVisible() ? keyIcon3 : nullptr;
    if (n < 1 || n > 2) return nullptr;
    int seen = 0;
    for (engine::Sprite* slot : {keyIcon1, keyIcon2, keyIcon3})
        if (slot && slot->isVisible() && ++seen == n) return slot;
    return nullptr;
}
