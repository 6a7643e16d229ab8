// The floor's look: the next of the four tile sets, a fresh background and
// a new scatter of floor cracks.
#include "app/General.h"
#include "app/LevelEditor.h"

#include "world/Grid.h"

#include "engine/Random.h"
#include "engine/Sprite.h"

#include <cstdio>

namespace {
// Counts the looks handed out since the program started.
int themeCounter = 0;
} // namespace

void LevelEditor::changeTheme()
{
    ++themeCounter;
    if (themeCounter > 4) themeCounter = 1;
    tilesetNumber = themeCounter;

    const float width = General::windowSize.width;
    const float height = General::windowSize.height;

    if (backgroundSprite) backgroundSprite->removeFromParent();
    char name[64];
    std::snprintf(name, sizeof name, "gamefield_tileset%d.png", tilesetNumber);
    backgroundSprite = engine::Sprite::createFromFile(name);
    backgroundSprite->setPosition(General::centerPoint.x, General::centerPoint.y + (1136.0f - height) / 2.0f);
    addChild(backgroundSprite, 1);

    const unsigned cracks = 4 + engine::random32() % 4;
    const unsigned screenWidth = width >= 1.0f ? static_cast<unsigned>(width) : 1u;
    for (unsigned i = 0; i < cracks; ++i) {
        std::snprintf(name, sizeof name, "gamefield_crack%u.png", 1 + engine::random32() % 3);
        engine::Sprite* crack = engine::Sprite::createFromFile(name);
        crack->setRotation(static_cast<float>(engine::random32() % 360));
        crack->setFlippedX((engine::random32() & 1) == 1);
        crack->setFlippedY((engine::random32() & 1) == 1);
        crack->setScale(1.0f - static_cast<float>(engine::random32() % 500) / 1000.0f);
        const float x = static_cast<float>(engine::random32() % screenWidth);
        const float y = static_cast<float>(engine::random32() % 600) + 100.0f + (height - 960.0f) + 100.0f;
        crack->setPosition(x, y);
        if (crackLayer) crackLayer->addChild(crack);
    }

    for (int cell = 0; cell < gridCells && cell < static_cast<int>(wallSprites.size()); ++cell)
        if (wallSprites[cell] != emptyCellSprite || holeSprites[cell] != emptyCellSprite) determineWallSkin(cell, 0);
}
