// The game's face as hosts and tools read it: the screen on top along a
// player's way through the game, pressed through the touch dispatch; the
// buttons of each screen; the hero and the floor on a tiny floor.
#include "PlayFixture.h"

#include "app/General.h"
#include "authoring/FloorEditor.h"
#include "widgets/TouchableSprite.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>

namespace {

// Floor 1's lesson: walk right to the exit.
const char* const firstFloor = R"(<hero x="1" y="1"/>
<walls><w x="5" y="1"/></walls>
<doors><d x="5" y="1" type="0" direction="0"/></doors>
<exit x="4" y="1"/>)";

class Face : public PlayFloor {
protected:
    Screen screen() const { return topScreen(game); }

    // Ticks until the screen on top is `wanted`; false when it never was.
    bool reach(Screen wanted, double seconds)
    {
        // Looks before every tick, so a screen already on top costs no game time and one that
        // shows briefly is caught on its first frame. The check after the loop covers the last
        // tick.
        for (double t = 0; t < seconds; t += frameSeconds) {
            if (screen() == wanted) return true;
            tick(frameSeconds);
        }
        return screen() == wanted;
    }

    // The screen's main button, once it takes a tap, pressed as a finger would.
    bool pressMain(double seconds = 5)
    {
        for (double t = 0; t < seconds; t += frameSeconds) {
            const ScreenButtons buttons = topButtons(*game);
            // A main button may exist before it can be used, so the press waits until input is
            // unlocked and the button is also among those the screen currently offers. False means
            // that nothing was pressed in the given time.
            if (buttons.main && !inputLocked(*game) &&
                std::find(buttons.buttons.begin(), buttons.buttons.end(), buttons.main) != buttons.buttons.end()) {
                pressButton(buttons.main);
                return true;
            }
            tick(frameSeconds);
        }
        return false;
    }
};

} // namespace

TEST_F(Face, TellsTheScreenOnTopAlongAPlayersWay)
{
    writeFloor(1, firstFloor);
    // The last step wins floor 1 and goes on to floor 2, so that file has to exist before the walk
    // begins.
    writeFloor(2, R"(<hero x="1" y="1"/>)");
    tick(2);
    EXPECT_EQ(screen(), Screen::Intro) << "floor 1 opens with the story";
    EXPECT_TRUE(isArrival(screen()));
    ASSERT_TRUE(reach(Screen::MainMenu, 20));
    EXPECT_EQ(topButtons(*game).main, menuPlayButton(*game));

    struct Step {
        const char* what;
        std::function<void()> act;
        Screen after;
    };
    // The steps form a chain: each acts on the screen the one before it ended on, so they can't be
    // reordered or run alone. A failed assertion inside a step leaves just that lambda, and the
    // check after it still runs.
    const Step steps[] = {
        {"the menu's PLAY", [&] { ASSERT_TRUE(pressMain()); }, Screen::FloorCard},
        {"the card's PLAY", [&] { ASSERT_TRUE(pressMain()); }, Screen::Tutorial},
        {"the tutorial's PLAY", [&] { ASSERT_TRUE(pressMain()); }, Screen::Playing},
        {"focus lost", [&] { pauseForHost(*game); }, Screen::Pause},
        {"RESUME", [&] { ASSERT_TRUE(pressMain()); }, Screen::Playing},
        {"a swipe to the exit", [&] { swipe(1, 0); }, Screen::FloorCard},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        EXPECT_TRUE(reach(step.after, 5)) << "at " << screenName(screen()) << ", not " << screenName(step.after);
    }
    EXPECT_EQ(FloorState(*game).floor(), 2);
}

TEST_F(Face, TellsTheEditorAndItsTestPlayApart)
{
    writeFloor(3, R"(<hero x="1" y="1"/>)");
    ASSERT_TRUE(reach(Screen::MainMenu, 20));
    FloorEditor* editor = FloorEditor::open(*game, 3);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(screen(), Screen::Editor);
    editor->carryOut(FloorEditor::Command::TestPlay);
    EXPECT_NE(screen(), Screen::Editor);
    // The same command toggles: the first call leaves the editor for the test play, the second
    // comes back. The editor object must outlive the test play for this call.
    editor->carryOut(FloorEditor::Command::TestPlay);
    EXPECT_EQ(screen(), Screen::Editor);
}

TEST_F(Face, TellsTheLastFloorsEnding)
{
    play(100, R"(<hero x="5" y="18"/><walls><w x="5" y="16"/></walls>)");
    EXPECT_TRUE(reach(Screen::Ending, 12));
    // These 15 seconds count from the frame on which the ending was first seen, not from the start
    // of the floor.
    EXPECT_TRUE(reach(Screen::MainMenu, 15)) << "the ending returns to the menu";
}

