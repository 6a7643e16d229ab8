// Builds the game scene's node tree once, when the scene is initialised.
// Menus, windows and screens are afterwards only faded in and out, never
// rebuilt; floors are reset without touching the tree.
#include "app/General.h"
#include "app/LevelEditor.h"

#include "platform/PlatformCalls.h"
#include "ui/Layout.h"
#include "ui/ZOrderTable.h"
#include "world/CellPositions.h"
#include "world/Grid.h"
#include "world/NumberedName.h"
#include "world/TileNames.h"

#include "engine/Actions.h"
#include "engine/Animation.h"
#include "engine/FrameCache.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

#include <string>
#include <vector>

namespace {

// The single-image tiles, registered as frames under their file names.
std::vector<std::string> tileImageNames()
{
    // The stairs are appended by hand for each of the four sets, after the names allTileNames
    // gives for it.
    std::vector<std::string> names = allDarkNames();
    for (int set = 1; set <= 4; ++set) {
        const std::vector<std::string> tiles = allTileNames(set);
        names.insert(names.end(), tiles.begin(), tiles.end());
        names.push_back(numberedName("tileset%d_stairs.png", set));
    }
    return names;
}

// One loop of numbered frames, kept by the scene for the whole run.
engine::Animation* keptAnimation(const char* pattern, int first, int last, float delay, int repeatLast = 0)
{
    // Both ends are included. With 0 to 7 and repeatLast 4 there are 12 frames, the last picture
    // showing five times in a row: 12 × 0.033 is about 0.4 s, against 0.26 s for a plain loop of
    // 8.
    std::vector<std::string> names;
    for (int i = first; i <= last; ++i) names.push_back(numberedName(pattern, i));
    for (int i = 0; i < repeatLast; ++i) names.push_back(numberedName(pattern, last));
    engine::Animation* animation = engine::Animation::createFromNames(names, delay, 1);
    // Takes a reference that is not given back here, so the animation outlives this call even
    // while no sprite is playing it.
    animation->retain();
    return animation;
}

} // namespace

