// A headless game started again on the scene it built, for the harnesses
// that play one floor many times. Nothing is built or read from files: the
// floor card comes back the way the main menu's PLAY brings it, and the
// floor start behind the card's PLAY puts the floor back as its file says,
// as it does after any floor a player has won or lost. What that start does
// not own (the settings, the clocks, the random source, the shared tables)
// is put back here.
#include "app/HeadlessGame.h"

#include "app/LevelEditor.h"
#include "platform/PlatformCalls.h"
#include "widgets/TouchableSprite.h"
#include "world/Grid.h"

#include "engine/Headless.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

#include <algorithm>
#include <vector>

namespace {

// Everything that plays a floor, with its timers: the hero, the zombies and
// their markers, placed mines, the respawn and roar timers, the scene's own
// (the mine lock, the shake of a catch), the ends of a floor (the game-over
// screen, the last floor's closing pictures) and the floor-1 story. The
// floor start stops most of them too; stopping them first keeps the last
// floor from moving on while the card comes.
std::vector<engine::Node*> movingParts(LevelEditor& game)
{
    std::vector<engine::Node*> parts{&game,           game.heroSprite,  game.hudBar,
                                     game.gameOverBackground, game.dimLayer, game.helipadSprite,
                                     game.finalSprite, game.finalTextSprite, game.introSprite,
                                     game.introTextSprite};
    for (const auto& group : game.zombieGroups)
        for (TaggedSprite* member : group) parts.push_back(member);
    for (TaggedSprite* point : game.respawnPoints) parts.push_back(point);
    for (TaggedSprite* mine : game.placedMineSprites) parts.push_back(mine);
    std::erase(parts, nullptr);
    return parts;
}

} // namespace

void HeadlessGame::showFloorCardAgain(int floor)
{
    LevelEditor* game = LevelEditor::getInstance();
    if (!game) {
        engine::log("headless game: no game scene to start again");
        return;
    }
    engine::KeyValueStore& store = engine::KeyValueStore::instance();
    if (store.isPersistent()) {
        engine::log("headless game: the settings live in a file; the game is not started again");
        return;
    }
    for (engine::Node* node : movingParts(*game)) node->stopAllActions();
    store.close();
    PlatformCalls::setCurLevel(floor);
    game->floor = PlatformCalls::getCurLevel();
    game->minesOwned = PlatformCalls::getBombsCount();
    audio_->clear();
    // The last play may have left the input locked (a screen or window half
    // faded); the menu's PLAY answers only unlocked, and its own fade locks
    // the input again until the card takes taps.
    game->inputBlocked = false;
    game->menuPlayPressed();
}

HeadlessGame::Moment HeadlessGame::noteMoment() const
{
    engine::Stage& stage = engine::Stage::instance();
    Moment moment;
    moment.clock = stage.getClock();
    moment.phases = stage.scheduler().phases();
    if (const LevelEditor* game = LevelEditor::getInstance()) moment.scenePosition = game->getPosition();
    return moment;
}

void HeadlessGame::returnTo(const Moment& moment, std::uint32_t seed)
{
    engine::Stage& stage = engine::Stage::instance();
    stage.setClock(moment.clock);
    stage.scheduler().restorePhases(moment.phases);
    if (LevelEditor* game = LevelEditor::getInstance()) game->setPosition(moment.scenePosition);
    resetSharedTables();
    engine::seedRandom(seed);
}
