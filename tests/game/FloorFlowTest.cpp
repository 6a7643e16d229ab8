// Floor to floor: the exit countdown's tick, what a won and a lost floor
// store, the restart's look, and the last floor.
#include "PlayFixture.h"

#include "app/General.h"
#include "platform/PlatformCalls.h"
#include "ui/Windows.h"
#include "ui/ZOrderTable.h"
#include "widgets/TouchableSprite.h"
#include "world/NumberedName.h"

#include "engine/Label.h"

#include <filesystem>
#include <functional>
#include <string>

namespace {

// Hero at (1, 1) walking right into the exit cell (3, 1), door on a wall at (4, 1).
const char* const shortFloor = R"(<hero x="1" y="1"/>
<walls><w x="4" y="1"/></walls>
<doors><d x="4" y="1" type="0" direction="0"/></doors>
<exit x="3" y="1"/>
<bombs><a x="2" y="1" type="2"/><b x="2" y="2" type="2"/></bombs>)";

// The same floor with a hole on the way out of the mine room.
const char* const losingFloor = R"(<hero x="1" y="1"/>
<bombs><a x="2" y="1" type="2"/></bombs>
<holes><h x="3" y="1"/></holes>)";

class FloorFlow : public PlayFloor {
protected:
    // A tap on the button's middle through the touch dispatch, as a player's.
    static void pressCentre(engine::Node* node)
    {
        const engine::Size size = node->getContentSize();
        const engine::Vec2 at = node->convertToWorldSpace({size.width / 2, size.height / 2});
        // The tap's y is measured from the opposite edge to the node's world y, hence the flip: a
        // middle at world y 100 in a window 1000 high is tapped at 900.
        tap({at.x, General::windowSize.height - at.y});
        tick(0.1);
    }
    // Searches the whole host journal by name. The journal is emptied when a fresh game starts,
    // not between floors, so a true answer can stem from any floor played so far in the test.
    bool hostWasAsked(const std::string& name) const
    {
        for (const desktophost::Call& call : desktophost::calls())
            if (call.name == name) return true;
        return false;
    }
};

} // namespace

TEST_F(FloorFlow, CountdownTicksOnceASecondAndOpensTheExitAtZero)
{
    // Each row gives the seconds left before a single tick, and the labels one second later: 125
    // becomes 124, which is 2 * 60 + 4 and reads 02:04. The sound is expected from 5 but not yet
    // from 7, and the door lights up when 1 becomes 0.
    struct Case {
        int timeLeft;
        bool tickSound;
        const char *minutes, *seconds, *big;
        bool doorOpens;
    };
    const Case cases[] = {
        {7, false, "00", "06", "00:06", false},
        {125, false, "02", "04", "02:04", false},
        {5, true, "00", "04", "00:04", false},
        {1, true, "00", "00", "00:00", true},
    };
    for (const Case& c : cases) {
        play(3, shortFloor);
        // Set after the floor has started, so this value is the one the call below counts down
        // from, whatever the start left there.
        game->timeLeft = c.timeLeft;
        audio->clear();
        // Called directly instead of through the clock, so exactly one second is counted, and the
        // sound check sees what this one call played.
        game->oneSecGame(1.0f);
        EXPECT_EQ(played("timer_tick.mp3"), c.tickSound ? 1 : 0) << c.timeLeft;
        EXPECT_EQ(game->timerMinutesLabel->getString(), c.minutes) << c.timeLeft;
        EXPECT_EQ(game->timerSecondsLabel->getString(), c.seconds) << c.timeLeft;
        EXPECT_EQ(game->bigCountdownLabel->getString(), c.big) << c.timeLeft;
        // An open exit is recognised by the light attached to the door sprite. The cell must match
        // the door in shortFloor, since `at` gives null for an empty cell.
        EXPECT_EQ(at(game->doorSprites, 4, 1)->getChildByTag(doorLightTag) != nullptr, c.doorOpens) << c.timeLeft;
    }
}

TEST_F(FloorFlow, CountdownStandsWhileAWindowIsOpenOrAtZero)
{
    play(3, shortFloor);
    for (int start : {9, 0}) {
        game->timeLeft = start;
        // Gives each pass one reason to stand still: 9 with a window open, then 0 with none. A
        // running countdown would have left 9 during the two seconds below.
        game->windowOpen = start != 0;
        tick(2.0);
        EXPECT_EQ(game->timeLeft, start);
    }
}