// The order matters: frames are registered before sprites ask for them by name, the menu and pause
// window exist before the sound switches are applied, and the input lock opens near the end.
void LevelEditor::initGraphics()
{
    const float lift = layerLift();

    // −1 stands for no loop held; menuPlayPressed tests for it before stopping the sound.
    loopingEffectId = -1;
    tutorialShowing = mineTutorialShowing = heroCaught = windowOpen = keepTheme = false;
    // While this is set pausePressed does nothing, so the HUD's pause button has no effect before
    // play begins.
    playLocked = true;
    // The create functions of these two windows return early on a non-null pointer. Clearing must
    // come before createExtraWindow, which can already make the availability notice; clearing
    // afterwards would lose it.
    availableAfterWindow = watchVideoWindow = nullptr;

    crackLayer = engine::Node::create();
    addChild(crackLayer, zorder::floorDecor);
    // At a height of 1136 the layer stands at −100, at 960 at −276.
    setPosition(0, -lift);

    for (int& cell : grid) cell = gridFree;

    // Must precede initMainMenu, which makes its logo and helicopter from frame names.
    engine::FrameCache::instance().addAtlas("z1.plist");

    const float width = General::windowSize.width;
    const float height = General::windowSize.height;
    const engine::Vec2 centre = General::centerPoint;

    engine::Sprite* field = engine::Sprite::createFromFile("gamefield_background.png");
    // The terms cancel: the lift equals 276 − (height − 960), so the picture's centre is at half
    // its own height and its lower edge on the layer's y = 0, which is the lift's length below the
    // screen.
    field->setPosition(centre.x, lift + field->getContentSize().height / 2 - 276 + (height - 960));
    addChild(field, zorder::field);

    // The cloud drifts across the screen for a minute, jumps back and goes again.
    engine::Sprite* cloud = engine::Sprite::createFromFile("cloud.png");
    const engine::Size cloudSize = cloud->getContentSize();
    // Just outside the right edge. The drift covers the screen's width plus the cloud's own, so it
    // ends just outside the left edge and the jump back is not seen.
    const engine::Vec2 cloudStart(width + cloudSize.width / 2, cloudSize.height / 2 + lift);
    cloud->setPosition(cloudStart);
    cloud->runAction(engine::act::forever(engine::act::sequence(
        {engine::act::easeSineInOut(engine::act::moveBy(60, {-(width + cloudSize.width), 0})),
         engine::act::moveTo(0, cloudStart)})));
    addChild(cloud, zorder::floorDecor);
    // Kept so that pausePressed can halt the drift.
    cloudSprite = cloud;

    initMainMenu();

    // Two dim layers, both transparent at first: the video offer darkens the screen with the
    // second one, so closing it leaves the dimming under an open pause window as it was.
    dimLayer = engine::ColorLayer::create({0, 0, 0}, 0, General::windowSize);
    dimLayer->setPosition(0, lift);
    addChild(dimLayer, zorder::windowDim);
    dimLayer2 = engine::ColorLayer::create({0, 0, 0}, 0, General::windowSize);
    dimLayer2->setPosition(0, lift);
    addChild(dimLayer2, zorder::offerDim);

    initPauseWindow();
    // The main menu and the pause window have made their sound and music buttons by now.
    applySoundSwitch();
    applyMusicSwitch();
    initResetWindow();
    extrasWindow = nullptr;
    createExtraWindow();
    initAboutWindow();

    tilesetNumber = 1;
    passCardCell = -1;
    editorActive = true;
    heroCol = heroRow = heroFromCol = heroFromRow = heroStartCol = heroStartRow = 0;
    heroDirX = heroDirY = wantedDirX = wantedDirY = 0;
    // The stored count; didCompleteRewardedVideo writes it back after adding its reward.
    minesOwned = PlatformCalls::getBombsCount();

    // Registered as frames so that sprites can be made from these files by name, like those of the
    // atlas.
    for (const std::string& name : tileImageNames()) engine::FrameCache::instance().addFrameFromFile(name);

    backgroundSprite = engine::Sprite::createFromFile(numberedName("gamefield_tileset%d.png", tilesetNumber));
    addChild(backgroundSprite, zorder::floorPicture);

    finalSprite = finalTextSprite = helipadSprite = nullptr;
    // One shared invisible sprite stands in for an empty cell in all six tables, so a lookup by
    // cell index finds a sprite and not null. Changing it through one slot would change it in all
    // of them.
    emptyCellSprite = TaggedSprite::createWithFrameName("tileset1_down_1.png");
    emptyCellSprite->setVisible(false);
    emptyCellSprite->setOpacity(0);
    addChild(emptyCellSprite);
    for (engine::CountedList<TaggedSprite>* table :
         {&wallSprites, &holeSprites, &doorSprites, &zombieCellSprites, &pickupSprites, &darkSprites})
        for (int cell = 0; cell < gridCells; ++cell) table->pushBack(emptyCellSprite);

    heroSprite = TaggedSprite::createWithFrameName("pers_h_front00.png");
    // Uses the column and row zeroed above, so those must be set first.
    heroSprite->setPosition(characterPosition(heroCol, heroRow));
    addChild(heroSprite, zorder::heroBeforeFloor);
    engine::Sprite* shadow = engine::Sprite::createWithFrameName("personage_shadow.png");
    // In the hero's own coordinates, so the shadow travels with him; the tag lets other code find
    // it.
    shadow->setPosition(heroSprite->getContentSize().width / 2, 5);
    heroSprite->addChild(shadow, zorder::shadow, shadowTag);

    brainSideAnim = keptAnimation("brain_z_side%02d.png", 0, 7, 0.033f, 4);
    bloodSplashAnim = keptAnimation("bloodsplash_%03d.png", 1, 10, 0.0165f);
    brainFrontAnim = keptAnimation("brain_z_front%02d.png", 0, 7, 0.033f, 4);
    brainBackAnim = keptAnimation("brain_z_back%02d.png", 0, 7, 0.033f, 4);
    greenSideAnim = keptAnimation("green_z_side%02d.png", 0, 7, 0.033f);
    greenFrontAnim = keptAnimation("green_z_front%02d.png", 0, 7, 0.033f);
    greenBackAnim = keptAnimation("green_z_back%02d.png", 0, 7, 0.033f);
    nakedSideAnim = keptAnimation("naked_z_side%02d.png", 0, 7, 0.033f);
    nakedFrontAnim = keptAnimation("naked_z_front%02d.png", 0, 7, 0.033f);
    nakedBackAnim = keptAnimation("naked_z_back%02d.png", 0, 7, 0.033f);
    heroSideAnim = keptAnimation("pers_h_side%02d.png", 0, 7, 0.033f);
    heroFrontAnim = keptAnimation("pers_h_front%02d.png", 0, 7, 0.033f);
    heroBackAnim = keptAnimation("pers_h_back%02d.png", 0, 7, 0.033f);
    latticeFrontAnim = keptAnimation("tiles_lattice_front_%02d.png", 0, 3, 0.033f);
    latticeUpAnim = keptAnimation("tiles_lattice_up_%02d.png", 0, 3, 0.033f);
    zombieBoomAnim = keptAnimation("zombie_boom_%02d.png", 1, 10, 0.05f);

    engine::Sprite* shading = engine::Sprite::createFromFile("gamefield_shading.png");
    shading->setPosition(centre.x, centre.y + lift);
    addChild(shading, zorder::shading);

    initHud();
    initEndOfFloorScreens();
    // Ticks begin with the scene and not with a floor, so oneSecGame can also be called while the
    // main menu is up.
    schedule([this](float elapsed) { oneSecGame(elapsed); }, 1.0f, "oneSecGame");

    timeLeft = timeLimit = 0;

    initTutorialOverlay();

    // Opened once the tree is complete, so no handler runs on a half-built scene. The arrival show
    // needs the lock clear and inMainMenu set, or the helicopter stays silent, and reads floor to
    // decide on the intro.
    inputBlocked = false;
    floor = PlatformCalls::getCurLevel();
    inMainMenu = true;
    leaderboardAfterLogin = false;
}
