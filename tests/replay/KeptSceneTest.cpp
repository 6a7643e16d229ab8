// A kept scene plays as a freshly built game. Shipped floors of every kind
// (the story and first lesson, a countdown, the z-mine window with its blast,
// zombies with a key and a lattice, the darkness lesson, a respawn point,
// holes and a pass card, the ending) are played on
// their routes by a fresh game, then again by a kept game that other
// replays have just left won, stopped half way or lost; every frame's state,
// the result and the random source's next draw are folded into one hash,
// which must agree.
#include "support/StateHash.h"

#include "Building.h"
#include "Replayer.h"
#include "Route.h"

#include "app/LevelEditor.h"

#include "engine/Random.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

namespace {

using replay::ReplayOptions;
using replay::ReplayResult;

using Hash = enginetest::StateHash;

void addState(Hash& hash, double now)
{
    const LevelEditor& game = *LevelEditor::getInstance();
    hash.add(now);
    for (int v : {game.heroCol, game.heroRow, game.heroDirX, game.heroDirY, game.wantedDirX, game.wantedDirY,
                  game.keysCarried, game.minesOwned, game.minesFoundThisFloor, game.timeLeft, game.floor})
        hash.add(static_cast<long long>(v));
    for (bool b : {game.heroCaught, game.heroInDark, game.hasPassCard, game.inputBlocked, game.editorActive,
                   game.playLocked, game.windowOpen, game.tutorialShowing, game.mineTutorialShowing, game.minesLocked,
                   game.inMainMenu})
        hash.add(static_cast<long long>(b));
    if (game.heroSprite) {
        hash.add(static_cast<double>(game.heroSprite->getPositionX()));
        hash.add(static_cast<double>(game.heroSprite->getPositionY()));
    }
    for (std::size_t i = 0; i < game.zombieCols.size(); ++i) {
        hash.add(static_cast<long long>(game.zombieCols[i]));
        hash.add(static_cast<long long>(game.zombieRows[i]));
    }
    hash.add(static_cast<long long>(game.placedMineSprites.size()));
    hash.add(static_cast<long long>(game.footstepCols.size()));
}

class KeptScene : public ::testing::Test {
protected:
    ReplayOptions options(int floor, std::uint32_t seed) const
    {
        ReplayOptions o;
        o.floor = floor;
        o.seed = seed;
        o.searchPaths = replay::searchPaths(paths);
        return o;
    }

    replay::Route route(int floor) const
    {
        const std::optional<std::string> text = replay::readText(replay::routeFile(paths, floor));
        EXPECT_TRUE(text) << "no route for floor " << floor;
        const replay::RouteParse parsed = replay::parseRoute(text.value_or(""));
        EXPECT_TRUE(parsed.route) << parsed.error;
        return parsed.route.value_or(replay::Route{});
    }

    // The route played to its end, every frame hashed.
    std::uint64_t played(int floor, std::uint32_t seed) const
    {
        Hash hash;
        ReplayOptions o = options(floor, seed);
        o.everyFrame = [&](double now, bool) {
            addState(hash, now);
            return true;
        };
        const ReplayResult r = replay::replayFloor(route(floor), o);
        EXPECT_TRUE(r.won())
            << "floor " << floor << ": " << replay::summary(r);
        hash.add(static_cast<long long>(r.outcome));
        hash.add(r.seconds);
        hash.add(static_cast<long long>(r.steps));
        hash.add(r.why);
        hash.add(static_cast<long long>(r.mineWindow));
        hash.add(static_cast<long long>(r.blasts));
        hash.add(static_cast<long long>(r.storedFloor));
        hash.add(static_cast<long long>(r.backInMenu));
        hash.add(static_cast<long long>(engine::random32()));
        return hash.value;
    }

    // Replays that leave the game elsewhere: won on another seed, lost (or,
    // on the ending, returned to the menu) standing still, and last stopped
    // while everything moves, its timers half run.
    void leaveElsewhere(int floor, std::uint32_t seed) const
    {
        replay::replayFloor(route(floor), options(floor, seed + 1));
        ReplayOptions idle = options(floor, seed + 2);
        idle.timeout = 20;
        replay::replayFloor(replay::Route{}, idle);
        ReplayOptions halfWay = options(floor, seed + 3);
        halfWay.everyFrame = [](double now, bool) { return now < 2.3; };
        replay::replayFloor(route(floor), halfWay);
    }

    replay::BuildingPaths paths = replay::defaultPaths();
};

} // namespace

TEST_F(KeptScene, PlaysEveryKindOfFloorBitForBitAsAFreshGame)
{
    const int floors[] = {1, 4, 18, 47, 50, 60, 77, 100};
    for (int floor : floors) {
        SCOPED_TRACE("floor " + std::to_string(floor));
        const std::uint32_t seed = 3;
        const std::uint64_t fresh = played(floor, seed);
        EXPECT_EQ(played(floor, seed), fresh) << "a fresh game plays the same twice";

        const replay::KeptScene scene;
        EXPECT_EQ(played(floor, seed), fresh) << "the kept game's first replay builds it";
        leaveElsewhere(floor, seed);
        EXPECT_EQ(played(floor, seed), fresh) << "the kept game, started again";
        EXPECT_EQ(replay::KeptScene::builds(), 1);
        EXPECT_EQ(replay::KeptScene::reuses(), 4);
    }
}

TEST_F(KeptScene, AnotherFloorBuildsAnewAndItsEndLeavesAFreshProcess)
{
    {
        const replay::KeptScene scene;
        const replay::KeptScene inner;
        replay::replayFloor(route(3), options(3, 1));
        replay::replayFloor(route(3), options(3, 2));
        replay::replayFloor(route(5), options(5, 1));
        EXPECT_EQ(replay::KeptScene::builds(), 2);
        EXPECT_EQ(replay::KeptScene::reuses(), 1);
        EXPECT_NE(LevelEditor::getInstance(), nullptr) << "the kept game stays between replays";
    }
    EXPECT_EQ(LevelEditor::getInstance(), nullptr) << "the kept game went with its scene";
}
