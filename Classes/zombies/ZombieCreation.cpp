// Making zombies: the record every zombie gets (sprite, shadow, one entry in
// each per-zombie list) and createZombie2, the run-time creation that the
// respawn uses. A zombie made at run time starts walking at once; one made
// by the loader waits for play start.
//
// The respawn makes new zombies at the floor's respawn points, called every
// 5 s by the first point's timer while play runs. Never more than ten zombies
// alive for a respawn to happen; every third respawn of a floor is a hunter,
// the others trackers. A respawn the state forbids is skipped and the timer
// goes on.
#include "ui/ZOrderTable.h"
#include "zombies/ZombieRecord.h"

#include "app/LevelEditor.h"

#include "world/CellPositions.h"
#include "world/FrameNames.h"
#include "world/Grid.h"

#include "engine/Log.h"
#include "engine/Random.h"

TaggedSprite* appendZombieRecord(LevelEditor& game, int col, int row, int kind, int direction)
{
    TaggedSprite* zombie = TaggedSprite::createWithFrameName(characterFrameNames[kind][direction]);
    zombie->setPosition(characterPosition(col, row));
    zombie->zombieKind = kind;
    zombie->zombieStartDirection = direction;
    zombie->zombieSeenHero = 0;
    zombie->zombieTrailIndex = 0;
    zombie->setFlippedX(direction == 1);
    game.addChild(zombie, zorder::standing);
    game.zombieCellSprites.set(static_cast<std::size_t>(cellIndex(col, row)), zombie);

    engine::Sprite* shadow = engine::Sprite::createWithFrameName("personage_shadow.png");
    shadow->setPosition(zombie->getContentSize().width / 2, 5);
    zombie->addChild(shadow, zorder::shadow, shadowTag);

    game.zombieGroups.emplace_back();
    game.zombieGroups.back().pushBack(zombie);
    game.zombieCols.push_back(col);
    game.zombieRows.push_back(row);
    game.zombieTargetCols.push_back(col);
    game.zombieTargetRows.push_back(row);
    game.zombieHomeCols.push_back(col);
    game.zombieHomeRows.push_back(row);
    game.zombieLastDx.push_back(0);
    game.zombieLastDy.push_back(0);

    // The base and the constant add in double precision, the random part
    // is formed in single precision; hunters walk a little faster.
    const double constant = kind == zombieHunter ? 0.0025 : 0.005;
    const float randomPart = static_cast<float>(engine::random32() % 51) / 10000.0f;
    game.zombieSpeeds.push_back(static_cast<float>(static_cast<double>(game.baseStepDelay) + constant + randomPart));
    return zombie;
}

void LevelEditor::createZombie2(int col, int row, int kind, int direction)
{
    if (!isInsideGrid(col, row) || kind < 0 || kind >= zombieKinds || direction < 0 || direction >= directions) {
        engine::log("createZombie2: no zombie of kind %d facing %d at (%d, %d)", kind, direction, col, row);
        return;
    }
    zombieStep(appendZombieRecord(*this, col, row, kind, direction));
}

namespace {

constexpr std::size_t respawnLimit = 10;

} // namespace

void LevelEditor::respawnZombie()
{
    if (!playGoesOn()) return;
    if (zombieGroups.size() >= respawnLimit || respawnPoints.empty()) return;

    const TaggedSprite* point = respawnPoints[engine::random32() % respawnPoints.size()];
    ++respawnCount;
    const int kind = respawnCount % 3 == 0 ? zombieHunter : zombieTracker;
    const int direction = static_cast<int>(engine::random32() & 3);
    createZombie2(point->respawnCol, point->respawnRow, kind, direction);
}
