// The hero on small floors, steered by swipes through the real touch
// dispatch: the ways out of a floor (timed exit, pass card, keys and lattice
// doors), the ways to die without a zombie (a hole, the dark), the late turn
// and a swipe that waits for an opening.
#include "PlayFixture.h"

#include "platform/PlatformCalls.h"
#include "ui/ZOrderTable.h"
#include "widgets/TouchableSprite.h"
#include "world/Grid.h"

#include <string>
#include <utility>
#include <vector>

namespace {

// A corridor along row 1 from the hero at (1, 1) to the exit cell (7, 1);
// the exit door stands on a wall at (8, 1).
std::string corridor(const std::string& extra, const std::string& moreDoors = "")
{
    return R"(<hero x="1" y="1"/>
<walls><w x="8" y="1"/></walls>
<doors><d x="8" y="1" type="0" direction="0"/>)" +
           moreDoors + R"(</doors>
<exit x="7" y="1"/>)" + extra;
}

// Walls along row 2, leaving the given columns open.
std::string wallsAbove(std::vector<int> open)
{
    std::string walls = "<walls>";
    for (int col = 0; col < 16; ++col)
        if (std::find(open.begin(), open.end(), col) == open.end())
            walls += "<w x=\"" + std::to_string(col) + "\" y=\"2\"/>";
    return walls + "</walls>";
}

class HeroPlay : public PlayFloor {
protected:
    bool doorIsOpen() const { return at(game->doorSprites, 8, 1)->getChildByTag(doorLightTag) != nullptr; }
    bool wonFloor(int next) const
    {
        return game->floor == next && PlatformCalls::getCurLevel() == next &&
               game->nextFloorBackground->getOpacity() == 255 && game->playButton->getOpacity() == 255;
    }
};

} // namespace

TEST_F(HeroPlay, TimedExitOpensAtZeroAndLetsTheWaitingHeroOut)
{
    play(3, corridor(R"(<time seconds="3"/>)"));
    swipe(1, 0);
    ASSERT_TRUE(walkUntilAt(7, 1, 2.0));
    tick(0.5);
    // On the exit cell with time left: he waits in front of the wall.
    EXPECT_EQ(game->heroCol, 7);
    EXPECT_FALSE(doorIsOpen());
    EXPECT_FALSE(game->playLocked);

    tick(3.0);
    EXPECT_EQ(game->timeLeft, 0);
    EXPECT_TRUE(doorIsOpen());
    EXPECT_EQ(played("door_open.mp3"), 1);
    EXPECT_TRUE(played("timer_tick.mp3"));
    EXPECT_TRUE(game->playLocked);
    EXPECT_EQ(game->heroSprite->getOpacity(), 0);
    EXPECT_TRUE(wonFloor(4));
    EXPECT_EQ(played("win.mp3"), 1);
    // The walk out adds the door's cell to the trail.
    EXPECT_EQ(game->footstepCols.back(), 8);
}

TEST_F(HeroPlay, PassCardMustBeTakenBeforeTheExitOpens)
{
    struct Case {
        const char* card;
        bool won;
    };
    const Case cases[] = {
        {R"(<passcard x="4" y="1"/><keys><p x="4" y="1" type="1"/></keys>)", true},
        {R"(<passcard x="4" y="3"/><keys><p x="4" y="3" type="1"/></keys>)", false},
    };
    for (const Case& c : cases) {
        audio->clear();
        play(3, corridor(c.card));
        swipe(1, 0);
        tick(4.0);
        EXPECT_EQ(played("pickup.mp3"), c.won ? 1 : 0) << c.card;
        EXPECT_EQ(game->passIcon->getFrameName(), c.won ? "pass_on.png" : "pass_out.png") << c.card;
        EXPECT_EQ(doorIsOpen(), c.won) << c.card;
        EXPECT_EQ(game->floor, c.won ? 4 : 3) << c.card;
        if (!c.won) {
            EXPECT_EQ(game->heroCol, 7) << "waits on the exit cell";
        }
    }
}

