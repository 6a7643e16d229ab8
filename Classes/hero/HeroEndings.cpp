// How a hero's floor ends: caught by a zombie, dead on a second dark cell,
// fallen into a hole, or walked out of the exit. Each leaves the step chain
// stopped; the first three end on the game-over screen, the last on the
// next-floor card.
#include "app/LevelEditor.h"

#include "hero/RandomlyTurned.h"
#include "platform/HostServices.h"
#include "ui/ZOrderTable.h"
#include "widgets/TouchableSprite.h"
#include "world/CellPositions.h"
#include "world/FrameNames.h"
#include "world/Grid.h"
#include "world/NumberedName.h"

#include "engine/Actions.h"
#include "engine/Animation.h"
#include "engine/AudioEngine.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Sprite.h"

#include <initializer_list>

namespace {

void playEffect(const std::string& name)
{
    engine::AudioEngine::instance().playEffect(name, false, 1.0f, 0.0f, 1.0f);
}

// Gives -1, 0 or 1, so a distance of several cells becomes a single step: -3 gives 0 - 1 = -1, and
// 0 stays 0.
int sign(int value)
{
    return (value > 0) - (value < 0);
}

// Leaves a stain and a splash where the hero's sprite stands now. Both are children of the game
// layer and not of the hero, and each ends its own action chain by removing itself, so callers
// keep no pointer to them.
void spillBlood(LevelEditor& game)
{
    const engine::Vec2 at = game.heroSprite->getPosition();

    engine::Sprite* drop = createRandomlyTurned("bloody_droplet.png");
    drop->setPosition(at);
    drop->setVisible(false);
    game.addChild(drop, zorder::floorStains);
    // The stain waits hidden until its chain starts, stays 2 seconds, then fades for 5 before it
    // is removed.
    drop->runAction(engine::act::sequence({engine::act::show(), engine::act::delay(2.0),
                                           engine::act::fadeTo(5.0, 0), engine::act::removeSelf()}));

    engine::Sprite* splash = createRandomlyTurned("bloodsplash_001.png");
    splash->setPosition(at);
    game.addChild(splash, zorder::standing);
    splash->setLocalZOrder(zorder::blasts);
    if (game.bloodSplashAnim)
        splash->runAction(
            engine::act::sequence({engine::act::animate(game.bloodSplashAnim), engine::act::removeSelf()}));
    else
        splash->runAction(engine::act::removeSelf());
}

void shakeScreen(LevelEditor& game)
{
    // The offsets add up to zero (10 - 20 + 20 - 10), so the layer ends where it stood, whatever
    // its position was. A changed offset must keep that sum, or each death would shift the layer
    // for good.
    game.runAction(engine::act::sequence({engine::act::moveBy(0.05, {10, 0}), engine::act::moveBy(0.1, {-20, 0}),
                                     engine::act::moveBy(0.1, {20, 0}), engine::act::moveBy(0.025, {-10, 0})}));
}

// Shared by the three deaths. With clearMinesAfter the mines go only once the background has faded
// in fully.
void showGameOverScreen(LevelEditor& game, bool clearMinesAfter)
{
    if (game.gameOverBackground) {
        // gameOver() hangs on this sprite's action chain, so stopping the sprite's actions within
        // the first 0.3 seconds cancels it.
        std::vector<engine::Action*> steps{engine::act::delay(0.3),
                                           engine::act::call([scene = &game] { scene->gameOver(); }),
                                           engine::act::delay(1.0), engine::act::fadeTo(0.3, 255)};
        if (clearMinesAfter) steps.push_back(engine::act::call([scene = &game] { scene->clearBombs(); }));
        game.gameOverBackground->runAction(engine::act::sequence(steps));
    }
    // The buttons wait 1.3 seconds, the background's 0.3 + 1.0, so all of them fade in together
    // and are complete after 1.6.
    for (engine::Sprite* button : std::initializer_list<engine::Sprite*>{game.menuButton, game.restartButton})
        if (button) button->runAction(engine::act::sequence({engine::act::delay(1.3), engine::act::fadeTo(0.3, 255)}));
}

} // namespace

