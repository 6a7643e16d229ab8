// Same seed, same touches, same ticks: the same game, bit for bit. A busy
// little floor is played from its floor card with a fixed script of swipes
// and taps, and everything that moves is folded into one hash: two runs in
// one process must agree, and the hash is pinned, so a change that alters
// play at all (a random draw added or moved, a step timed differently)
// shows here first. Such a change must update the pinned value knowingly.
#include "PlayFixture.h"

#include "support/StateHash.h"

#include "engine/Random.h"

#include <cstdint>
#include <string>

namespace {

const char* const busyFloor = R"(<hero x="1" y="1"/>
<walls><w x="5" y="5"/><w x="6" y="5"/><w x="7" y="5"/><w x="9" y="9"/><w x="9" y="10"/></walls>
<zombies><z x="12" y="12" type="1" direction="0"/><z x="3" y="15" type="2" direction="2"/>
<z x="10" y="3" type="0" direction="1"><pathes><p x="10" y="3"/><p x="14" y="3"/></pathes></z></zombies>
<respawn><r x="14" y="17" type="3"/></respawn>)";

class Determinism : public PlayFloor {
protected:
    using Hash = enginetest::StateHash;

    // Each run on a freshly launched game.
    std::uint64_t playScript(unsigned seed)
    {
        TearDown();
        SetUp();
        engine::seedRandom(seed);
        game->minesOwned = 3;
        play(3, busyFloor);
        Hash hash;
        const int script[][2] = {{1, 0}, {0, 1}, {1, 0}, {0, 1}, {-1, 0}, {0, -1}, {1, 0}, {0, 1}};
        for (int round = 0; round < 40; ++round) {
            if (round % 5 == 0) swipe(script[(round / 5) % 8][0], script[(round / 5) % 8][1]);
            if (round % 7 == 3) tap();
            tick(0.25);
            hash.add(game->heroCol);
            hash.add(game->heroRow);
            for (std::size_t i = 0; i < game->zombieCols.size(); ++i) {
                hash.add(game->zombieCols[i]);
                hash.add(game->zombieRows[i]);
            }
            hash.add(static_cast<long long>(game->placedMineSprites.size()));
            hash.add(static_cast<long long>(game->footstepCols.size()));
            hash.add(game->heroCaught);
        }
        hash.add(engine::random32());
        return hash.value;
    }
};

} // namespace

TEST_F(Determinism, SameSeedSameTouchesSameGame)
{
    const std::uint64_t first = playScript(2026);
    const std::uint64_t again = playScript(2026);
    EXPECT_EQ(first, again);
    EXPECT_NE(playScript(7), first) << "the seed does reach the game";
    EXPECT_EQ(first, 7338901778615360598ull) << "pinned play has changed";
}
