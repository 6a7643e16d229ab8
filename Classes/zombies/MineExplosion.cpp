// Zombies setting off mines. After every zombie move each placed mine is
// compared, in drop order, with every zombie's cell, from the last zombie to
// the first; a zombie on a mine's cell dies and leaves a blood stain. The
// mine itself explodes once (its mineExploding tag guards that) and stays
// in the placed lists until its explosion animation ends, so a zombie
// arriving during the explosion dies too, without a second blast.
#include "app/LevelEditor.h"

#include "zombies/ZombieChoice.h"
#include "zombies/ZombieRecord.h"

#include "hero/RandomlyTurned.h"
#include "ui/ZOrderTable.h"

#include "widgets/TouchableSprite.h"

#include "engine/Actions.h"
#include "engine/Animation.h"
#include "engine/AudioEngine.h"

#include <algorithm>
#include <vector>

namespace {

double boomDuration(const LevelEditor& game)
{
    return game.zombieBoomAnim ? game.zombieBoomAnim->getDuration() : 0.0;
}

void explode(LevelEditor& game, TaggedSprite* mine)
{
    const double half = boomDuration(game) / 2;
    mine->mineExploding = 1;
    mine->stopAllActions();
    mine->setSpriteFrame("bomb_midle_on2.png");
    mine->runAction(engine::act::sequence({engine::act::delay(half), engine::act::hide()}));

    engine::Sprite* boom = engine::Sprite::createWithFrameName("zombie_boom_01.png");
    boom->setPosition(mine->getPosition());
    boom->setVisible(false);
    game.addChild(boom, zorder::standing);
    boom->setLocalZOrder(zorder::blasts);
    // The explosion holds the mine until it takes it off the floor, so the
    // call-back never sees a sprite that a floor reset has freed meanwhile.
    engine::CountedList<TaggedSprite> held;
    held.pushBack(mine);
    boom->runAction(engine::act::sequence({engine::act::show(), engine::act::animate(game.zombieBoomAnim),
                                           engine::act::hide(),
                                           engine::act::call([&game, held] { game.removeBomb(held.front()); }),
                                           engine::act::removeSelf()}));
    engine::AudioEngine::instance().playEffect("explosion.mp3");
}

void stainBlood(LevelEditor& game, const TaggedSprite* mine)
{
    engine::Sprite* stain = createRandomlyTurned("bloody_droplet.png");
    stain->setPosition(mine->getPosition() - engine::Vec2(0, 15));
    stain->setVisible(false);
    game.addChild(stain, zorder::floorStains);
    stain->runAction(engine::act::sequence({engine::act::delay(boomDuration(game) / 2), engine::act::show(),
                                            engine::act::delay(2.0), engine::act::fadeTo(5.0, 0),
                                            engine::act::removeSelf()}));
}

// The zombie, its shadow and a guard's markers leave the scene; the
// zombie's entries leave every per-zombie list, the others keep their order.
void killZombie(LevelEditor& game, std::size_t j)
{
    engine::CountedList<TaggedSprite>& group = game.zombieGroups[j];
    group.front()->stopAllActions();
    for (TaggedSprite* member : group) member->removeFromParent();
    group.clear();
    eraseZombieRecord(game, j);
    // No zombie left to roar.
    if (game.zombieGroups.empty() && game.hudBar) game.hudBar->stopAllActions();
}

} // namespace

void checkMines(LevelEditor& game)
{
    const std::size_t mines =
        std::min({game.placedMineSprites.size(), game.placedMineCols.size(), game.placedMineRows.size()});
    for (std::size_t m = 0; m < mines; ++m) {
        TaggedSprite* mine = game.placedMineSprites[m];
        for (std::size_t j = game.zombieGroups.size(); j-- > 0;) {
            if (game.zombieGroups[j].empty() || game.zombieCols[j] != game.placedMineCols[m] ||
                game.zombieRows[j] != game.placedMineRows[m])
                continue;
            if (mine->mineExploding == 0) explode(game, mine);
            stainBlood(game, mine);
            killZombie(game, j);
        }
    }
}
