// Emptying the current floor before the next one is built: every per-floor
// sprite leaves the scene, the tables go back to 320 placeholders, the lists
// are emptied. Placed mines and the hero's trail wait for play start.
#include "app/LevelEditor.h"

#include "ui/ZOrderTable.h"
#include "widgets/TouchableSprite.h"
#include "world/CellPositions.h"
#include "world/Grid.h"
#include "zombies/ZombieRecord.h"

#include "engine/Label.h"
#include "engine/Scene.h"

namespace {

// Removes the sprite from the scene unless it is the shared placeholder.
void removeFromScene(TaggedSprite* sprite, const TaggedSprite* placeholder)
{
    if (sprite && sprite != placeholder) sprite->removeFromParent();
}

// Every entry of a cell table becomes the placeholder, in place where the
// table has its 320 cells: the old entries go in cell order, as a cleared
// table lets them go, and no new table is allocated for every floor.
void backToPlaceholders(engine::CountedList<TaggedSprite>& table, TaggedSprite* placeholder)
{
    if (table.size() != static_cast<std::size_t>(gridCells)) {
        table.clear();
        table.reserve(gridCells);
        for (int cell = 0; cell < gridCells; ++cell) table.pushBack(placeholder);
        return;
    }
    for (std::size_t cell = 0; cell < table.size(); ++cell) table.set(cell, placeholder);
}

// Every window of the menus goes away at once, without its fade.
void hideWindows(engine::Node* dimLayer, engine::Node* pauseWindow, engine::Node* extrasWindow)
{
    if (dimLayer) {
        dimLayer->stopAllActions();
        dimLayer->setOpacity(0);
    }
    if (pauseWindow) {
        pauseWindow->stopAllActions();
        for (engine::Node* picture : pauseWindow->getChildren()) {
            picture->stopAllActions();
            picture->setOpacity(0);
            for (engine::Node* child : picture->getChildren()) {
                if (child->getTag() == hotSpotTag)
                    child->setVisible(false);
                else
                    child->setOpacity(0);
            }
        }
    }
    if (extrasWindow) {
        extrasWindow->stopAllActions();
        for (engine::Node* picture : extrasWindow->getChildren()) {
            picture->stopAllActions();
            picture->setOpacity(0);
            for (engine::Node* child : picture->getChildren()) child->setVisible(false);
        }
    }
}

} // namespace

void LevelEditor::resetGraphicForNewLevel()
{
    passCardRow = passCardCol = exitRow = exitCol = switchStandRow = switchStandCol = -1;
    hasPassCard = false;
    windowOpen = false;
    timeLimit = 0;

    for (int& cell : grid) cell = gridFree;

    passCardCell = -1;
    editorActive = true;
    skinWallsMode = true;

    wantedDirY = wantedDirX = heroDirY = heroDirX = 0;
    heroRow = heroCol = heroStartRow = heroStartCol = heroFromRow = heroFromCol = 0;

    for (engine::CountedList<TaggedSprite>& group : zombieGroups) {
        // The zombie, then a guard's path markers.
        for (TaggedSprite* member : group) member->removeFromParent();
    }
    clearZombieRecords(*this);

    respawnPoints.clear();

    // The zombies left the scene above; their table is emptied below.
    for (int cell = 0; cell < gridCells; ++cell) {
        removeFromScene(darkSprites[cell], emptyCellSprite);
        removeFromScene(wallSprites[cell], emptyCellSprite);
        removeFromScene(holeSprites[cell], emptyCellSprite);
        removeFromScene(doorSprites[cell], emptyCellSprite);
        removeFromScene(pickupSprites[cell], emptyCellSprite);
    }

    for (engine::CountedList<TaggedSprite>* table :
         {&darkSprites, &wallSprites, &holeSprites, &doorSprites, &pickupSprites, &zombieCellSprites}) {
        backToPlaceholders(*table, emptyCellSprite);
    }
    keyCols.clear();
    keyRows.clear();
    keyCells.clear();
    floorMineCols.clear();
    floorMineRows.clear();
    floorMineCells.clear();
    latticeCols.clear();
    latticeRows.clear();
    latticeCells.clear();
    darkCols.clear();
    darkRows.clear();
    darkCells.clear();

    if (heroSprite) heroSprite->setPosition(characterPosition(0, 0));

    const bool showMines = !(floor < 18 && minesOwned == 0);
    if (mineButton) mineButton->setVisible(showMines);
    if (mineCountLabel) mineCountLabel->setVisible(showMines);

    hideWindows(dimLayer, pauseWindow, extrasWindow);
}
