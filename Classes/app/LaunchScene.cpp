// The launch scene and its hand-over to the game scene.
#include "app/LaunchScene.h"

#include "app/General.h"
#include "app/LevelEditor.h"

#include "engine/Actions.h"
#include "engine/Sprite.h"
#include "engine/Stage.h"

// Builds a scene around one layer that ends its own stay. init places two transparent pictures and
// starts their fades; the background's sequence closes with callMainMenu, which replaces the
// running scene with the game's. If the layer fails to initialise, the scene stays empty and no
// hand-over is scheduled.
engine::Scene* LaunchScene::scene()
{
    engine::Scene* scene = engine::Scene::create();
    if (LaunchScene* layer = create()) scene->addChild(layer);
    return scene;
}

LaunchScene* LaunchScene::create()
{
    return engine::createNode<LaunchScene>();
}

bool LaunchScene::init()
{
    if (!Layer::init()) return false;

    engine::Sprite* background = engine::Sprite::createFromFile("main_background.png");
    background->setOpacity(0);
    background->setPosition(General::centerPoint);
    addChild(background, 1);

    engine::Sprite* logo = engine::Sprite::createFromFile("main_gamelogo.png");
    logo->setOpacity(0);
    logo->setPosition(General::centerPoint + engine::Vec2(67, 300));
    addChild(logo, 2);

    // Half a second each of waiting, fading and resting makes 1.5 s, the figure launchSceneSeconds
    // repeats; change both together.
    background->runAction(engine::act::sequence({engine::act::delay(0.5), engine::act::fadeIn(0.5),
                                                 engine::act::delay(0.5),
                                                 engine::act::call([this] { callMainMenu(); })}));
    logo->runAction(engine::act::sequence({engine::act::delay(0.5), engine::act::fadeIn(0.5)}));
    return true;
}

void LaunchScene::callMainMenu()
{
    engine::Stage::instance().replaceScene(LevelEditor::createScene());
}

void LaunchScene::onExit()
{
    removeAllChildrenWithCleanup(true);
    Layer::onExit();
}
