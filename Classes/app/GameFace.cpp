// Reading the top screen. Windows stand above the menus and the floor in
// the order of their z-orders, so they are asked first; the authors' tools
// stand above everything but their own test play.
#include "app/GameFace.h"

#include "app/LevelEditor.h"
#include "authoring/FloorEditor.h"
#include "authoring/LevelBrowser.h"
#include "ui/Windows.h"
#include "widgets/SlidingLayer.h"
#include "widgets/TouchableSprite.h"
#include "world/Grid.h"

#include "engine/Node.h"

#include <algorithm>
#include <cmath>

namespace {

// Null and opacity 0 both count as not showing, so a window in the first frame of its fade in
// fails this test; arriving() covers that moment.
bool showing(const engine::Node* node)
{
    return node && node->isShown() && node->getOpacity() > 0;
}

// Shown, or about to be: its fade in has not yet moved in the frame of the press.
bool arriving(const engine::Node* node)
{
    // Any running action counts, not just a fade, so callers pair this with a flag of the game
    // that says the node is really coming in.
    return node && node->isShown() && node->getNumberOfRunningActions() > 0;
}

// Shown all the way up to the scene: a hidden parent hides its buttons.
bool shownInScene(const engine::Node* node)
{
    // Walks from the node itself up to the root. A null node would pass, so takesTapNow checks its
    // button for null before it gets here.
    for (; node; node = node->getParent())
        if (!node->isShown()) return false;
    return true;
}

// The n-th hot-spot of a window image, in the order the window was built.
TouchableSprite* hotSpot(engine::Node* image, int n)
{
    if (!image) return nullptr;
    // The count n falls only at children with the hot-spot tag, because the && skips n-- for the
    // others: with n = 1 the first hot-spot lowers it to 0 and the second is returned. Null comes
    // back when there are too few.
    for (engine::Node* child : image->getChildren())
        if (child->getTag() == hotSpotTag && n-- == 0) return dynamic_cast<TouchableSprite*>(child);
    return nullptr;
}

// Walks the whole subtree, parents before children, and appends to out without clearing it. The
// result is in scene-graph order; buttonsOf sorts it afterwards.
void collect(engine::Node* node, std::vector<TouchableSprite*>& out)
{
    if (!node) return;
    if (auto* button = dynamic_cast<TouchableSprite*>(node); takesTapNow(button)) out.push_back(button);
    for (engine::Node* child : node->getChildren()) collect(child, out);
}

bool storyShowing(const LevelEditor& game)
{
    return showing(game.introSprite) || (!game.introFinished && arriving(game.introSprite));
}

// Null means the cell is outside the grid or past the table's end. An empty cell inside the table
// holds the shared emptyCellSprite instead, so callers test for both.
const TaggedSprite* cellEntry(const engine::CountedList<TaggedSprite>& table, int cell)
{
    if (cell < 0 || cell >= gridCells || static_cast<std::size_t>(cell) >= table.size()) return nullptr;
    return table[static_cast<std::size_t>(cell)];
}

} // namespace

LevelEditor* runningGame()
{
    return LevelEditor::getInstance();
}

// The first test that holds wins, so the order is the rule: tools, then windows, then the main
// menu, then the states of a floor. A new screen has to be tested before whatever it covers.
Screen topScreen(const LevelEditor* game)
{
    if (!game) return Screen::Launch;
    if (game->fileListLayer && game->fileListLayer->isShown()) return Screen::LevelBrowser;
    // During a test play the editor does not count, and the tests below read the game as in
    // ordinary play.
    if (const FloorEditor* editor = FloorEditor::current(); editor && !editor->isTestPlaying()) return Screen::Editor;
    if (showing(game->watchVideoWindow)) return Screen::WatchVideo;
    if (showing(game->availableAfterWindow)) return Screen::AvailableAfter;
    if (game->extrasWindow && showing(windowImage(game->extrasWindow))) return Screen::Extras;
    if (game->resetWindow && showing(windowImage(game->resetWindow))) return Screen::Reset;
    if (game->aboutWindow && showing(windowImage(game->aboutWindow))) return Screen::About;
    if (game->pauseWindow) {
        const engine::Node* image = windowImage(game->pauseWindow);
        // A pause still at opacity 0 counts as open when windowOpen is set away from the main menu
        // and its image has an action running.
        if (showing(image) || (game->windowOpen && !game->inMainMenu && arriving(image))) return Screen::Pause;
    }
    if (game->inMainMenu) {
        if (storyShowing(*game)) return Screen::Intro;
        // The arrival has the lock clear while the menu is still transparent;
        // the way back from a floor holds the lock during its fade.
        const TouchableSprite* play = game->menuPlayButton;
        // Opacity 200 with the lock clear is the arrival; the same 200 with inputBlocked set is
        // already the main menu.
        if (play && play->getOpacity() < 255 && !game->inputBlocked) return Screen::Arrival;
        return Screen::MainMenu;
    }
    if (game->gameCompleted || showing(game->finalSprite)) return Screen::Ending;
    if (game->tutorialShowing) return game->mineTutorialShowing ? Screen::MineTutorial : Screen::Tutorial;
    // playLocked alone does not decide: while neither background is visible, a locked floor still
    // reads as Playing.
    if (game->playLocked && showing(game->gameOverBackground)) return Screen::GameOver;
    if (game->playLocked && showing(game->nextFloorBackground)) return Screen::FloorCard;
    return Screen::Playing;
}