TEST_F(FloorFlow, WonFloorBanksTheMinesFoundAndLostFloorDoesNot)
{
    // The stored count and the game's own count both start at 3, so the two results below can be
    // compared with the same number.
    PlatformCalls::setBombsCount(3);
    game->minesOwned = 3;
    play(3, shortFloor);
    // The walk along row 1 crosses the mine at (2, 1) and ends in the exit at (3, 1). The mine at
    // (2, 2) lies off the path, so the total becomes 3 + 1 = 4, not 5.
    swipe(1, 0);
    tick(2.0);
    ASSERT_EQ(game->floor, 4);
    EXPECT_EQ(game->minesOwned, 4);
    EXPECT_EQ(PlatformCalls::getBombsCount(), 4);
    EXPECT_TRUE(hostWasAsked("jni_hideAdMob"));

    // Here the mine at (2, 1) is picked up before the hole at (3, 1) ends the floor. It counts as
    // found, yet the stored total stays at the 4 left by the win.
    play(6, losingFloor);
    swipe(1, 0);
    tick(2.0);
    EXPECT_EQ(game->minesFoundThisFloor, 1);
    EXPECT_TRUE(game->heroCaught);
    EXPECT_EQ(PlatformCalls::getBombsCount(), 4);
    EXPECT_EQ(game->floor, 6);
    EXPECT_EQ(PlatformCalls::getCurLevel(), 4);
}

// A floor whose file is missing is not played: the floor that stayed loaded
// must not start as if it were the new one (winning it would store a floor
// never played). The card says so and its menu button leads on.
TEST_F(FloorFlow, FloorWhoseFileIsMissingIsNotPlayedAndTheMenuStaysReachable)
{
    auto withoutFile = [this](int n) { std::filesystem::remove(scratch.path() / numberedName("Level_%03d.xml", n)); };
    struct Case {
        const char* name;
        int floor; // the one asked for
        std::function<void()> ask;
    };
    // The cases share one game and run in order, each starting from the card the one before left
    // open. They use different floors, and the file of floor 7 is never written, so winning floor
    // 6 leads straight to the gap.
    const Case cases[] = {
        {"the next floor after a win", 7,
         [&] {
             play(6, shortFloor);
             swipe(1, 0);
             tick(2.0);
             ASSERT_EQ(game->playButton->getOpacity(), 255);
             pressCentre(game->playButton);
         }},
        {"a restart after the game over", 8,
         [&] {
             play(8, losingFloor);
             swipe(1, 0);
             tick(2.0);
             ASSERT_EQ(game->restartButton->getOpacity(), 255);
             withoutFile(8);
             pressCentre(game->restartButton);
         }},
        {"a restart from the pause window", 9,
         [&] {
             play(9, shortFloor);
             tick(0.6);
             game->pausePressed();
             tick(0.4);
             withoutFile(9);
             game->restartPressed();
         }},
    };
    for (const Case& c : cases) {
        // Stores the floor asked for beforehand, so the later check can tell that nothing
        // overwrote it. Had the old floor played on underneath and been won, another number would
        // be stored.
        PlatformCalls::setCurLevel(c.floor);
        engine::logcapture::start();
        c.ask();
        tick(0.5);
        EXPECT_TRUE(engine::logcapture::contains("Error: file not exist.")) << c.name;
        EXPECT_TRUE(engine::logcapture::contains("could not be loaded")) << c.name;
        EXPECT_EQ(game->floor, c.floor) << c.name;
        EXPECT_TRUE(game->playLocked) << c.name;
        EXPECT_EQ(game->nextFloorBackground->getOpacity(), 255) << c.name;
        EXPECT_EQ(game->nextFloorNumberLabel->getString(), std::to_string(c.floor)) << c.name;
        engine::Node* notice = game->nextFloorBackground->getChildByName("floorNotLoaded");
        ASSERT_NE(notice, nullptr) << c.name;
        EXPECT_EQ(notice->getDisplayedOpacity(), 255) << c.name;
        EXPECT_EQ(game->playButton->getOpacity(), 0) << c.name;
        EXPECT_EQ(windowImage(game->pauseWindow)->getOpacity(), 0) << c.name;
        // Nothing plays on under the card, and nothing more is stored.
        tick(3.0);
        EXPECT_EQ(PlatformCalls::getCurLevel(), c.floor) << c.name;
        EXPECT_EQ(game->floor, c.floor) << c.name;
        pressCentre(game->menuButton);
        EXPECT_TRUE(game->inMainMenu) << c.name;
        tick(0.5);
        // The card shown again from the menu offers play, without the notice.
        game->menuPlayPressed();
        tick(0.4);
        // Uses the node found before the trip to the menu: the notice is expected to stay alive
        // and turn transparent, so removing it instead would leave this pointer dangling.
        EXPECT_EQ(notice->getOpacity(), 0) << c.name;
        EXPECT_EQ(game->playButton->getOpacity(), 255) << c.name;
    }
}

