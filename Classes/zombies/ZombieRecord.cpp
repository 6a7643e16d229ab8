// The per-zombie lists kept in step: entry i of every list belongs to
// zombie i. The lists are named one by one only here, so a zombie is never
// made, killed or cleared away in some of them and not in the others.
#include "zombies/ZombieRecord.h"

#include "app/LevelEditor.h"
#include "ui/ZOrderTable.h"

#include "world/CellPositions.h"
#include "world/FrameNames.h"

#include "engine/Random.h"

#include <array>
#include <utility>
#include <vector>

namespace {

// The integer lists, each with the entry a new zombie at (col, row) starts with.
std::array<std::pair<std::vector<int>*, int>, 8> intLists(LevelEditor& game, int col, int row)
{
    return {{{&game.zombieCols, col},
             {&game.zombieRows, row},
             {&game.zombieTargetCols, col},
             {&game.zombieTargetRows, row},
             {&game.zombieHomeCols, col},
             {&game.zombieHomeRows, row},
             {&game.zombieLastDx, 0},
             {&game.zombieLastDy, 0}}};
}

template <class T>
void eraseAt(std::vector<T>& list, std::size_t i)
{
    if (i < list.size()) list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
}

} // namespace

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
    for (const auto& [list, start] : intLists(game, col, row)) list->push_back(start);

    // The base and the constant add in double precision, the random part
    // is formed in single precision; hunters walk a little faster.
    const double constant = kind == zombieHunter ? 0.0025 : 0.005;
    const float randomPart = static_cast<float>(engine::random32() % 51) / 10000.0f;
    game.zombieSpeeds.push_back(static_cast<float>(static_cast<double>(game.baseStepDelay) + constant + randomPart));
    return zombie;
}

void eraseZombieRecord(LevelEditor& game, std::size_t i)
{
    if (i < game.zombieGroups.size()) game.zombieGroups.erase(game.zombieGroups.begin() + static_cast<std::ptrdiff_t>(i));
    for (const auto& [list, start] : intLists(game, 0, 0)) eraseAt(*list, i);
    eraseAt(game.zombieSpeeds, i);
}

void clearZombieRecords(LevelEditor& game)
{
    game.zombieGroups.clear();
    for (const auto& [list, start] : intLists(game, 0, 0)) list->clear();
    game.zombieSpeeds.clear();
}
