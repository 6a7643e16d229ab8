// The one game scene: a layer that owns all game state of the run and, as
// its children, everything the player sees after the launch scene.
//
// The class is declared here once; each member function is defined in the
// folder of the subsystem it belongs to. Nodes the layer points to belong to
// the scene graph and stay valid while they are in it; the layer owns its
// containers and the animations it keeps.
//
// Index of this file:
//   [SECTION] app        life cycle, shared flags and counters
//   [SECTION] world      grid tables, object lists, hero, special cells, floor flow
//   [SECTION] hero       hero steps, touch input, z-mines
//   [SECTION] zombies    zombie state, tile skinning, tutorial and intro
//   [SECTION] ui         scene graph nodes, menus, windows, HUD, sound
//   [SECTION] authoring  floor start and edit view, level-file browser
//   [SECTION] platform   host callbacks
#pragma once

#include "engine/Counted.h"
#include "engine/Scene.h"
#include "engine/Value.h"
#include "world/TaggedSprite.h"
#include "world/TileNames.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Animation;
class ClippingNode;
class ColorLayer;
class Label;
class Node;
class Sprite;
class Touch;
class TouchEvent;
class TouchListener;
} // namespace engine

class LastFloorRead;
struct FloorPlan;
struct PlanCell;
struct PlanDoor;
struct PlanPickup;
struct PlanZombie;
struct UsedFloor;

class SlidingLayer;
class TouchableSprite;

class LevelEditor : public engine::Layer {
public:
    // ---------------------------------------------------------------------
    // [SECTION] app
    // ---------------------------------------------------------------------
    static engine::Scene* createScene();
    static LevelEditor* create();
    // Null until createScene has stored the instance.
    static LevelEditor* getInstance();
    // The host asks on every press of the back key whether the main menu shows.
    static bool backButtonPressed();

    LevelEditor() = default;
    ~LevelEditor() override;

    void onEnter() override;
    void onExit() override;
    bool init() override;

    static LevelEditor* m_sharedInstance;

    int floor = 0;
    int minesOwned = 0;
    int minesFoundThisFloor = 0;
    int keysCarried = 0;
    int timeLimit = 0;
    int timeLeft = 0;
    int tilesetNumber = 0;
    TileNames tileNames;
    float baseStepDelay = 0;
    int loopingEffectId = 0;
    std::string levelFileName;
    // Made with the first floor loaded.
    std::unique_ptr<LastFloorRead> lastFloorRead;
    engine::TouchListener* touchListener = nullptr;

    bool inMainMenu = false;
    bool editorActive = false;
    bool playLocked = false;
    bool windowOpen = false;
    bool inputBlocked = false;
    bool heroCaught = false;
    bool keepTheme = false;
    bool minesLocked = false;
    bool tutorialShowing = false;
    bool mineTutorialShowing = false;
    bool gameCompleted = false;
    bool introFinished = false;
    bool leaderboardAfterLogin = false;

    // ---------------------------------------------------------------------
    // [SECTION] world
    // ---------------------------------------------------------------------
    // False when the file could not be read or parsed: the previous floor stays as it was.
    bool loadLevel(int n);
    // A level file's text, read (world/FloorPlan.h) and built in place of
    // the current floor. False, with the current floor untouched, when it
    // cannot be read.
    bool loadLevelText(const std::string& bytes);
    // A plan built in place of the current floor: what world/FloorUse.h
    // says the game uses of it, with a log line for each object skipped.
    // The authors' editor builds its floors this way.
    void buildFloor(const FloorPlan& plan);
    // The floor world/FloorUse.h made of a plan, built, with a log line for
    // each object it skipped.
    void buildUsedFloor(const UsedFloor& used);
    void resetGraphicForNewLevel();
    void changeTheme();
    // The creators take objects of a used floor: inside the grid, kinds and
    // directions in range, one per cell of their table.
    void createZombie(const PlanZombie& zombie);
    void createWall(const PlanCell& at);
    void createHole(const PlanCell& at);
    void createDark(const PlanCell& at);
    void createDoor(const PlanDoor& door);
    void createKey(const PlanPickup& pickup);
    // Re-skins every cell that holds a wall or a hole, in cell order.
    void skinWallsAndHoles();