TEST_F(FloorFlow, ARestartPlaysTheFloorAsItsFileNowStands)
{
    // Reads the raw table, 16 cells to a row: (5, 5) is entry 5 * 16 + 5 = 85. Empty cells hold
    // the shared placeholder, not null, hence the comparison.
    const auto wallAt = [this](int col, int row) { return game->wallSprites[row * 16 + col] != game->emptyCellSprite; };
    const auto holeAt = [this](int col, int row) { return game->holeSprites[row * 16 + col] != game->emptyCellSprite; };
    const auto loseAndRestart = [this] {
        swipe(1, 0);
        tick(2.0);
        ASSERT_EQ(game->restartButton->getOpacity(), 255);
        pressCentre(game->restartButton);
        tick(0.5);
    };
    play(8, losingFloor);
    loseAndRestart();
    EXPECT_TRUE(holeAt(3, 1)) << "the same file again";
    EXPECT_FALSE(wallAt(5, 5));
    // The floor in play still comes from the old text. The next round is lost on it, and the
    // restart that follows is what reads the added wall, which lies away from the hero's row.
    writeFloor(8, std::string(losingFloor) + R"(<walls><w x="5" y="5"/></walls>)");
    loseAndRestart();
    EXPECT_TRUE(holeAt(3, 1)) << "saved with a wall more";
    EXPECT_TRUE(wallAt(5, 5)) << "saved with a wall more";
}

TEST_F(FloorFlow, RestartKeepsTheLookExceptOnFloorEighteen)
{
    for (int floor : {3, 18}) {
        game->keepTheme = false; // as after leaving the floor before through its exit
        play(floor, losingFloor);
        if (game->tutorialShowing) {
            tick(4.0);
            game->playTutorPressed();
            tick(0.5);
        }
        // Taken once the floor is running and before the loss, so it is the look the restart has
        // to be compared with.
        const int look = game->tilesetNumber;
        swipe(1, 0);
        tick(2.0);
        ASSERT_TRUE(game->heroCaught);
        game->restartPressed();
        // The two sides must agree: on floor 3 the number has to be unchanged, on floor 18 it has
        // to differ.
        EXPECT_EQ(game->tilesetNumber == look, floor != 18) << floor;
        EXPECT_FALSE(game->heroCaught) << floor;
        EXPECT_EQ(game->gameOverBackground->getOpacity(), 0) << floor;
    }
}

TEST_F(FloorFlow, RestartWhileAWindowAnimatesIsIgnored)
{
    play(3, losingFloor);
    swipe(1, 0);
    tick(2.0);
    // Set by hand to stand for a running window animation. A restart that went through would clear
    // heroCaught, so the flag still being set shows that the call did nothing.
    game->inputBlocked = true;
    game->restartPressed();
    EXPECT_TRUE(game->heroCaught);
}

TEST_F(FloorFlow, WinningTheLastFloorThroughAnExitStoresTheFirst)
{
    // The ending sends the hero down the screen by himself.
    play(100, R"(<hero x="5" y="5"/>
<walls><w x="5" y="1"/></walls>
<doors><d x="5" y="1" type="0" direction="3"/></doors>
<exit x="5" y="2"/>)");
    EXPECT_TRUE(game->playLocked);
    // The hero starts at row 5 and the exit is at row 2, so -1 heads for it without a swipe.
    // Reaching it wraps the floor from 100 to 1 instead of 101.
    EXPECT_EQ(game->wantedDirY, -1);
    EXPECT_TRUE(game->zombieGroups.empty());
    tick(2.0);
    EXPECT_EQ(game->floor, 1);
    EXPECT_EQ(PlatformCalls::getCurLevel(), 1);
}

TEST_F(FloorFlow, LastFloorEndingReturnsToTheMenuWithTheFloorKept)
{
    PlatformCalls::setCurLevel(100);
    play(100, R"(<hero x="5" y="18"/><walls><w x="5" y="16"/></walls>)");
    // Together with the next tick this pins the moment of completion between 8.4 and 8.6 seconds
    // after the start. A change to the ending's timing has to move both numbers.
    tick(8.4);
    EXPECT_FALSE(game->gameCompleted);
    tick(0.2);
    EXPECT_TRUE(game->gameCompleted);
    tick(2.0);
    EXPECT_TRUE(game->inMainMenu);
    EXPECT_EQ(game->floor, 100);
    EXPECT_EQ(PlatformCalls::getCurLevel(), 100);
}
