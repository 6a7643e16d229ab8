// Launch, background and foreground handling.
#include "app/GameApplication.h"

#include "app/General.h"
#include "app/LaunchScene.h"

#include "engine/AudioEngine.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/Stage.h"
#include "engine/View.h"

#include <memory>

bool GameApplication::applicationDidFinishLaunching()
{
    engine::Stage& stage = engine::Stage::instance();
    if (!stage.getView()) stage.setView(std::make_unique<engine::View>("My Game", engine::Size(640, 1136)));
    engine::View* view = stage.getView();

    const engine::Size frame = view->getFrameSize();
    engine::log("1 Design width = %f Design height = %f", frame.width, frame.height);
    view->setDesignResolution(General::designResolutionFor(frame), engine::FitPolicy::ShowAll);

    General::windowSize = stage.getWinSize();
    General::centerPoint = engine::Vec2(General::windowSize.width / 2, General::windowSize.height / 2);

    stage.runWithScene(LaunchScene::scene());
    return true;
}

void GameApplication::applicationDidEnterBackground()
{
    // A phone may end the game in the background without a word: progress
    // the settings file refused so far gets one more try now.
    engine::KeyValueStore::instance().flush();
    engine::Stage::instance().stopAnimation();
    engine::AudioEngine::instance().pauseBackgroundMusic();
    engine::AudioEngine::instance().pauseAllEffects();
}

void GameApplication::applicationWillEnterForeground()
{
    engine::Stage::instance().startAnimation();
    engine::AudioEngine::instance().resumeBackgroundMusic();
    engine::AudioEngine::instance().resumeAllEffects();
}
