// The floor card's notice of a floor that could not be loaded. It is made
// on first need, so a game whose floors all load never has it.
#include "ui/FloorNotLoaded.h"

#include "app/LevelEditor.h"

#include "widgets/TouchableSprite.h"

#include "engine/Label.h"
#include "engine/Sprite.h"

#include <initializer_list>
#include <string>

namespace {

const char* const noticeName = "floorNotLoaded";

engine::Label* notice(LevelEditor& game, bool make)
{
    engine::Sprite* card = game.nextFloorBackground;
    if (!card) return nullptr;
    if (auto* made = dynamic_cast<engine::Label*>(card->getChildByName(noticeName))) return made;
    if (!make) return nullptr;
    engine::Label* label = engine::Label::createWithTTF("THIS FLOOR COULD\nNOT BE LOADED", "acknowtt.ttf", 44);
    label->setName(noticeName);
    label->setColor({0, 255, 0});
    label->setAlignment(engine::TextAlignment::Center);
    label->setAnchorPoint({0.5f, 0.5f});
    // Where the play button stands on the card.
    const engine::Size size = card->getContentSize();
    label->setPosition(size.width / 2, size.height / 2 - 312);
    card->setCascadeOpacityEnabled(true);
    card->addChild(label, 1);
    return label;
}

} // namespace

void showFloorNotLoaded(LevelEditor& game)
{
    for (engine::Node* hidden :
         std::initializer_list<engine::Node*>{game.restartButton, game.gameOverBackground, game.playButton})
        if (hidden) {
            hidden->stopAllActions();
            hidden->setOpacity(0);
        }
    for (engine::Node* shown :
         std::initializer_list<engine::Node*>{game.nextFloorBackground, game.nextFloorNumberLabel, game.menuButton})
        if (shown) {
            shown->stopAllActions();
            shown->setOpacity(255);
        }
    if (game.nextFloorNumberLabel) game.nextFloorNumberLabel->setString(std::to_string(game.floor));
    if (engine::Label* label = notice(game, true)) label->setOpacity(255);
}

void hideFloorNotLoaded(LevelEditor& game)
{
    if (engine::Label* label = notice(game, false)) label->setOpacity(0);
}
