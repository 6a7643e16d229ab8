// The tutorial windows that introduce a new element on its first floor, and
// the second window of the z-mine floor. While one shows, editorActive keeps
// hero and zombies frozen. Floors and spotlights are the building's facts;
// texts and the places of text and button are this file's.
#include "app/General.h"
#include "app/LevelEditor.h"
#include "ui/ZOrderTable.h"

#include "widgets/TouchableSprite.h"
#include "world/BuildingFacts.h"

#include "engine/Actions.h"
#include "engine/ClippingNode.h"
#include "engine/Label.h"
#include "engine/Sprite.h"

#include <initializer_list>

namespace {

// The row found in tutorialFloors indexes this table, both offset tables here and
// tutorialHoleOffsets, so a new window needs its entry at the same place in each of them.
const char* const tutorialTexts[tutorialCount] = {
    "THE DOOR IS LOCKED BEHIND YOU.\nSWIPE LEFT, RIGHT, UP AND\nDOWN TO MOVE.\nYOUR AIM IS TO REACH THE DOOR\nTO THE NEXT FLOOR.",
    "Zombie is here!\nThis type of zombie\nis slow and stupid.\nHe is just following you\nby your footsteps.",
    "Exit door on this floor\nis locked.\nIt will be automatically\nopened in 15 seconds.\nWatch the timer on the top\nof the screen.",
    "Exit door is locked aGain!\nCollect the passkey to open it.",
    "New type of zombie!\nThis one is much faster and\nsmarter than previous one.\nHe is searching for the\nshortest way to catch you.",
    "There is a locked door\non this floor.\nCollect the key to unlock it.",
    "New zombie is here!\nThis Guy had been a Guard before\nhe became a zombie.\nHe is still on duty\nand Guards the door.\nHe will follow\nif you move nearby.\nOtherwise he will return\nto his patrol.",
    "Wow! Someone has left\nz-mines here!\nPick up z-mine, then\nplace it anywhere by tappinG\nthe screen or mine imaGe\nin top riGht corner.\nMine will blow up zombies\nstep on it.\nIt will not harm you.",
    "Holes in floor are danGerous!\nDon\u2019t step here!",
    "Darkness is danGerous!\nThe liGht is turned off\nin some rooms on this floor.\nYou need to turn it on\nusinG  switch on the wall.\nDon\u2019t step dark areas!",
    "New zombies are cominG\nfrom this place!",
};
// Measured from the screen centre, before the lift for the window height is added.
const engine::Vec2 tutorialButtonOffsets[tutorialCount] = {{0, -100}, {0, 110}, {0, 90},    {0, 220},
                                                           {0, -50},  {0, 70},  {0, -125},  {145, -35},
                                                           {0, 30},   {120, -135}, {0, 110}};
// The second window of the z-mine floor asks for a mine drop and has no button.
const char* const mineTutorialText = "Place z-mine anywhere\nby tappinG screen\nor mine imaGe in top\nriGht corner.";
// Same origin as the button offsets.
const engine::Vec2 tutorialTextOffsets[tutorialCount] = {{0, 150}, {0, 345}, {0, 300}, {0, 390}, {0, 155}, {0, 220},
                                                         {0, 165}, {0, 250}, {0, 200}, {0, 130}, {0, 250}};

// Mask, text and play button stop and turn transparent.
void hideTutorialWindow(LevelEditor& game)
{
    // Actions are stopped before the opacity is set, because a fade still running would bring the
    // node back. Stopping the button also drops a pending call to unblock. Nodes that don't exist
    // are skipped.
    for (engine::Node* node :
         std::initializer_list<engine::Node*>{game.tutorialMask(), game.tutorialTextLabel, game.tutorialPlayButton})
        if (node) {
            node->stopAllActions();
            node->setOpacity(0);
        }
}

} // namespace

// Looked up by tag on each call rather than stored, and null without a clipper or a tagged child,
// so callers test the result.
engine::Node* LevelEditor::tutorialMask() const
{
    return tutorialClipper ? tutorialClipper->getChildByTag(tutorialMaskTag) : nullptr;
}

