// The order of the set-up does not matter to the game: nothing runs until
// start(). The end resets the stage first, so the scene leaves while the
// settings it may write on leaving are still open.
#include "app/HeadlessGame.h"

#include "app/GameApplication.h"
#include "app/General.h"
#include "app/LevelEditor.h"
#include "widgets/TouchableSprite.h"
#include "world/Grid.h"

#include "engine/Finger.h"
#include "engine/Files.h"
#include "engine/FrameCache.h"
#include "engine/Headless.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Stage.h"
#include "engine/TouchDispatcher.h"

void advanceStage(double seconds, double step)
{
    // The 1e-9 absorbs the rounding of repeated additions: 1.5 seconds in steps of 1/60 make 90
    // ticks, not 91. A span that is no whole number of steps is rounded up, so 0.02 seconds take 2
    // ticks.
    engine::Stage& stage = engine::Stage::instance();
    for (double t = 0; t < seconds - 1e-9 && !stage.isEnding(); t += step) stage.tick(step);
}

void tapView(engine::Vec2 view)
{
    engine::tapWithFinger(engine::Stage::instance().touches(), 1, view);
}

void swipeView(engine::Vec2 from, int dirX, int dirY)
{
    // Grid rows grow upwards while view y grows downwards, hence the minus: dirY = 1 moves the
    // finger 60 units towards smaller y.
    const engine::Vec2 along(static_cast<float>(dirX), static_cast<float>(-dirY));
    engine::swipeWithFinger(engine::Stage::instance().touches(), 1, from, from + along * 60);
}

void pressButton(engine::Node* button)
{
    // World y grows up and view y down, so an anchor at 1000 in a window 1136 high is tapped at
    // 136. The button must not be null, and the launch must already have set General::windowSize.
    const engine::Vec2 world = button->convertToWorldSpaceAR({});
    tapView({world.x, General::windowSize.height - world.y});
    engine::Stage::instance().tick(frameSeconds);
}

TouchableSprite* mainMenuButton(const LevelEditor& game, const std::string& picture)
{
    if (!game.mainMenu) return nullptr;
    // Only direct children of the menu are searched, and the first match wins.
    for (engine::Node* child : game.mainMenu->getChildren())
        if (auto* button = dynamic_cast<TouchableSprite*>(child); button && button->getNormalTextureName() == picture)
            return button;
    return nullptr;
}

HeadlessGame::HeadlessGame(const HeadlessSetup& setup)
    : app_(std::make_unique<GameApplication>()), mutedLog_(setup.muteLog)
{
    // Muting comes first so that the rest of the set-up runs muted too.
    if (mutedLog_) engine::logcapture::setMuted(true);
    engine::Stage::instance().reset();
    audio_ = &engine::headless::install(setup.frame, setup.title);
    resetSharedTables();
    engine::KeyValueStore& store = engine::KeyValueStore::instance();
    store.close();
    if (!setup.settingsFile.empty()) store.open(setup.settingsFile);
    if (!setup.searchPaths.empty()) engine::Files::instance().setSearchPaths(setup.searchPaths);
    engine::seedRandom(setup.seed);
}

HeadlessGame::~HeadlessGame()
{
    // app_ is a member and is destroyed after this body, so the application object still exists
    // while the stage is reset.
    engine::Stage::instance().reset();
    engine::KeyValueStore::instance().close();
    engine::FrameCache::instance().clear();
    if (mutedLog_) engine::logcapture::setMuted(false);
}

void HeadlessGame::start()
{
    app_->applicationDidFinishLaunching();
}

LevelEditor* HeadlessGame::launch()
{
    start();
    advanceStage(launchSceneSeconds);
    return LevelEditor::getInstance();
}