    // Floor flow: from the floor card's play button to the next card or the
    // game-over screen, the exit countdown and the last floor's ending.
    void playPressed();
    void restartPressed();
    void oneSecGame(float elapsed);
    void endLevel();
    void gameOver();
    void endLevel100();
    void gameEnded();
    void EndEndEnd();
    // Floor 100 is not played: the hero walks off and the closing pictures fade in.
    void runLastFloorEnding();
    // Light, animation and sound of an exit door, once per floor.
    void openExitDoor(TaggedSprite* door);

    // Per-cell tables of 320 entries each; empty cells hold emptyCellSprite.
    engine::CountedList<TaggedSprite> wallSprites;
    engine::CountedList<TaggedSprite> holeSprites;
    engine::CountedList<TaggedSprite> doorSprites;
    engine::CountedList<TaggedSprite> zombieCellSprites;
    engine::CountedList<TaggedSprite> pickupSprites;
    engine::CountedList<TaggedSprite> darkSprites;
    TaggedSprite* emptyCellSprite = nullptr;

    std::vector<int> keyCols, keyRows, keyCells;
    std::vector<int> latticeCols, latticeRows, latticeCells;
    std::vector<int> darkCols, darkRows, darkCells;
    std::vector<int> floorMineCols, floorMineRows, floorMineCells;
    engine::CountedList<TaggedSprite> placedMineSprites;
    std::vector<int> placedMineCols, placedMineRows;
    engine::CountedList<TaggedSprite> respawnPoints;
    std::vector<int> footstepCols, footstepRows;

    // One entry per zombie; element 0 of a group is the zombie, a guard's
    // path markers follow.
    std::vector<engine::CountedList<TaggedSprite>> zombieGroups;
    std::vector<int> zombieCols, zombieRows;
    std::vector<int> zombieLastDx, zombieLastDy;
    std::vector<int> zombieTargetCols, zombieTargetRows;
    std::vector<int> zombieHomeCols, zombieHomeRows;
    std::vector<float> zombieSpeeds;

    TaggedSprite* heroSprite = nullptr;
    int heroStartCol = 0, heroStartRow = 0;
    int heroCol = 0, heroRow = 0;
    int heroFromCol = 0, heroFromRow = 0;
    int heroDirX = 0, heroDirY = 0;
    int wantedDirX = 0, wantedDirY = 0;

    int exitCol = 0, exitRow = 0;
    int passCardCol = 0, passCardRow = 0, passCardCell = 0;
    bool hasPassCard = false;
    int switchStandCol = 0, switchStandRow = 0;

    engine::Sprite* backgroundSprite = nullptr;
    // Drifts over the play field while play runs; it stands still while play
    // waits under a window (pause, a tutorial), so that nothing moves under
    // a still screen and the window draws no frames.
    engine::Sprite* cloudSprite = nullptr;
    engine::Node* crackLayer = nullptr;
    engine::Sprite* helipadSprite = nullptr;
    engine::Sprite* finalSprite = nullptr;
    engine::Sprite* finalTextSprite = nullptr;

    // ---------------------------------------------------------------------
    // [SECTION] hero
    // ---------------------------------------------------------------------
    void heroStep();
    // One step or idle wait of the hero: eight frames at baseStepDelay.
    double stepDuration() const;
    void moveHero();
    // Frame, walk-animation delay and mirroring for a direction.
    void faceHero(int dirX, int dirY);
    engine::Animation* heroWalkAnimation(int dirX, int dirY) const;
    // The trail's last entry becomes a turning point at (col, row), and a
    // copy of it follows the hero from there; he draws over lower rows.
    void fixTurningPoint(int col, int row);
    void heroCaughtSequence();
    void heroDiesInDark();
    void heroFallsIntoHole();
    void walkOut();

    // The input gates: each question the touch handlers, the mine button
    // and the respawn timer ask, answered by one rule.
    // A tutorial window other than the z-mine one holds the field.
    bool tutorialWindowHoldsField() const { return tutorialShowing && !mineTutorialShowing; }
    // The floor goes on: the hero is neither caught nor lost in the dark, no
    // tutorial window holds the field and the floor has not ended.
    bool playGoesOn() const;
    // The play field takes a new touch.
    bool playFieldTakesTouches() const;
    // A swipe may steer the hero now.
    bool swipesSteer() const;
    // A tap on the field or the mine button may drop a z-mine now.
    bool minesMayDrop() const;

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchCancelled(engine::Touch* touch, engine::TouchEvent* event) override;
    void determineHeroDirection(engine::Touch* touch);
    // A random order of rdx/rdy for the zombies' random choices.
    void shuffle();
    void swap(int& a, int& b);

