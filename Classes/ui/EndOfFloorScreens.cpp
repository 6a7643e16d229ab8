// The game-over and next-floor screens, built once with the scene and only
// faded in and out afterwards. Both start transparent; their buttons stay
// inert until faded in (opacity control), so they never catch a touch of
// the play field.
#include "app/General.h"
#include "app/LevelEditor.h"

#include "ui/Layout.h"
#include "ui/ZOrderTable.h"
#include "widgets/TouchableSprite.h"

#include "engine/Label.h"
#include "engine/Sprite.h"

namespace {


TouchableSprite* screenButton(const char* frame, engine::Vec2 position)
{
    TouchableSprite* button = TouchableSprite::createWithFrame(frame, 0, 0, 0, true, true, 10, true);
    button->setOpacity(0);
    button->setPosition(position);
    return button;
}

} // namespace

void LevelEditor::initEndOfFloorScreens()
{
    const engine::Vec2 centre = General::centerPoint;

    gameOverBackground = engine::Sprite::createFromFile("gameover_menu_backgr.png");
    gameOverBackground->setOpacity(0);
    // Read from the layer so the screen covers the window whatever the lift.
    gameOverBackground->setPosition(centre.x, centre.y - getPositionY());
    addChild(gameOverBackground, zorder::endOfFloorScreen);
    const float top = gameOverBackground->getPositionY();

    restartButton = screenButton("gameover_restart_text.png", {centre.x, top - 317});
    restartButton->setEndedAction([this](engine::Node*) { restartPressed(); });
    addChild(restartButton, zorder::endOfFloorButtons);
    menuButton = screenButton("universal_menu_text.png", {centre.x, top - 406});
    menuButton->setEndedAction([this](engine::Node*) { menuPressed(); });
    addChild(menuButton, zorder::endOfFloorButtons);

    nextFloorBackground = engine::Sprite::createFromFile("nextlevel_menu_backgr.png");
    nextFloorBackground->setOpacity(0);
    nextFloorBackground->setPosition(gameOverBackground->getPosition());
    addChild(nextFloorBackground, zorder::endOfFloorScreen);
    playButton = screenButton("nextlevel_play_text.png", {centre.x, top - 317 + 5});
    playButton->setEndedAction([this](engine::Node*) { playPressed(); });
    addChild(playButton, zorder::endOfFloorButtons);

    nextFloorNumberLabel = engine::Label::createWithTTF("20", "acknowtt.ttf", 92);
    nextFloorNumberLabel->setColor({0, 255, 0});
    nextFloorNumberLabel->setAlignment(engine::TextAlignment::Center);
    nextFloorNumberLabel->setOpacity(0);
    nextFloorNumberLabel->setPosition(centre.x + 5, top - 317 + 589);
    addChild(nextFloorNumberLabel, zorder::endOfFloorButtons);
}