// Either opens the window that belongs to this floor or, if there is none, starts play at once.
// With a window, play waits for playTutorPressed, which reaches the same startGameAfterTutorial.
void LevelEditor::initTutorial()
{
    // Runs even when no window follows, so nothing of an earlier one stays visible.
    hideTutorialWindow(*this);
    tutorialShowing = false;
    mineTutorialShowing = false;

    // Stays -1 when keepTheme is set or no entry names this floor, and both cases mean no window.
    // The first matching entry wins.
    int row = -1;
    if (!keepTheme)
        for (int i = 0; i < tutorialCount && row < 0; ++i)
            if (tutorialFloors[i] == floor) row = i;
    tutorialShowing = row >= 0;
    if (!tutorialShowing) {
        // Returns before editorActive is set below; startGameAfterTutorial clears that flag, and
        // setting it afterwards would freeze the floor just started.
        startGameAfterTutorial();
        return;
    }

    const engine::Vec2 centre = General::centerPoint;
    // Half of what the window lacks in design height: one 176 shorter moves everything up by 88.
    const float lift = (static_cast<float>(designHeight) - General::windowSize.height) / 2;
    if (tutorialTextLabel) {
        tutorialTextLabel->setString(tutorialTexts[row]);
        tutorialTextLabel->setPosition(centre.x + tutorialTextOffsets[row].x, centre.y + lift + tutorialTextOffsets[row].y);
    }
    if (tutorialPlayButton)
        tutorialPlayButton->setPosition(centre.x + tutorialButtonOffsets[row].x,
                                        centre.y + lift + tutorialButtonOffsets[row].y);
    if (spotlightHole)
        spotlightHole->setPosition(centre + engine::Vec2(static_cast<float>(tutorialHoleOffsets[row].x),
                                                         static_cast<float>(tutorialHoleOffsets[row].y)));

    // Makes playTutorPressed ignore the button while it is still invisible. The button's own
    // sequence calls unblock after 3.5 s, a 3 s wait and a 0.5 s fade, whereas mask and text are
    // fully there after 1 s.
    inputBlocked = true;
    if (cloudSprite) cloudSprite->pause();
    for (engine::Node* node : std::initializer_list<engine::Node*>{tutorialMask(), tutorialTextLabel})
        if (node) node->runAction(engine::act::sequence({engine::act::delay(0.5), engine::act::fadeTo(0.5, 255)}));
    if (tutorialPlayButton)
        tutorialPlayButton->runAction(engine::act::sequence(
            {engine::act::delay(3.0), engine::act::fadeTo(0.5, 255), engine::act::call([this] { unblock(); })}));
    editorActive = true;
}

// Play starts from the end of the button's fade, 0.3 s after the press, when mask and text have
// finished fading as well. Until then editorActive still holds hero and zombies.
void LevelEditor::playTutorPressed()
{
    if (inputBlocked) return;
    if (engine::Node* mask = tutorialMask()) mask->runAction(engine::act::fadeTo(0.3, 0));
    if (tutorialPlayButton)
        tutorialPlayButton->runAction(engine::act::sequence(
            {engine::act::fadeTo(0.3, 0), engine::act::call([this] { startGameAfterTutorial(); })}));
    if (tutorialTextLabel) tutorialTextLabel->runAction(engine::act::fadeTo(0.3, 0));
    playTapSound();
}

// Opens only on the z-mine floor, and only while the count of mines found equals mineTutorialMines
// exactly; otherwise the call changes nothing. Play is already running at this point, so it is
// resumed through startGameAfterTutorial2, which leaves the respawn count alone and starts no
// second respawn timer.
void LevelEditor::initTutorial2()
{
    if (floor != mineTutorialFloor || keepTheme || minesFoundThisFloor != mineTutorialMines) return;
    hideTutorialWindow(*this);
    tutorialShowing = true;
    // respawnZombie holds back for a tutorial only while this flag is false, so this window by
    // itself does not stop new zombies from appearing.
    mineTutorialShowing = true;

    const engine::Vec2 centre = General::centerPoint;
    const float lift = (static_cast<float>(designHeight) - General::windowSize.height) / 2;
    if (tutorialTextLabel) {
        tutorialTextLabel->setString(mineTutorialText);
        tutorialTextLabel->setPosition(centre.x, centre.y + lift + 150);
    }
    if (spotlightHole) spotlightHole->setPosition(centre.x + 250, centre.y + lift + spotlightLift + 430);

    inputBlocked = true;
    if (cloudSprite) cloudSprite->pause();
    // There is no button to wait for here, so the mask's sequence makes the call to unblock, 1 s
    // after the window opens.
    if (engine::Node* mask = tutorialMask())
        mask->runAction(engine::act::sequence(
            {engine::act::delay(0.5), engine::act::fadeTo(0.5, 255), engine::act::call([this] { unblock(); })}));
    if (tutorialTextLabel)
        tutorialTextLabel->runAction(engine::act::sequence({engine::act::delay(0.5), engine::act::fadeTo(0.5, 255)}));
    // Freezes the chains of hero and zombies; startGameAfterTutorial2 clears the flag before it
    // starts them again.
    editorActive = true;
}