    // Z-mines.
    void dropMine();
    void tntPressed();
    void removeBomb(engine::Sprite* mine);
    void clearBombs();
    void unblockBombs();
    void tntZOrder();
    // Count label and button frame after the available mines changed.
    void refreshMineDisplay();

    bool heroInDark = false;
    bool swipeHandled = false;
    bool touchMoved = false;
    engine::Vec2 touchStart;

    // ---------------------------------------------------------------------
    // [SECTION] zombies
    // ---------------------------------------------------------------------
    bool isWall(int cell, int code);
    bool isWall2(int col, int row);
    bool isDarkness(int cell, int code);
    void determineWallSkin(int cell, int code);
    void determineDarkSkin(int cell, int code);
    void initTutorial();
    // The black-out sprite of the tutorial clipper, when it exists.
    engine::Node* tutorialMask() const;
    void playTutorPressed();
    void startGameAfterTutorial();
    void startGameAfterTutorial2();
    // heroStep, then zombieStep for every zombie in list order.
    void startChains();
    // The z-mine window of its floor, after the hero walked into its cell.
    void initTutorial2();
    void zombieRoar();

    // One zombie's chain: decides, then walks, waits or treads on the spot,
    // and calls itself again at the end.
    void zombieStep(engine::Node* zombie);
    void createZombie2(int col, int row, int kind, int direction);
    void respawnZombie();

    // The neighbour tests of the skinning look at walls when set, at holes when clear.
    bool skinWallsMode = false;
    int respawnCount = 0;

    // ---------------------------------------------------------------------
    // [SECTION] ui
    // ---------------------------------------------------------------------
    void initGraphics();
    // The head-up display and the tutorial overlay, built by initGraphics.
    void initHud();
    void initTutorialOverlay();
    // The game-over and next-floor screens, transparent until a floor ends.
    void initEndOfFloorScreens();
    // Clears inputBlocked once a window has finished animating.
    void unblock();
    static void openLeaderboard();
    // Menus, windows and advertisement pacing that the floor flow calls.
    void menuPressed();
    void pausePressed();
    void resumeGame();
    void extrasPressed();
    void createExtraWindow();
    // True when an advertisement was shown or its turn was handled.
    bool showInterstitial(int threshold);
    void playTapSound();
    // Plays values[0] (a file name) once with values[1] as pitch.
    void playEffectAfterDelay(engine::Node* sender, const engine::ValueList& values);

    // Builders run once by initGraphics, in this order.
    void initMainMenu();
    void initPauseWindow();
    // Effects volume and host mute follow the stored switches, and the four
    // switch buttons show them.
    void applySoundSwitch();
    void applyMusicSwitch();
    void initResetWindow();
    void initAboutWindow();
    // Main menu.
    void menuPlayPressed();
    void menuRankPressed();
    void menuExtrasPressed();
    void menuSharePressed();
    void menuAboutPressed();
    void resetPressed();
    // Both sound buttons and both music buttons; they ignore the lock.
    void soundPressed();
    void musicPressed();
    // Pause window (restart and extras are shared with other screens).
    void resumePressed();
    // Reset and about windows; the close steps leave windowOpen set.
    void resetYesPressed();
    void resetNoPressed();
    void closeResetPressed();
    void closeAboutPressed();
    // A promotion icon of the about window, by its index 0..3.
    void appPressed(const engine::Value& index);
    // Extras: the watch-video offer, the available-after notice, the extras window.
    void showWatchVideoWindow();
    void createWatchVideoWindow();
    void closeWatchVideoWindow();
    void watchVideoPressed();
    void showAvailableAfterWindow();
    void createAvailableAfterWindow();
    void closeAvailableAfterWindow();
    void freeZBombsPressed();
    void closeExtrasPressed();
    void showAdMob();
    // The main menu's arrival when the scene enters: rotor, the floor-1
    // intro, the helicopter's flight in, then the menu fading in.
    void startMenuArrival();
    void runHelicopterAnimation();
    void playHelicopterSound();
    void introEnded();
    void endStartIntro();