const char* screenName(Screen screen)
{
    switch (screen) {
    case Screen::Launch: return "launch";
    case Screen::Intro: return "intro";
    case Screen::Arrival: return "arrival";
    case Screen::MainMenu: return "main menu";
    case Screen::About: return "about";
    case Screen::Reset: return "reset";
    case Screen::Extras: return "extras";
    case Screen::WatchVideo: return "watch video";
    case Screen::AvailableAfter: return "available after";
    case Screen::LevelBrowser: return "level browser";
    case Screen::Editor: return "editor";
    case Screen::Pause: return "pause";
    case Screen::FloorCard: return "floor card";
    case Screen::GameOver: return "game over";
    case Screen::Tutorial: return "tutorial";
    case Screen::MineTutorial: return "mine tutorial";
    case Screen::Playing: return "playing";
    case Screen::Ending: return "ending";
    }
    return "unknown";
}

bool hasPlayField(Screen screen)
{
    return screen == Screen::Playing || screen == Screen::MineTutorial;
}

bool isArrival(Screen screen)
{
    return screen == Screen::Intro || screen == Screen::Arrival;
}

ScreenButtons buttonsOf(Screen screen, LevelEditor& game)
{
    // The screen is the caller's word and is not checked against the game. If it is not on top,
    // main and back may still be set, while buttons holds only what takesTapNow lets through.
    ScreenButtons result;
    switch (screen) {
    case Screen::MainMenu:
        collect(game.mainMenu, result.buttons);
        result.main = game.menuPlayButton;
        break;
    case Screen::About:
        collect(game.aboutWindow, result.buttons);
        result.main = result.back = hotSpot(windowImage(game.aboutWindow), 0);
        break;
    case Screen::Reset:
        collect(game.resetWindow, result.buttons);
        result.main = hotSpot(windowImage(game.resetWindow), 0);
        result.back = hotSpot(windowImage(game.resetWindow), 1);
        break;
    case Screen::Extras:
        collect(game.extrasWindow, result.buttons);
        result.main = hotSpot(windowImage(game.extrasWindow), 0);
        result.back = hotSpot(windowImage(game.extrasWindow), 1);
        break;
    case Screen::WatchVideo:
        collect(game.watchVideoWindow, result.buttons);
        // The order is the reverse of the reset and extras windows: hot-spot 0 goes back and
        // hot-spot 1 is the main one. They are looked up on the window itself, not on an image
        // inside it.
        result.back = hotSpot(game.watchVideoWindow, 0);
        result.main = hotSpot(game.watchVideoWindow, 1);
        break;
    case Screen::AvailableAfter:
        collect(game.availableAfterWindow, result.buttons);
        result.main = result.back = hotSpot(game.availableAfterWindow, 0);
        break;
    case Screen::Pause:
        collect(game.pauseWindow, result.buttons);
        result.main = result.back = hotSpot(windowImage(game.pauseWindow), 0);
        break;
    case Screen::FloorCard:
    case Screen::GameOver:
        for (TouchableSprite* button : {game.playButton, game.restartButton, game.menuButton})
            if (takesTapNow(button)) result.buttons.push_back(button);
        result.main = screen == Screen::FloorCard ? game.playButton : game.restartButton;
        result.back = game.menuButton;
        break;
    case Screen::Tutorial:
        // back stays null here, so a host must expect a tutorial window without a button for the
        // back key.
        if (takesTapNow(game.tutorialPlayButton)) result.buttons.push_back(game.tutorialPlayButton);
        result.main = game.tutorialPlayButton;
        break;
    case Screen::Launch:
    case Screen::Intro:
    case Screen::Arrival:
    case Screen::LevelBrowser:
    case Screen::Editor:
    case Screen::MineTutorial:
    case Screen::Playing:
    case Screen::Ending: break;
    }
    std::stable_sort(result.buttons.begin(), result.buttons.end(), [](TouchableSprite* a, TouchableSprite* b) {
        const engine::Vec2 pa = a->convertToWorldSpaceAR({});
        const engine::Vec2 pb = b->convertToWorldSpaceAR({});
        // Rows a few units apart are one row.
        if (std::abs(pa.y - pb.y) > 8) return pa.y > pb.y;
        return pa.x < pb.x;
    });
    return result;
}