TEST_F(Face, ReadsTheHeroAndTheFloorAsAToolNeedsThem)
{
    play(3, R"(<hero x="1" y="1"/>
<walls><w x="6" y="6"/></walls>
<doors><d x="4" y="1" type="2" direction="0"/></doors>
<switcher x="6" y="6" type="3" direction="1"/>
<darkness><d x="8" y="8"/></darkness>
<holes><h x="1" y="5"/></holes>
<keys><k x="2" y="1" type="0"/></keys>
<bombs><m x="3" y="3" type="2"/></bombs>
<zombies><z x="10" y="10" type="2" direction="0"/></zombies>
<exit x="12" y="1"/>)");
    ASSERT_TRUE(reach(Screen::Playing, 3));
    const HeroState hero = heroState(*game);
    EXPECT_EQ(hero.col, 1);
    EXPECT_EQ(hero.row, 1);
    EXPECT_TRUE(hero.shown);
    EXPECT_FALSE(hero.caught);

    // Made once and asked again after the pickup and the switch are taken away, so it has to read
    // the running game and not a copy made here.
    const FloorState floor(*game);
    EXPECT_EQ(floor.floor(), 3);
    EXPECT_TRUE(floor.wallAt(cellIndex(6, 6)));
    EXPECT_FALSE(floor.wallAt(cellIndex(5, 5)));
    EXPECT_EQ(floor.doorAt(cellIndex(4, 1)), doorLattice);
    EXPECT_TRUE(floor.latticeClosedAt(cellIndex(4, 1)));
    // The switch is found through the same query as doors, as a door kind of its own, although it
    // shares its cell with a wall.
    EXPECT_EQ(floor.doorAt(cellIndex(6, 6)), doorSwitch);
    EXPECT_EQ(floor.doorAt(cellIndex(5, 5)), -1);
    EXPECT_TRUE(floor.holeAt(cellIndex(1, 5)));
    EXPECT_TRUE(floor.darkAt(cellIndex(8, 8)));
    EXPECT_FALSE(floor.lightsOn());
    EXPECT_TRUE(floor.pickupAt(cellIndex(2, 1)));
    EXPECT_EQ(floor.keyCells(), std::vector<int>{cellIndex(2, 1)});
    EXPECT_EQ(floor.mineCells(), std::vector<int>{cellIndex(3, 3)});
    EXPECT_EQ(floor.exitCol(), 12);
    ASSERT_EQ(floor.zombieCount(), 1);
    // The zombie may have moved while the test waited for the playing screen, so one cell of
    // distance from (10, 10) is allowed, columns and rows added together.
    EXPECT_LE(std::abs(floor.zombie(0).col - 10) + std::abs(floor.zombie(0).row - 10), 1) << "a step at most";
    EXPECT_EQ(floor.zombie(0).kind, zombieHunter);
    EXPECT_GT(floor.zombie(0).frameSeconds, 0.03f);
    // Just before the grid, just past its end and far beyond it. Such cells must answer like empty
    // ones: no wall, and -1 for the door.
    for (int outside : {-1, gridCells, 1 << 20}) {
        EXPECT_FALSE(floor.wallAt(outside));
        EXPECT_EQ(floor.doorAt(outside), -1);
    }
    EXPECT_EQ(floor.zombie(5).col, 0) << "a zombie that is not there reads as a default";

    takeAwayPickup(*game, cellIndex(2, 1));
    EXPECT_FALSE(floor.pickupAt(cellIndex(2, 1)));
    takeAwayPickup(*game, cellIndex(9, 9)); // nothing there: nothing happens
    EXPECT_EQ(floor.switchStandCol(), 6);
    // The switch hangs at (6, 6) with direction 1, and the cell to stand on is one row higher, (6,
    // 7). Once the switch is gone the column reads -1.
    EXPECT_EQ(floor.switchStandRow(), 7);
    takeAwaySwitch(*game);
    EXPECT_EQ(floor.switchStandCol(), -1);
}

TEST_F(Face, GivesTheHerosFacingForHisHeading)
{
    struct Case {
        int dirX, dirY, facing;
    };
    // Standing still, (0, 0), gives the same facing as walking left, (-1, 0), so facing 1 alone
    // doesn't prove that he moves.
    for (const Case& c : {Case{0, -1, 0}, Case{-1, 0, 1}, Case{0, 1, 2}, Case{1, 0, 3}, Case{0, 0, 1}})
        EXPECT_EQ(facingOf(c.dirX, c.dirY), c.facing) << c.dirX << ", " << c.dirY;

    play(3, R"(<hero x="1" y="1"/>)");
    ASSERT_TRUE(reach(Screen::Playing, 3));
    // Nothing else is placed on this floor, so the hero is still walking when his state is read
    // half a second later. Rows grow up the screen, which makes this heading dirY 1.
    swipe(0, 1);
    tick(0.5);
    const HeroState hero = heroState(*game);
    EXPECT_EQ(hero.dirY, 1);
    EXPECT_EQ(hero.facing, 2) << "walking up the screen shows his back";
}