    engine::Node* mainMenu = nullptr;
    // The main menu's PLAY, kept when the menu is built.
    TouchableSprite* menuPlayButton = nullptr;
    engine::ColorLayer* dimLayer = nullptr;
    engine::ColorLayer* dimLayer2 = nullptr;
    engine::Node* pauseWindow = nullptr;
    engine::Node* resetWindow = nullptr;
    engine::Node* extrasWindow = nullptr;
    engine::Node* aboutWindow = nullptr;
    TouchableSprite* watchVideoWindow = nullptr;
    TouchableSprite* availableAfterWindow = nullptr;
    TouchableSprite* mainSoundButton = nullptr;
    TouchableSprite* mainMusicButton = nullptr;
    TouchableSprite* resetButton = nullptr;
    TouchableSprite* pauseSoundButton = nullptr;
    TouchableSprite* pauseMusicButton = nullptr;
    engine::Sprite* helicopterSprite = nullptr;
    engine::Sprite* logoOverlay = nullptr;
    engine::Sprite* introSprite = nullptr;
    engine::Sprite* introTextSprite = nullptr;

    // HUD
    TouchableSprite* hudBar = nullptr;
    engine::Sprite* timerField = nullptr;
    engine::Label* timerMinutesLabel = nullptr;
    engine::Label* timerColonLabel = nullptr;
    engine::Label* timerSecondsLabel = nullptr;
    engine::Label* bigCountdownLabel = nullptr;
    engine::Label* exitLabel = nullptr;
    engine::Label* floorCaptionLabel = nullptr;
    engine::Label* floorNumberLabel = nullptr;
    engine::Sprite* passIcon = nullptr;
    engine::Sprite* keyIcon1 = nullptr;
    engine::Sprite* keyIcon2 = nullptr;
    engine::Sprite* keyIcon3 = nullptr;
    TouchableSprite* mineButton = nullptr;
    engine::Label* mineCountLabel = nullptr;

    // End-of-floor screens
    engine::Sprite* gameOverBackground = nullptr;
    engine::Sprite* nextFloorBackground = nullptr;
    engine::Label* nextFloorNumberLabel = nullptr;
    TouchableSprite* restartButton = nullptr;
    TouchableSprite* menuButton = nullptr;
    TouchableSprite* playButton = nullptr;

    // Tutorial overlay
    engine::ClippingNode* tutorialClipper = nullptr;
    engine::Sprite* spotlightHole = nullptr;
    engine::Label* tutorialTextLabel = nullptr;
    TouchableSprite* tutorialPlayButton = nullptr;

    // Animations, kept for the whole run (each entry holds a reference).
    engine::Animation* brainSideAnim = nullptr;
    engine::Animation* brainFrontAnim = nullptr;
    engine::Animation* brainBackAnim = nullptr;
    engine::Animation* greenSideAnim = nullptr;
    engine::Animation* greenFrontAnim = nullptr;
    engine::Animation* greenBackAnim = nullptr;
    engine::Animation* nakedSideAnim = nullptr;
    engine::Animation* nakedFrontAnim = nullptr;
    engine::Animation* nakedBackAnim = nullptr;
    engine::Animation* heroSideAnim = nullptr;
    engine::Animation* heroFrontAnim = nullptr;
    engine::Animation* heroBackAnim = nullptr;
    engine::Animation* latticeFrontAnim = nullptr;
    engine::Animation* latticeUpAnim = nullptr;
    engine::Animation* zombieBoomAnim = nullptr;
    engine::Animation* bloodSplashAnim = nullptr;

    // ---------------------------------------------------------------------
    // [SECTION] authoring
    // ---------------------------------------------------------------------
    void editorMode();
    // The three countdown labels show timeLeft.
    void writeCountdownLabels();

    SlidingLayer* fileListLayer = nullptr;
    engine::Node* fileListMenu = nullptr;
    // The level-file browser (no screen of the game opens it): loadPressed
    // opens or closes the list, loadFileList rebuilds it from the level
    // directory, loadLevel2 is the call-back of its items (menu items).
    void loadPressed();
    void loadFileList();
    void loadLevel2(engine::Node* item);
    // Stands at the layer's lift turned round, so the list inside it lies
    // in screen space; null until the list is first built.
    engine::Node* fileListHolder = nullptr;

    // ---------------------------------------------------------------------
    // [SECTION] platform
    // ---------------------------------------------------------------------
    // Host callbacks; each does nothing while there is no instance.
    static void didCompleteRewardedVideo(int amount);
    static void didFailToLoadRewardedVideo();
    static void interstitialDissmissed();
    static void interstitialDissmissedByClose();
    static void googleLoginSuccsesful();
};
