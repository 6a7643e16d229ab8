// The zombies' roar after the ways a floor is left and set up again through
// its windows: the pause window's restart and menu, and the restart behind
// the notice that a tap on an empty mine button opens. The roar's timer
// lives on the HUD bar, which the pause stops; every floor set up afresh
// roars again, the last floor's ending with its roar every two seconds too.
#include "MenuFixture.h"

#include "engine/Files.h"

#include <functional>
#include <string>

namespace {

// Floor 20 shows no tutorial, and its HUD has the mine button. Its guard stands far from the hero, walled in,
// so nothing ends the floor while the roar is awaited.
constexpr int zombieFloor = 20;
const char* const zombieFloorXml = R"(<hero x="1" y="1"/>
<walls><w x="13" y="17"/><w x="14" y="17"/><w x="15" y="17"/><w x="13" y="18"/><w x="13" y="19"/></walls>
<zombies><z x="14" y="18" type="0" direction="0"/></zombies>)";
const char* const lastFloorXml = R"(<hero x="5" y="18"/><walls><w x="5" y="16"/></walls>)";

} // namespace

class Roar : public MenuFixture {
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        engine::Files::instance().setSearchPaths({scratch.path().string()});
        scratch.write("Level_020.xml", zombieFloorXml);
        scratch.write("Level_100.xml", lastFloorXml);
    }

    // The main menu's play, the floor card's play, and past the mine button's lock.
    void startFloor()
    {
        MenuFixture::startFloor();
        tick(0.6);
    }
    engine::Node* pauseImage() const { return windowImage(game->pauseWindow); }

    long roars() const
    {
        long count = 0;
        for (const std::string& effect : audio->playedEffects())
            if (effect == "z_roar1.mp3" || effect == "z_roar2.mp3" || effect == "z_roar3.mp3") ++count;
        return count;
    }

    void pauseThenMenu()
    {
        tap(pauseButton());
        tick(0.3);
        tap(hotSpot(pauseImage(), 3));
        ASSERT_TRUE(game->inMainMenu);
        tick(0.6);
    }
};

TEST_F(Roar, EveryFloorSetUpAgainRoars)
{
    struct Case {
        const char* what;
        std::function<void()> leaveAndComeBack;
    };
    const Case cases[] = {
        {"pause, then restart",
         [this] {
             tap(pauseButton());
             tick(0.3);
             tap(hotSpot(pauseImage(), 1));
         }},
        {"pause, then the menu and play again",
         [this] {
             pauseThenMenu();
             startFloor();
         }},
        {"no mine left, the notice closed, then restart",
         [this] {
             ASSERT_EQ(game->minesOwned + game->minesFoundThisFloor, 0);
             // The button's picture is off its anchor: a finger on its middle.
             const engine::Size size = game->mineButton->getContentSize();
             tapAt(game->mineButton->convertToWorldSpace({size.width / 2, size.height / 2}));
             tick(0.3);
             ASSERT_TRUE(game->windowOpen);
             tap(hotSpot(game->availableAfterWindow, 0));
             tick(0.3);
             tap(hotSpot(pauseImage(), 1));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(launchToMenu(zombieFloor), nullptr);
        startFloor();
        ASSERT_FALSE(game->playLocked);
        c.leaveAndComeBack();
        ASSERT_FALSE(game->playLocked);
        ASSERT_FALSE(game->windowOpen);
        audio->clear();
        tick(10.6);
        EXPECT_EQ(roars(), 1) << "the first roar comes 10 to 10.5 s after the floor starts";
        tick(10.5);
        EXPECT_EQ(roars(), 2);
        EXPECT_EQ(game->floor, zombieFloor);
        EXPECT_FALSE(game->heroCaught);
        TearDown();
        SetUp();
    }
}

// The ending roars at 2.5 s, then every 2 to 2.5 s until the menu is back.
TEST_F(Roar, TheLastFloorRoarsAgainAndAgainAfterAPausedFloor)
{
    ASSERT_NE(launchToMenu(zombieFloor), nullptr);
    startFloor();
    pauseThenMenu();
    game->floor = 100; // the floor the player has reached
    audio->clear();
    startFloor();
    tick(8.0);
    EXPECT_GE(roars(), 3);
}
