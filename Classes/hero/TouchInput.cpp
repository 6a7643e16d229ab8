// The scene's own touch handlers: swipes set the hero's wanted direction,
// taps drop z-mines. Buttons and windows sit on listeners of lower priority
// and swallow what they take, so these handlers see only the play field.
//
// A touch yields at most one direction (swipeHandled) and is a tap only if
// it never moved more than 7 units (touchMoved); the mine button's press
// (a null touch) is a tap whatever the flags say.
#include "app/General.h"
#include "app/LevelEditor.h"

#include "world/CellPositions.h"
#include "world/Grid.h"

#include "engine/Touch.h"

#include <cstdlib>

namespace {

constexpr double tapMovementSquared = 49;
constexpr double swipeSquared = 900;
constexpr double lateTurnSquared = 300;

double squaredDistance(engine::Vec2 a, engine::Vec2 b)
{
    return General::distWithoutSqrt(a.x, a.y, b.x, b.y);
}

} // namespace

bool LevelEditor::playGoesOn() const
{
    return !heroInDark && !tutorialWindowHoldsField() && !playLocked && !heroCaught;
}

// The ending's pictures take the touch that returns to the menu, though play is locked.
bool LevelEditor::playFieldTakesTouches() const
{
    return !windowOpen && !heroInDark && !inputBlocked && !tutorialWindowHoldsField() && !heroCaught &&
           playLocked == gameCompleted;
}

// Any tutorial window, the z-mine one too, keeps the hero's heading.
bool LevelEditor::swipesSteer() const
{
    return !windowOpen && !heroInDark && !tutorialShowing && !playLocked;
}

bool LevelEditor::minesMayDrop() const
{
    return playGoesOn() && !minesLocked && !windowOpen;
}

bool LevelEditor::onTouchBegan(engine::Touch* touch, engine::TouchEvent*)
{
    swipeHandled = false;
    touchMoved = false;
    if (touch) touchStart = touch->getLocationInView();
    return playFieldTakesTouches();
}

void LevelEditor::onTouchMoved(engine::Touch* touch, engine::TouchEvent*)
{
    if (!touch) return;
    if (squaredDistance(touch->getLocationInView(), touchStart) > tapMovementSquared) touchMoved = true;
    if (!swipeHandled && swipesSteer()) determineHeroDirection(touch);
}

void LevelEditor::onTouchEnded(engine::Touch* touch, engine::TouchEvent*)
{
    if (playLocked && gameCompleted) endLevel100();
    if (!minesMayDrop()) return;
    if (touch) {
        const float height = General::windowSize.height;
        const float aboveBottom = height - touch->getLocationInView().y;
        // The HUD bar's band: a tap there is no drop, and its flags stay.
        if (aboveBottom > height - 100) return;
    }
    // A null touch is the mine button: no finger's swipe or slide, not even
    // one left over from a touch that ended behind a closed gate, refuses it.
    const bool tap = !touch || (!swipeHandled && !touchMoved);
    if ((mineTutorialShowing || !editorActive) && tap && minesFoundThisFloor + minesOwned > 0) dropMine();
    swipeHandled = false;
    touchMoved = false;
}

void LevelEditor::onTouchCancelled(engine::Touch* touch, engine::TouchEvent* event)
{
    onTouchEnded(touch, event);
}

void LevelEditor::determineHeroDirection(engine::Touch* touch)
{
    const engine::Vec2 location = touch->getLocationInView();
    if (squaredDistance(location, touchStart) <= swipeSquared) return;
    swipeHandled = true;

    const float ex = location.x - touchStart.x;
    const float ey = location.y - touchStart.y;
    // View y grows downwards, grid rows upwards.
    if (std::abs(ex) > std::abs(ey)) {
        wantedDirX = ex > 0 ? 1 : -1;
        wantedDirY = 0;
    } else {
        wantedDirX = 0;
        wantedDirY = ey > 0 ? -1 : 1;
    }

    if (!heroSprite) return;
    const engine::Vec2 at = heroSprite->getPosition();
    const double fromCurrent = squaredDistance(at, characterPosition(heroCol, heroRow));
    const double fromStart = squaredDistance(at, characterPosition(heroFromCol, heroFromRow));
    const bool differs = wantedDirX != heroDirX || wantedDirY != heroDirY;
    const bool perpendicular = (heroDirX == 0 && wantedDirX != 0) || (heroDirY == 0 && wantedDirY != 0);
    // A swipe just too late pulls the hero back to the junction he has
    // only just left, so that he turns there.
    const bool lateTurn = fromStart < fromCurrent && fromStart < lateTurnSquared && differs && perpendicular &&
                          isWall2(heroFromCol + wantedDirX, heroFromRow + wantedDirY);
    if (!lateTurn && fromStart != 0) return;

    heroCol = heroFromCol;
    heroRow = heroFromRow;
    heroSprite->stopAllActions();
    heroSprite->setPosition(characterPosition(heroCol, heroRow));
    heroStep();
}
