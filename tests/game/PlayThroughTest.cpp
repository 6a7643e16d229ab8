// Whole floors played the way a player plays them: every step is a touch
// at a screen position, through the engine's real dispatch, from the main
// menu's play button and the floor card to the next card and to the
// game-over screen; and the taps that drop z-mines, with the gates that keep
// a tap from dropping one.
#include "PlayFixture.h"

#include "app/General.h"
#include "platform/PlatformCalls.h"
#include "widgets/TouchableSprite.h"

#include "engine/Label.h"

#include <string>

namespace {

// Floor 6: a corridor to the exit, with a z-mine on the way.
const char* const floorSix = R"(<hero x="1" y="1"/>
<walls><w x="6" y="1"/></walls>
<doors><d x="6" y="1" type="0" direction="0"/></doors>
<exit x="5" y="1"/>
<bombs><m x="3" y="1" type="2"/></bombs>)";

// Floor 7: a hunter waits at the far end of the hero's row.
const char* const floorSeven = R"(<hero x="1" y="1"/>
<zombies><z x="8" y="1" type="2" direction="1"/></zombies>)";

class PlayThrough : public PlayFloor {
protected:
    TouchableSprite* mainMenuPlayButton() const { return menuPlayButton(*game); }
};

} // namespace

TEST_F(PlayThrough, FromTheMenuToTheNextFloorCardAndToTheGameOverScreen)
{
    writeFloor(6, floorSix);
    writeFloor(7, floorSeven);
    game->floor = 6;
    tick(14.0); // a first start: the intro, then the menu arrives
    TouchableSprite* menuPlay = mainMenuPlayButton();
    ASSERT_NE(menuPlay, nullptr);
    pressButton(menuPlay);
    tick(0.4);
    EXPECT_FALSE(game->inMainMenu);
    ASSERT_EQ(game->playButton->getOpacity(), 255);

    pressButton(game->playButton);
    EXPECT_EQ(game->levelFileName, "Level_006.xml");
    swipe(1, 0);
    tick(2.5);
    EXPECT_EQ(game->floor, 7);
    EXPECT_EQ(PlatformCalls::getCurLevel(), 7);
    EXPECT_EQ(game->minesOwned, 1);
    EXPECT_EQ(game->nextFloorNumberLabel->getString(), "7");
    EXPECT_EQ(game->nextFloorBackground->getOpacity(), 255);

    pressButton(game->playButton);
    EXPECT_EQ(game->levelFileName, "Level_007.xml");
    EXPECT_EQ(game->nextFloorBackground->getOpacity(), 0);
    tick(0.6); // past the mine lock
    tap();     // the banked mine, left ticking behind him
    ASSERT_EQ(game->placedMineSprites.size(), 1u);
    swipe(1, 0); // straight into the hunter's arms
    tick(3.0);
    EXPECT_EQ(game->placedMineSprites.front()->getNumberOfRunningActions(), 0u) << "frozen by the game-over screen";
    EXPECT_TRUE(game->heroCaught);
    EXPECT_TRUE(game->playLocked);
    EXPECT_EQ(played("death1.mp3"), 1);
    EXPECT_EQ(game->heroSprite->getFrameName(), "pers_h_dead_gor.png");
    EXPECT_EQ(game->gameOverBackground->getOpacity(), 255);
    EXPECT_EQ(game->restartButton->getOpacity(), 255);
    bool musicStopped = false;
    for (const desktophost::Call& call : desktophost::calls()) musicStopped |= call.name == "jni_stopBackgroundMusic";
    EXPECT_TRUE(musicStopped);

    pressButton(game->restartButton);
    EXPECT_FALSE(game->heroCaught);
    EXPECT_EQ(game->heroCol, 1);
    EXPECT_EQ(game->gameOverBackground->getOpacity(), 0);
    EXPECT_EQ(game->floor, 7);
}

TEST_F(PlayThrough, TapDropsAMineOnlyWhenEveryGateHolds)
{
    struct Case {
        const char* what;
        engine::Vec2 at;      // view coordinates
        engine::Vec2 moveBy;  // before the finger lifts
        int owned;
        double afterStart;    // seconds of play before the tap
        bool drops;
    };
    const Case cases[] = {
        {"a tap on the field", {320, 700}, {0, 0}, 1, 1.0, true},
        {"within the mine lock", {320, 700}, {0, 0}, 1, 0.2, false},
        {"no mine to drop", {320, 700}, {0, 0}, 0, 1.0, false},
        {"in the HUD band", {200, 60}, {0, 0}, 1, 1.0, false},
        {"a finger that moved 8 units", {320, 700}, {8, 0}, 1, 1.0, false},
    };
    for (const Case& c : cases) {
        game->minesOwned = c.owned;
        play(3, R"(<hero x="4" y="4"/><walls><w x="5" y="4"/><w x="3" y="4"/><w x="4" y="5"/><w x="4" y="3"/></walls>)");
        tick(c.afterStart);
        engine::TouchDispatcher& touches = engine::Stage::instance().touches();
        touches.touchBegan(1, c.at);
        touches.touchMoved(1, c.at + c.moveBy);
        touches.touchEnded(1, c.at + c.moveBy);
        EXPECT_EQ(game->placedMineSprites.size(), c.drops ? 1u : 0u) << c.what;
        EXPECT_EQ(game->minesOwned, c.drops ? 0 : c.owned) << c.what;
    }
}