TEST_F(HeroPlay, KeysOpenLatticeDoorsAndTheSlotsFollow)
{
    play(3, corridor(R"(<keys><a x="2" y="1" type="0"/><b x="3" y="1" type="0"/></keys>)",
                     R"(<l x="5" y="1" type="2" direction="1"/><m x="6" y="1" type="2" direction="1"/>)"));
    EXPECT_TRUE(game->keyIcon1->isVisible());
    EXPECT_TRUE(game->keyIcon2->isVisible());
    EXPECT_FALSE(game->keyIcon3->isVisible());
    swipe(1, 0);

    ASSERT_TRUE(walkUntilAt(4, 1, 2.0));
    EXPECT_EQ(game->keysCarried, 2);
    EXPECT_EQ(game->keyIcon1->getFrameName(), "key_on.png");
    EXPECT_EQ(game->keyIcon2->getFrameName(), "key_on.png");

    // The run on (4, 1) opens the first door and walks on through it.
    ASSERT_TRUE(walkUntilAt(5, 1, 1.0));
    EXPECT_EQ(grid[1 * 16 + 5], gridFree);
    EXPECT_EQ(game->keysCarried, 1);
    EXPECT_FALSE(game->keyIcon2->isVisible());
    EXPECT_TRUE(game->keyIcon1->isVisible());

    ASSERT_TRUE(walkUntilAt(6, 1, 1.0));
    EXPECT_EQ(game->keysCarried, 0);
    EXPECT_FALSE(game->keyIcon1->isVisible());
    EXPECT_EQ(played("lattice_door.mp3"), 2);
    tick(1.5);
    EXPECT_TRUE(wonFloor(4));
}

TEST_F(HeroPlay, WithoutAKeyTheLatticeDoorStaysShut)
{
    play(3, corridor("", R"(<l x="5" y="1" type="2" direction="1"/>)"));
    swipe(1, 0);
    tick(3.0);
    EXPECT_EQ(game->heroCol, 4);
    EXPECT_EQ(grid[1 * 16 + 5], gridBlocked);
    EXPECT_FALSE(played("lattice_door.mp3"));
}

TEST_F(HeroPlay, HoleSwallowsTheHeroStraightOnOrAfterATurn)
{
    struct Case {
        const char* hole;
        std::pair<int, int> swipe;
        bool trailEndsOffGrid;
    };
    const Case cases[] = {
        {R"(<holes><h x="2" y="1"/></holes>)", {1, 0}, false}, // the first step from rest is a turn
        {R"(<holes><h x="3" y="1"/></holes>)", {1, 0}, true},  // then straight on
        {R"(<holes><h x="1" y="2"/></holes>)", {0, 1}, false},
    };
    for (const Case& c : cases) {
        audio->clear();
        play(3, corridor(c.hole));
        swipe(c.swipe.first, c.swipe.second);
        tick(1.0);
        EXPECT_EQ(game->heroCol, -1) << c.hole;
        EXPECT_EQ(game->heroFromRow, -1) << c.hole;
        EXPECT_TRUE(game->playLocked && game->heroCaught) << c.hole;
        EXPECT_EQ(game->heroSprite->getScaleX(), 0.0f) << c.hole;
        EXPECT_EQ(game->footstepCols.back() == -1, c.trailEndsOffGrid) << c.hole;
        EXPECT_EQ(played("scream_fall.mp3"), 1) << c.hole;
        EXPECT_FALSE(played("death1.mp3")) << c.hole;
        tick(1.5);
        EXPECT_EQ(game->gameOverBackground->getOpacity(), 255) << c.hole;
        EXPECT_EQ(game->restartButton->getOpacity(), 255) << c.hole;
    }
}

TEST_F(HeroPlay, DarknessKillsOnTheSecondCellUnlessTheSwitchWasPressed)
{
    // The switch hangs on (2, 0) and is worked from (2, 1).
    const std::string dark = R"(<darkness><d x="4" y="1"/><d x="5" y="1"/></darkness>)";
    const std::string withSwitch = dark + R"(<switcher x="2" y="0" type="3" direction="1"/>)";

    play(3, corridor(dark));
    swipe(1, 0);
    // The run on the first dark cell (4, 1) sends him on to (5, 1).
    ASSERT_TRUE(walkUntilAt(5, 1, 2.0));
    EXPECT_TRUE(game->heroInDark);
    swipe(0, 1); // ignored from now on
    EXPECT_EQ(game->wantedDirY, 0);
    tick(0.5);
    EXPECT_EQ(game->heroCol, -1);
    EXPECT_EQ(played("scream_fall.mp3"), 1);
    EXPECT_FALSE(game->playLocked) << "the dark death leaves play unlocked; heroInDark keeps input away";
    tick(1.5);
    EXPECT_EQ(game->gameOverBackground->getOpacity(), 255);

    audio->clear();
    play(3, corridor(withSwitch));
    swipe(1, 0);
    tick(3.0);
    EXPECT_EQ(played("trigger.mp3"), 1);
    EXPECT_EQ(game->darkSprites[1 * 16 + 5]->getOpacity(), 0);
    EXPECT_FALSE(game->heroInDark);
    EXPECT_TRUE(wonFloor(4));
}