// Unlike the other two deaths, this one leaves the hero's cell as it was and asks for the mines to
// be cleared.
void LevelEditor::heroCaughtSequence()
{
    if (hudBar) hudBar->stopAllActions();
    heroSprite->setSpriteFrame(heroDirX != 0 ? "pers_h_dead_gor.png" : "pers_h_dead_ver.png");
    if (engine::Node* shadow = heroSprite->getChildByTag(shadowTag)) shadow->setOpacity(0);
    heroSprite->setLocalZOrder(zorder::standing);
    spillBlood(*this);
    playEffect("death1.mp3");
    // The two low bits are both zero in one case out of four, so the roar is only an occasional
    // extra.
    if ((engine::random32() & 3) == 0) playEffect("z_roar4.mp3");
    // The remainder is 0 to 2, and adding 1 picks one of the files numbered 1 to 3.
    playEffect(numberedName("Zgameover%d.mp3", static_cast<int>(engine::random32() % 3) + 1));
    shakeScreen(*this);
    jni_stopBackgroundMusic();
    playLocked = true;
    showGameOverScreen(*this, true);
}

void LevelEditor::heroDiesInDark()
{
    heroSprite->setSpriteFrame(heroDirX != 0 ? "pers_h_dead_gor.png" : "pers_h_dead_ver.png");
    // From here on the hero stands on no cell. The blood is still placed correctly, since
    // spillBlood reads the sprite's position and not these fields.
    heroFromCol = heroFromRow = heroCol = heroRow = -1;
    if (engine::Node* shadow = heroSprite->getChildByTag(shadowTag)) shadow->setOpacity(0);
    heroSprite->setLocalZOrder(zorder::standing);
    spillBlood(*this);
    shakeScreen(*this);
    showGameOverScreen(*this, false);
    playEffect("scream_fall.mp3");
}

void LevelEditor::heroFallsIntoHole()
{
    playLocked = true;
    heroCaught = true;
    // The endless walk runs beside the fall as an action of its own; inside the sequence below it
    // would never let the next step begin.
    if (engine::Animation* walk = heroWalkAnimation(heroDirX, heroDirY))
        heroSprite->runAction(engine::act::forever(engine::act::animate(walk)));
    playEffect("scream_fall.mp3");
    // The target is worked out here from heroCol and heroRow, so this must come before they are
    // set to -1.
    heroSprite->runAction(engine::act::sequence(
        {engine::act::moveTo(stepDuration(), characterPosition(heroCol, heroRow)), engine::act::scaleTo(0.15, 0.0f)}));
    heroCol = heroFromCol = heroRow = heroFromRow = -1;
    if (engine::Node* shadow = heroSprite->getChildByTag(shadowTag)) shadow->setOpacity(0);
    heroSprite->setLocalZOrder(zorder::standing);
    showGameOverScreen(*this, false);
}

void LevelEditor::walkOut()
{
    int doorCell = -1;
    for (int cell = 0; cell < gridCells && doorCell < 0; ++cell) {
        // The table marks a cell without a door with emptyCellSprite, so that comparison has to
        // come before doorKind is read. The first exit door in cell order wins.
        const TaggedSprite* door = doorSprites.at(static_cast<std::size_t>(cell));
        if (door != emptyCellSprite && door->doorKind == doorExit) doorCell = cell;
    }
    // A floor without an exit door still lets the hero out, on the exit cell.
    if (doorCell < 0) {
        engine::log("Floor %d has an exit cell but no exit door: the hero leaves on the exit cell", floor);
        // With the hero's own cell as target, both directions below come out 0 and the move goes
        // to that same cell.
        doorCell = cellIndex(heroCol, heroRow);
    }
    const int col = cellCol(doorCell), row = cellRow(doorCell);
    // A door that is no neighbour of the exit cell still gets a facing: the
    // step towards it along one axis.
    heroDirX = sign(col - heroCol);
    // Sideways wins over up and down: from column 5, row 3 to a door at column 7, row 1 the facing
    // is (1, 0), and to one at column 5, row 4 it is (0, 1).
    heroDirY = heroDirX != 0 ? 0 : sign(row - heroRow);
    faceHero(heroDirX, heroDirY);

    // The hero's cell moves to the door only now, because the facing above is measured from the
    // old one.
    heroCol = col;
    heroRow = row;
    fixTurningPoint(col, row);

    playLocked = true;
    keepTheme = false;
    const double step = stepDuration();
    if (engine::Node* shadow = heroSprite->getChildByTag(shadowTag)) shadow->runAction(engine::act::fadeTo(step, 0));
    std::vector<engine::Action*> walk{engine::act::moveTo(step, characterPosition(col, row)),
                                      engine::act::fadeTo(step, 0)};
    if (engine::Animation* animation = heroWalkAnimation(heroDirX, heroDirY))
        walk.push_back(engine::act::animate(animation));
    // Move, fade and walk animation run side by side, and endLevel() follows when they are all
    // over.
    heroSprite->runAction(
        engine::act::sequence({engine::act::together(walk), engine::act::call([this] { endLevel(); })}));
}