ScreenButtons topButtons(LevelEditor& game)
{
    return buttonsOf(topScreen(&game), game);
}

TouchableSprite* menuPlayButton(const LevelEditor& game)
{
    return game.menuPlayButton;
}

TouchableSprite* floorCardPlayButton(const LevelEditor& game)
{
    return game.playButton;
}

TouchableSprite* tutorialPlayButton(const LevelEditor& game)
{
    return game.tutorialPlayButton;
}

bool takesTapNow(const TouchableSprite* button)
{
    // The null test comes first and guards the calls after it; collect relies on this when its
    // cast fails. The walk up the parents runs only for a button that passed the rest.
    return button && button->isRunning() && button->hasEndedAction() && button->takesTouches() &&
           shownInScene(button);
}

bool inputLocked(const LevelEditor& game)
{
    return game.inputBlocked;
}

bool playUnderway(const LevelEditor& game)
{
    return !game.editorActive;
}

bool onMainMenu(const LevelEditor& game)
{
    return game.inMainMenu;
}

bool tutorialWindowShowing(const LevelEditor& game)
{
    return game.tutorialShowing;
}

bool mineWindowShowing(const LevelEditor& game)
{
    return game.mineTutorialShowing;
}

bool windowOverPlay(const LevelEditor& game)
{
    return game.windowOpen;
}

bool playTakesSwipes(const LevelEditor& game)
{
    return game.playFieldTakesTouches() && game.swipesSteer();
}

void pauseForHost(LevelEditor& game)
{
    // Asking topScreen first keeps a lost focus from pressing pause twice: with the pause already
    // on top the answer is Screen::Pause and nothing is called.
    if (topScreen(&game) == Screen::Playing) game.pausePressed();
}

void toggleLevelBrowser(LevelEditor& game)
{
    game.loadPressed();
}

std::vector<engine::MenuLabelItem*> levelBrowserNames(const LevelEditor& game)
{
    if (!levelBrowserShown(game)) return {};
    return levelBrowserItems(game);
}

void restoreSoundSwitch(LevelEditor& game)
{
    game.applySoundSwitch();
}

HeroState heroState(const LevelEditor& game)
{
    HeroState hero;
    hero.col = game.heroCol;
    hero.row = game.heroRow;
    hero.dirX = game.heroDirX;
    hero.dirY = game.heroDirY;
    hero.facing = facingOf(game.heroDirX, game.heroDirY);
    hero.caught = game.heroCaught;
    hero.inDark = game.heroInDark;
    // Without a sprite, shown stays false and x and y stay 0, while the cell and heading above are
    // copied all the same. A reader must check shown before using the position.
    if (game.heroSprite) {
        hero.shown = true;
        hero.x = game.heroSprite->getPositionX();
        hero.y = game.heroSprite->getPositionY();
    }
    return hero;
}

int FloorState::floor() const { return game_.floor; }
int FloorState::minesOwned() const { return game_.minesOwned; }
int FloorState::timeLeft() const { return game_.timeLeft; }
int FloorState::keysCarried() const { return game_.keysCarried; }
int FloorState::minesHeld() const { return game_.minesOwned + game_.minesFoundThisFloor; }
bool FloorState::passCardPending() const { return game_.hasPassCard; }
int FloorState::passCardCell() const
{
    return game_.hasPassCard && game_.passCardCell >= 0 && game_.passCardCell < gridCells ? game_.passCardCell : -1;
}
int FloorState::exitCol() const { return game_.exitCol; }
int FloorState::exitRow() const { return game_.exitRow; }
int FloorState::switchStandCol() const { return game_.switchStandCol; }
int FloorState::switchStandRow() const { return game_.switchStandRow; }

bool FloorState::wallAt(int cell) const
{
    const TaggedSprite* entry = cellEntry(game_.wallSprites, cell);
    // Empty cells share one placeholder sprite, so an occupied cell is told by comparing pointers.
    // The hole, dark, pickup and door questions follow the same pattern.
    return entry && entry != game_.emptyCellSprite;
}

bool FloorState::holeAt(int cell) const
{
    const TaggedSprite* entry = cellEntry(game_.holeSprites, cell);
    return entry && entry != game_.emptyCellSprite;
}

bool FloorState::darkAt(int cell) const
{
    const TaggedSprite* entry = cellEntry(game_.darkSprites, cell);
    return entry && entry != game_.emptyCellSprite;
}