// A dead hero has no cell; the pause window's resume runs his step again,
// and on a floor without a real exit cell that step must not take him out.
TEST_F(HeroPlay, HeroDeadInTheDarkWinsNothingWhenPlayResumes)
{
    const std::string dark = R"(<hero x="1" y="1"/><darkness><d x="2" y="1"/><d x="3" y="1"/></darkness>)";
    const struct {
        const char* name;
        std::string floor;
    } cases[] = {
        {"no exit element", dark},
        {"an exit outside the grid, skipped", dark + R"(<exit x="16" y="1"/>)"},
    };
    for (const auto& c : cases) {
        PlatformCalls::setCurLevel(3);
        play(3, c.floor);
        swipe(1, 0);
        ASSERT_TRUE(walkUntilAt(-1, -1, 2.0)) << c.name;
        game->pausePressed();
        tick(0.4);
        ASSERT_TRUE(game->windowOpen) << c.name;
        game->resumePressed();
        tick(1.0);
        EXPECT_EQ(game->floor, 3) << c.name;
        EXPECT_EQ(PlatformCalls::getCurLevel(), 3) << c.name;
        EXPECT_EQ(played("win.mp3"), 0) << c.name;
        EXPECT_EQ(game->heroCol, -1) << c.name;
    }
}

TEST_F(HeroPlay, LateSwipePullsTheHeroBackToTheJunction)
{
    struct Case {
        int ticksPastJunction;
        int endCol, endRow;
    };
    // 40 units per 0.2496 s: 3 ticks are 8 units, 9 ticks 24 units past it.
    const Case cases[] = {{3, 3, 19}, {9, 15, 1}};
    for (const Case& c : cases) {
        play(3, R"(<hero x="1" y="1"/>)" + wallsAbove({3}));
        swipe(1, 0);
        ASSERT_TRUE(walkUntilAt(4, 1, 2.0));
        tick(c.ticksPastJunction / 60.0);
        swipe(0, 1);
        tick(6.0);
        EXPECT_EQ(game->heroCol, c.endCol) << c.ticksPastJunction;
        EXPECT_EQ(game->heroRow, c.endRow) << c.ticksPastJunction;
    }
}

TEST_F(HeroPlay, SwipeIntoAWallWaitsForTheFirstOpening)
{
    play(3, R"(<hero x="1" y="1"/>)" + wallsAbove({6}));
    swipe(1, 0);
    tick(0.1);
    swipe(0, 1);
    EXPECT_EQ(game->wantedDirY, 1);
    ASSERT_TRUE(walkUntilAt(6, 2, 3.0));
    EXPECT_EQ(game->footstepCols, (std::vector<int>{1, 6, 6}));
    // The turn fixes its cell and appends a copy that the next straight step moves on.
    EXPECT_EQ(game->footstepRows, (std::vector<int>{1, 1, 1}));
    tick(step);
    EXPECT_EQ(game->footstepRows, (std::vector<int>{1, 1, 3}));
}

TEST_F(HeroPlay, DeadEndTurnsTheHeroToFaceTheWall)
{
    // Walls ahead at (3, 1) and above at (2, 2): the swipe up only turns him.
    play(3, R"(<hero x="1" y="1"/><walls><w x="3" y="1"/><w x="2" y="2"/></walls>)");
    swipe(1, 0);
    tick(1.0);
    swipe(0, 1);
    tick(1.0);
    EXPECT_EQ(game->heroCol, 2);
    EXPECT_EQ(game->heroRow, 1);
    EXPECT_EQ(game->heroDirY, 1);
    EXPECT_EQ(game->heroSprite->getFrameName(), "pers_h_back00.png");
    swipe(0, -1);
    tick(0.3);
    EXPECT_EQ(game->heroRow, 0);
}

TEST_F(HeroPlay, SwipeDirectionNeedsMoreThanThirtyUnits)
{
    struct Case {
        std::vector<engine::Vec2> moves;
        int wantedX, wantedY;
    };
    const Case cases[] = {
        {{{30, 0}}, 0, 0}, // exactly 30: not yet
        {{{31, 0}}, 1, 0},
        {{{-25, 25}}, 0, -1}, // a diagonal is vertical; down the screen is row - 1
        {{{0, -40}}, 0, 1},
        {{{-40, 0}, {-40, -300}}, -1, 0}, // one direction per touch
    };
    play(3, R"(<hero x="8" y="8"/><walls><w x="7" y="8"/><w x="9" y="8"/><w x="8" y="7"/><w x="8" y="9"/></walls>)");
    engine::TouchDispatcher& touches = engine::Stage::instance().touches();
    const engine::Vec2 from(320, 700);
    for (const Case& c : cases) {
        game->wantedDirX = game->wantedDirY = 0;
        touches.touchBegan(1, from);
        for (engine::Vec2 move : c.moves) touches.touchMoved(1, from + move);
        touches.touchEnded(1, from + c.moves.back());
        EXPECT_EQ(game->wantedDirX, c.wantedX) << c.moves.back().x << "," << c.moves.back().y;
        EXPECT_EQ(game->wantedDirY, c.wantedY) << c.moves.back().x << "," << c.moves.back().y;
    }
}
