// The tutorial windows in play, by touches: the play button's lock (and the
// cloud standing still while the window shows), the
// z-mine window of floor 18 that a tap closes, which starts of a floor show
// their window, and a first run from the launch scene to floor 2.
#include "PlayFixture.h"

#include "app/General.h"
#include "platform/PlatformCalls.h"
#include "widgets/TouchableSprite.h"

#include "engine/Label.h"

#include <string>

namespace {

// Floor 1's lesson: walk right to the exit.
const char* const firstFloor = R"(<hero x="1" y="1"/>
<walls><w x="5" y="1"/></walls>
<doors><d x="5" y="1" type="0" direction="0"/></doors>
<exit x="4" y="1"/>)";

// Floor 18: two mines on the way to (5, 2), where the z-mine window opens.
const char* const mineFloor = R"(<hero x="1" y="1"/>
<bombs><a x="2" y="1" type="2"/><b x="3" y="1" type="2"/></bombs>
<walls><w x="6" y="1"/><w x="2" y="2"/><w x="3" y="2"/><w x="4" y="2"/></walls>)";

class Tutorial : public PlayFloor {
protected:
    static void press(engine::Node* node)
    {
        const engine::Vec2 world = node->convertToWorldSpaceAR({});
        tap({world.x, General::windowSize.height - world.y});
        tick(1.0 / 60);
    }
};

} // namespace

TEST_F(Tutorial, PlayButtonWorksOnlyOnceItHasFadedIn)
{
    play(2, firstFloor);
    ASSERT_TRUE(game->tutorialShowing);
    EXPECT_EQ(game->tutorialTextLabel->getString().substr(0, 15), "Zombie is here!");
    const float cloudAt = game->cloudSprite->getPositionX();
    tick(1.0);
    press(game->tutorialPlayButton);
    tick(0.5);
    EXPECT_TRUE(game->editorActive) << "ignored at 1 s";
    EXPECT_EQ(game->cloudSprite->getPositionX(), cloudAt) << "the cloud stands still under the window";

    tick(2.5);
    press(game->tutorialPlayButton);
    tick(0.35);
    EXPECT_FALSE(game->editorActive);
    EXPECT_FALSE(game->tutorialShowing);
    EXPECT_EQ(game->tutorialMask()->getOpacity(), 0);
    tick(0.5);
    EXPECT_NE(game->cloudSprite->getPositionX(), cloudAt) << "the cloud drifts on in play";
}

TEST_F(Tutorial, WhichStartsOfAFloorShowItsWindow)
{
    struct Case {
        int floor;
        bool restart;
        bool window;
    };
    const Case cases[] = {{3, false, false}, {2, false, true}, {2, true, false}, {18, true, true}};
    for (const Case& c : cases) {
        game->keepTheme = false; // as after leaving the floor before through its exit
        play(c.floor, firstFloor);
        if (c.restart) {
            tick(4.0);
            game->restartPressed();
        }
        EXPECT_EQ(game->tutorialShowing, c.window) << c.floor << (c.restart ? " restarted" : "");
        EXPECT_EQ(game->editorActive, c.window) << c.floor;
    }
}

TEST_F(Tutorial, MineWindowOpensAtItsCellAndATapClosesIt)
{
    play(18, mineFloor);
    tick(4.0);
    press(game->tutorialPlayButton);
    tick(0.35);
    ASSERT_FALSE(game->tutorialShowing);

    swipe(1, 0);
    ASSERT_TRUE(walkUntilAt(4, 1, 2.0));
    swipe(0, 1); // pending until (5, 1), where the way up is open
    ASSERT_TRUE(walkUntilAt(5, 2, 1.0));
    EXPECT_EQ(game->minesFoundThisFloor, 2);
    EXPECT_TRUE(game->tutorialShowing);
    EXPECT_TRUE(game->mineTutorialShowing);
    EXPECT_TRUE(game->editorActive);
    EXPECT_EQ(game->tutorialTextLabel->getString().substr(0, 21), "Place z-mine anywhere");

    tick(1.2); // the mask has faded in and unblocked input
    tap();
    EXPECT_EQ(game->placedMineSprites.size(), 1u);
    EXPECT_EQ(game->minesFoundThisFloor, 1);
    tick(0.4);
    EXPECT_FALSE(game->mineTutorialShowing);
    EXPECT_FALSE(game->editorActive);
    tick(1.0);
    EXPECT_NE(game->heroRow, 2) << "play goes on: the hero walks up from (5, 2)";
}

TEST_F(Tutorial, FirstRunFromTheLaunchSceneToFloorTwo)
{
    writeFloor(1, firstFloor);
    writeFloor(2, R"(<hero x="1" y="1"/>)");
    ASSERT_EQ(game->floor, 1);
    tick(14.0); // the intro of a first start, then the menu arrives
    press(menuPlayButton(*game));
    tick(0.4);
    ASSERT_FALSE(game->inMainMenu);
    press(game->playButton);
    ASSERT_TRUE(game->tutorialShowing);
    tick(4.0);
    press(game->tutorialPlayButton);
    tick(0.35);
    swipe(1, 0);
    tick(2.0);
    EXPECT_EQ(game->floor, 2);
    EXPECT_EQ(PlatformCalls::getCurLevel(), 2);
    EXPECT_EQ(game->nextFloorNumberLabel->getString(), "2");
    press(game->playButton);
    EXPECT_EQ(game->levelFileName, "Level_002.xml");
    EXPECT_TRUE(game->tutorialShowing);
}