bool FloorState::pickupAt(int cell) const
{
    const TaggedSprite* entry = cellEntry(game_.pickupSprites, cell);
    // A pickup removed by takeAwayPickup is only hidden and keeps its place in the table, so its
    // visibility has to be asked too.
    return entry && entry != game_.emptyCellSprite && entry->isVisible();
}

int FloorState::doorAt(int cell) const
{
    const TaggedSprite* entry = cellEntry(game_.doorSprites, cell);
    return entry && entry != game_.emptyCellSprite ? entry->doorKind : -1;
}

bool FloorState::latticeClosedAt(int cell) const
{
    // The list tells where the lattice doors are, the grid whether one is closed. The list is
    // searched first, so the grid is indexed only with a cell found there.
    return std::find(game_.latticeCells.begin(), game_.latticeCells.end(), cell) != game_.latticeCells.end() &&
           grid[cell] == gridBlocked;
}

bool FloorState::lightsOn() const
{
    if (game_.darkCells.empty()) return true;
    // The first dark tile speaks for all of them, which holds only as long as they are lit
    // together. A missing tile counts as lit.
    const TaggedSprite* tile = cellEntry(game_.darkSprites, game_.darkCells.front());
    return !tile || !isUnlit(tile);
}

const std::vector<int>& FloorState::keyCells() const { return game_.keyCells; }
const std::vector<int>& FloorState::mineCells() const { return game_.floorMineCells; }
const std::vector<int>& FloorState::latticeCells() const { return game_.latticeCells; }
const std::vector<int>& FloorState::darkCells() const { return game_.darkCells; }

int FloorState::zombieCount() const
{
    // The smaller size keeps an index valid in both lists: with 4 columns and 3 rows the answer is
    // 3.
    return static_cast<int>(std::min(game_.zombieCols.size(), game_.zombieRows.size()));
}

ZombieState FloorState::zombie(int index) const
{
    ZombieState zombie;
    // A bad index gives the default state: cell (0, 0), a guard, 0 seconds per frame. Nothing
    // marks it as invalid, so callers must stay below zombieCount().
    if (index < 0 || index >= zombieCount()) return zombie;
    const auto i = static_cast<std::size_t>(index);
    zombie.col = game_.zombieCols[i];
    zombie.row = game_.zombieRows[i];
    if (i < game_.zombieGroups.size() && !game_.zombieGroups[i].empty()) zombie.kind = game_.zombieGroups[i][0]->zombieKind;
    if (i < game_.zombieSpeeds.size()) zombie.frameSeconds = game_.zombieSpeeds[i];
    return zombie;
}

int FloorState::respawnPointCount() const
{
    return static_cast<int>(game_.respawnPoints.size());
}

void takeAwayPickup(LevelEditor& game, int cell)
{
    if (cell < 0 || cell >= gridCells || static_cast<std::size_t>(cell) >= game.pickupSprites.size()) return;
    // Hiding is enough, since pickupAt reads the visibility. The placeholder is skipped because
    // other empty cells share it.
    if (TaggedSprite* pickup = game.pickupSprites[static_cast<std::size_t>(cell)]; pickup != game.emptyCellSprite)
        pickup->setVisible(false);
}

void takeAwaySwitch(LevelEditor& game)
{
    // This pair lies off the grid, so no cell the hero stands on can match it.
    game.switchStandCol = game.switchStandRow = -1;
}

void takeAwayHoles(LevelEditor& game)
{
    for (int cell = 0; cell < gridCells && static_cast<std::size_t>(cell) < game.holeSprites.size(); ++cell) {
        TaggedSprite* hole = game.holeSprites[static_cast<std::size_t>(cell)];
        if (hole == game.emptyCellSprite) continue;
        // Three places know of a hole and must change together: the scene, the table that holeAt
        // reads, and the shared grid. Left out, the grid would keep its old mark on a cell that
        // shows no hole.
        hole->removeFromParent();
        game.holeSprites.set(static_cast<std::size_t>(cell), game.emptyCellSprite);
        grid[cell] = gridFree;
    }
}

void takeAwayRespawnPoints(LevelEditor& game)
{
    // The first point carries the floor's respawn timer.
    if (!game.respawnPoints.empty()) game.respawnPoints.front()->stopAllActions();
    // The points are hidden but stay in the list, so respawnPointCount() does not fall to 0 after
    // this.
    for (TaggedSprite* point : game.respawnPoints) point->setVisible(false);
}

void takeAwayClock(LevelEditor& game)
{
    game.timeLeft = 0;
    // The labels are written after the assignment so that they show the new time.
    game.writeCountdownLabels();
}
