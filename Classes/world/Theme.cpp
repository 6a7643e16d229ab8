// The floor's look: the next of the four tile sets, a fresh background and
// a new scatter of floor cracks.
#include "app/General.h"
#include "app/LevelEditor.h"
#include "ui/ZOrderTable.h"

#include "world/Grid.h"
#include "world/NumberedName.h"

#include "engine/Random.h"
#include "engine/Sprite.h"


namespace {
// Counts the looks handed out since the program started.
int themeCounter = 0;
} // namespace

void LevelEditor::changeTheme()
{
    // The counter runs 1, 2, 3, 4 and then back to 1. It belongs to the program, not to a floor,
    // so a new floor carries on where the last one stopped.
    ++themeCounter;
    if (themeCounter > 4) themeCounter = 1;
    tilesetNumber = themeCounter;

    const float width = General::windowSize.width;
    const float height = General::windowSize.height;

    if (backgroundSprite) backgroundSprite->removeFromParent();
    backgroundSprite = engine::Sprite::createFromFile(numberedName("gamefield_tileset%d.png", tilesetNumber));
    // A window shorter than 1136 raises the picture by half the difference: a height of 960 gives
    // 88, one of 1136 gives 0.
    backgroundSprite->setPosition(General::centerPoint.x, General::centerPoint.y + (1136.0f - height) / 2.0f);
    addChild(backgroundSprite, zorder::floorPicture);

    const unsigned cracks = 4 + engine::random32() % 4;
    // The width is the divisor of the modulo below, so it is held at 1 or more; zero would be a
    // division by zero.
    const unsigned screenWidth = width >= 1.0f ? static_cast<unsigned>(width) : 1u;
    for (unsigned i = 0; i < cracks; ++i) {
        const int variant = static_cast<int>(1 + engine::random32() % 3);
        engine::Sprite* crack = engine::Sprite::createFromFile(numberedName("gamefield_crack%d.png", variant));
        crack->setRotation(static_cast<float>(engine::random32() % 360));
        crack->setFlippedX((engine::random32() & 1) == 1);
        crack->setFlippedY((engine::random32() & 1) == 1);
        crack->setScale(1.0f - static_cast<float>(engine::random32() % 500) / 1000.0f);
        const float x = static_cast<float>(engine::random32() % screenWidth);
        // A height of 960 puts cracks at 200 to 799, one of 1136 at 376 to 975.
        const float y = static_cast<float>(engine::random32() % 600) + 100.0f + (height - 960.0f) + 100.0f;
        crack->setPosition(x, y);
        if (crackLayer) crackLayer->addChild(crack);
    }

    // Has to come after tilesetNumber changes, since the frame names are built from it.
    skinWallsAndHoles();
}

void LevelEditor::skinWallsAndHoles()
{
    // Code 0 means the cell itself, not a neighbour. Cells with neither wall nor hole are skipped.
    for (int cell = 0; cell < gridCells; ++cell)
        if (wallSprites[cell] != emptyCellSprite || holeSprites[cell] != emptyCellSprite) determineWallSkin(cell, 0);
}
