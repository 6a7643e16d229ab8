// Z-mines: dropping one on the hero's cell, the HUD's mine button, the count
// display, and taking mines off the floor. The placed lists stay parallel
// (sprite, column, row per mine, in drop order) and hold at most one mine per
// cell. Everything a ticking mine does (the tick animation with its sound,
// the blink of its child) runs as actions of the mine itself, so stopping
// or pausing the mine stops or pauses all of it.
#include "app/General.h"
#include "app/LevelEditor.h"
#include "ui/ZOrderTable.h"

#include "widgets/TouchableSprite.h"
#include "world/CellPositions.h"
#include "world/Grid.h"

#include "engine/Actions.h"
#include "engine/Animation.h"
#include "engine/AudioEngine.h"
#include "engine/ClippingNode.h"
#include "engine/Label.h"
#include "engine/Log.h"

#include <string>

namespace {

constexpr double tickFrameSeconds = 0.3;
constexpr double blinkSeconds = 0.3;

void startTicking(LevelEditor& game, TaggedSprite* mine)
{
    engine::Animation* tick =
        engine::Animation::createFromNames({"bomb_midle_on1.png", "bomb_midle_on2.png"}, tickFrameSeconds);
    mine->runAction(engine::act::forever(engine::act::sequence(
        {engine::act::animate(tick),
         engine::act::callWithValues([&game](engine::Node* sender, const engine::ValueList& values) {
             game.playEffectAfterDelay(sender, values);
         }, {engine::Value("bomb_timer.mp3"), engine::Value(1)})})));
}

// The blink is the mine's child; it stays in the mine as long as the mine
// lives, and the mine's actions stop when it leaves the floor.
void startBlinking(TaggedSprite* mine, engine::Node* blink)
{
    mine->runAction(engine::act::forever(engine::act::sequence(
        {engine::act::delay(blinkSeconds), engine::act::call([blink] { blink->setVisible(true); }),
         engine::act::delay(blinkSeconds), engine::act::call([blink] { blink->setVisible(false); })})));
}

} // namespace

void LevelEditor::refreshMineDisplay()
{
    const int available = minesFoundThisFloor + minesOwned;
    if (mineCountLabel) {
        mineCountLabel->setString(std::to_string(available));
        mineCountLabel->setVisible(available != 0);
    }
    if (mineButton) mineButton->setSpriteFrame(available != 0 ? "tnt_on.png" : "tnt_out.png");
}

void LevelEditor::dropMine()
{
    if (minesFoundThisFloor + minesOwned <= 0) return;
    if (!isInsideGrid(heroCol, heroRow)) {
        engine::log("dropMine: the hero at (%d, %d) stands on no cell", heroCol, heroRow);
        return;
    }
    for (std::size_t i = 0; i < placedMineCols.size() && i < placedMineRows.size(); ++i)
        if (placedMineCols[i] == heroCol && placedMineRows[i] == heroRow) return;

    // Mines found on this floor go first: they are not banked if it is lost.
    if (minesFoundThisFloor > 0)
        --minesFoundThisFloor;
    else
        --minesOwned;
    refreshMineDisplay();

    placedMineCols.push_back(heroCol);
    placedMineRows.push_back(heroRow);
    TaggedSprite* mine = TaggedSprite::createWithFrameName("bomb_midle_on1.png");
    mine->setPosition(characterPosition(heroCol, heroRow));
    mine->mineExploding = 0;
    addChild(mine, zorder::standing);
    placedMineSprites.pushBack(mine);

    engine::Sprite* blink = engine::Sprite::createWithFrameName("bomb_blink.png");
    blink->setBlendMode(engine::BlendMode::Additive);
    const engine::Size size = mine->getContentSize();
    blink->setPosition(size.width / 2 - 5, size.height / 2 + 18);
    blink->setVisible(false);
    mine->addChild(blink, zorder::mineBlink, mineBlinkTag);

    startTicking(*this, mine);
    startBlinking(mine, blink);

    // The z-mine tutorial waits for this drop.
    if (mineTutorialShowing) {
        inputBlocked = true;
        if (spotlightHole) spotlightHole->stopAllActions();
        if (tutorialClipper) tutorialClipper->stopAllActions();
        if (engine::Node* mask = tutorialMask())
            mask->runAction(engine::act::sequence(
                {engine::act::fadeTo(0.3, 0), engine::act::call([this] { startGameAfterTutorial2(); })}));
        else
            startGameAfterTutorial2();
        if (tutorialTextLabel) tutorialTextLabel->runAction(engine::act::fadeTo(0.3, 0));
        if (spotlightHole)
            spotlightHole->setPosition(General::centerPoint.x + 250, General::centerPoint.y + 100 + 330);
    }

    engine::AudioEngine::instance().playEffect("drop_bomb.mp3");
}

void LevelEditor::tntPressed()
{
    if (!minesMayDrop()) return;
    if ((editorActive && !mineTutorialShowing) || minesFoundThisFloor + minesOwned > 0) {
        onTouchEnded(nullptr, nullptr);
        return;
    }
    // No mine left: the floor halts and the extras offer more.
    pausePressed();
    inputBlocked = false;
    extrasPressed();
}

void LevelEditor::removeBomb(engine::Sprite* mine)
{
    for (std::size_t i = 0; i < placedMineSprites.size(); ++i) {
        if (placedMineSprites[i] != mine) continue;
        engine::KeepAlive keep(mine);
        if (i < placedMineCols.size()) placedMineCols.erase(placedMineCols.begin() + static_cast<std::ptrdiff_t>(i));
        if (i < placedMineRows.size()) placedMineRows.erase(placedMineRows.begin() + static_cast<std::ptrdiff_t>(i));
        placedMineSprites.erase(i);
        mine->removeFromParent();
        return;
    }
}

void LevelEditor::clearBombs()
{
    for (TaggedSprite* mine : placedMineSprites) mine->stopAllActions();
}

void LevelEditor::tntZOrder()
{
    if (mineButton) mineButton->setLocalZOrder(zorder::hudIcons);
    if (mineCountLabel) mineCountLabel->setLocalZOrder(zorder::hudIconLabels);
}

// The mine button's short lock at the start of play ends.
void LevelEditor::unblockBombs()
{
    minesLocked = false;
}
