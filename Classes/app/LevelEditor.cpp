// The game scene's creation and its life on stage.
#include "app/LevelEditor.h"

#include "platform/MFacebook.h"
#include "ui/Sound.h"
#include "world/LastFloorRead.h"

#include "engine/Animation.h"
#include "engine/AudioEngine.h"
#include "engine/Stage.h"
#include "engine/Touch.h"
#include "engine/TouchDispatcher.h"

// Builds the game layer, publishes it as the shared instance and ties its touch input and sound
// effects to its time on stage. createScene stores the pointer only after create has returned, so
// getInstance does not yet find the new layer while init runs. onEnter and onExit work as a pair,
// and the destructor gives back the references still held.
LevelEditor* LevelEditor::m_sharedInstance = nullptr;

engine::Scene* LevelEditor::createScene()
{
    engine::Scene* scene = engine::Scene::create();
    LevelEditor* layer = create();
    // A failed layer gives an empty scene, and the shared pointer keeps its former value.
    if (!layer) return scene;
    m_sharedInstance = layer;
    scene->addChild(layer);
    return scene;
}

LevelEditor* LevelEditor::create()
{
    return engine::createNode<LevelEditor>();
}

LevelEditor* LevelEditor::getInstance()
{
    return m_sharedInstance;
}

LevelEditor::~LevelEditor()
{
    // An animation that was never loaded is still null here, as after an init that failed early.
    for (engine::Animation* animation :
         {brainSideAnim, brainFrontAnim, brainBackAnim, greenSideAnim, greenFrontAnim, greenBackAnim, nakedSideAnim,
          nakedFrontAnim, nakedBackAnim, heroSideAnim, heroFrontAnim, heroBackAnim, latticeFrontAnim, latticeUpAnim,
          zombieBoomAnim, bloodSplashAnim})
        if (animation) animation->release();
    // onExit has normally cleared this already. A listener left behind would call into a destroyed
    // layer, since its callbacks capture this.
    if (touchListener) {
        engine::Stage::instance().touches().removeListener(touchListener);
        touchListener->release();
    }
    // The host's callbacks reach the scene through this pointer; it must not
    // outlive the scene.
    if (m_sharedInstance == this) m_sharedInstance = nullptr;
}

bool LevelEditor::init()
{
    if (!Layer::init()) return false;
    MFacebook::init();
    initGraphics();
    MFacebook::setDidCompleteRewardedVideoDelegate(&LevelEditor::didCompleteRewardedVideo);
    return true;
}

void LevelEditor::onEnter()
{
    Layer::onEnter();
    preloadSoundEffects();

    // Entering twice without an exit would otherwise leave two listeners and handle each touch
    // twice.
    if (touchListener) {
        engine::Stage::instance().touches().removeListener(touchListener);
        touchListener->release();
    }
    touchListener = engine::TouchListener::create();
    touchListener->retain();
    touchListener->setSwallowTouches(false);
    touchListener->onTouchBegan = [this](engine::Touch* t, engine::TouchEvent* e) { return onTouchBegan(t, e); };
    touchListener->onTouchMoved = [this](engine::Touch* t, engine::TouchEvent* e) { onTouchMoved(t, e); };
    touchListener->onTouchEnded = [this](engine::Touch* t, engine::TouchEvent* e) { onTouchEnded(t, e); };
    touchListener->onTouchCancelled = [this](engine::Touch* t, engine::TouchEvent* e) { onTouchCancelled(t, e); };
    engine::Stage::instance().touches().addListener(touchListener, 12);

    engine::AudioEngine::instance().preloadBackgroundMusic(backgroundMusicFile);
    startMenuArrival();
}

void LevelEditor::onExit()
{
    if (touchListener) {
        engine::Stage::instance().touches().removeListener(touchListener);
        touchListener->release();
        // Null tells the destructor that this reference is already given back.
        touchListener = nullptr;
    }
    unloadSoundEffects();
    Layer::onExit();
}

bool LevelEditor::backButtonPressed()
{
    LevelEditor* scene = getInstance();
    if (!scene) return false;
    // An open window counts as well as the main menu, and without a scene the answer is false.
    return scene->inMainMenu || scene->windowOpen;
}
