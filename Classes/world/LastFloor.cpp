// The last floor is not played: the screen blacks out, the closing pictures
// fade in over the helipad, the hero walks down by himself, and the main
// menu returns after 10.5 s (or at the first touch once the pictures have
// been shown). The stored floor stays 100.
#include "app/LevelEditor.h"

#include "ui/ZOrderTable.h"
#include "widgets/TouchableSprite.h"

#include "engine/Actions.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

void LevelEditor::runLastFloorEnding()
{
    if (dimLayer) {
        dimLayer->stopAllActions();
        dimLayer->runAction(engine::act::sequence({engine::act::delay(1.5), engine::act::fadeTo(1.0, 255)}));
    }
    if (finalSprite)
        finalSprite->runAction(engine::act::sequence(
            {engine::act::delay(2.5), engine::act::call([this] { zombieRoar(); }), engine::act::fadeTo(1.0, 255)}));
    if (finalTextSprite)
        finalTextSprite->runAction(engine::act::sequence(
            {engine::act::delay(4.5), engine::act::fadeTo(1.0, 255), engine::act::delay(3.0),
             engine::act::call([this] { gameEnded(); }), engine::act::delay(2.0),
             engine::act::call([this] { endLevel100(); })}));
    wantedDirX = 0;
    wantedDirY = -1;
    heroStep();
    // Locked play makes the roar come back every 2 to 2.5 s.
    playLocked = true;
}

void LevelEditor::gameEnded()
{
    gameCompleted = true;
}

void LevelEditor::endLevel100()
{
    menuPressed();
    for (engine::Sprite* picture : {finalSprite, finalTextSprite})
        if (picture) picture->runAction(engine::act::fadeTo(1.0, 0));
    if (hudBar) hudBar->stopAllActions();
}

void LevelEditor::EndEndEnd()
{
    if (logoOverlay) logoOverlay->setLocalZOrder(zorder::logoBehindField);
}
