// Z-mines on a small open floor: which mines a drop spends and what the HUD
// shows, the drops that spend nothing, a placed mine's ticking and blinking,
// freezing, taking mines off the floor, the mine button's gates and the
// z-mine tutorial that a drop closes.
#include "PlayFixture.h"

#include "app/General.h"
#include "widgets/TouchableSprite.h"

#include "engine/Actions.h"
#include "engine/Label.h"

#include <string>
#include <vector>

namespace {

// Sets the mine counters and state flags of the game directly, acts through dropMine, tntPressed,
// clearBombs or removeBomb, and reads back what changed. Each test loads a floor with play, and
// effects that take time, such as the ticking and the fades, are reached with tick. Placed mines
// live in three lists, placedMineSprites, placedMineCols and placedMineRows, where one index means
// one mine. Sounds are counted from the recorded audio calls, so a test clears that record
// wherever it wants to count from zero.
const char* const openFloor = R"(<hero x="1" y="1"/>)";

class ZMines : public PlayFloor {
protected:
    // dropMine takes no cell: the mine lands where the hero stands, so he is moved first. A cell
    // off the grid is allowed here and makes the drop do nothing.
    void dropAt(Cell cell)
    {
        putHero(cell);
        game->dropMine();
    }
    // Counts the timer sounds recorded since the last audio->clear(). The pitch check does not
    // stop the count, so a wrong pitch fails the test and the total still comes back.
    long ticksHeard() const
    {
        long ticks = 0;
        for (const auto& call : audio->calls())
            if (call.kind == engine::headless::AudioCall::Kind::PlayEffect && call.file == "bomb_timer.mp3") {
                EXPECT_EQ(call.pitch, 1.0f);
                ++ticks;
            }
        return ticks;
    }
};

} // namespace

TEST_F(ZMines, FoundMinesAreSpentFirstAndTheHudFollows)
{
    struct After {
        int found, owned;
        const char* label;
        bool labelShown;
        const char* button;
    };
    struct Case {
        const char* name;
        int found, owned;
        std::vector<After> drops;
    };
    // Each case makes one drop more than there are mines. The label is the sum of both counters:
    // two found and one owned make 3, and the first drop takes a found one, leaving 1 + 1 = "2".
    // The owned mine goes only on the third drop, when none found is left.
    const Case cases[] = {
        {"one owned mine", 0, 1, {{0, 0, "0", false, "tnt_out.png"}, {0, 0, "0", false, "tnt_out.png"}}},
        {"two found, one owned",
         2,
         1,
         {{1, 1, "2", true, "tnt_on.png"},
          {0, 1, "1", true, "tnt_on.png"},
          {0, 0, "0", false, "tnt_out.png"},
          {0, 0, "0", false, "tnt_out.png"}}},
    };
    for (const Case& c : cases) {
        play(openFloor);
        game->minesFoundThisFloor = c.found;
        game->minesOwned = c.owned;
        // The counters were written straight into the fields, so the HUD is brought into line
        // before the first drop.
        game->refreshMineDisplay();
        for (std::size_t d = 0; d < c.drops.size(); ++d) {
            // Every drop gets a fresh cell, (1, 1), (2, 1) and so on. On a cell already mined the
            // drop would be refused for that reason, and the empty counters would go untested.
            dropAt({static_cast<int>(d) + 1, 1});
            const After& after = c.drops[d];
            EXPECT_EQ(game->minesFoundThisFloor, after.found) << c.name << " drop " << d;
            EXPECT_EQ(game->minesOwned, after.owned) << c.name << " drop " << d;
            EXPECT_EQ(game->mineCountLabel->getString(), after.label) << c.name << " drop " << d;
            EXPECT_EQ(game->mineCountLabel->isVisible(), after.labelShown) << c.name << " drop " << d;
            EXPECT_EQ(game->mineButton->getFrameName(), after.button) << c.name << " drop " << d;
        }
        // The drop after the last mine put nothing on the floor.
        const auto mines = static_cast<std::size_t>(c.found + c.owned);
        EXPECT_EQ(game->placedMineSprites.size(), mines) << c.name;
        EXPECT_EQ(game->placedMineCols.size(), mines) << c.name;
        EXPECT_EQ(played("drop_bomb.mp3"), static_cast<long>(mines)) << c.name;
        // The next case must count its own drop sounds from zero.
        audio->clear();
    }
}

TEST_F(ZMines, DropsThatSpendNothing)
{
    struct Case {
        const char* name;
        Cell second; // where the hero stands for the second drop
    };
    // The first drop at (4, 4) succeeds in both cases and takes one of the three mines. A count
    // still at 2 after the second drop therefore means that nothing was spent.
    for (const Case& c : {Case{"a mine already lies there", {4, 4}}, Case{"the hero is off the grid", {-1, -1}}}) {
        play(openFloor);
        game->minesOwned = 3;
        dropAt({4, 4});
        // Forgets the sound of the first drop, so that any drop sound found below would belong to
        // the refused one.
        audio->clear();
        dropAt(c.second);
        EXPECT_EQ(game->minesOwned, 2) << c.name;
        EXPECT_EQ(game->placedMineSprites.size(), 1u) << c.name;
        EXPECT_EQ(game->placedMineRows, (std::vector<int>{4})) << c.name;
        EXPECT_EQ(played("drop_bomb.mp3"), 0) << c.name;
    }
}

TEST_F(ZMines, PlacedMineTicksAndBlinksOnTheHerosCell)
{
    play(openFloor);
    game->minesOwned = 1;
    audio->clear();
    dropAt({3, 7});
    TaggedSprite* mine = game->placedMineSprites[0];
    // Cells are 40 units apart: column 3 and row 7 give (20 + 120, 316 + 280) = (140, 596).
    EXPECT_EQ(mine->getPosition(), engine::Vec2(20 + 40 * 3, 316 + 40 * 7));
    EXPECT_EQ(mine->getLocalZOrder(), 5);
    EXPECT_EQ(mine->mineExploding, 0);
    auto* blink = dynamic_cast<engine::Sprite*>(mine->getChildByTag(9120));
    ASSERT_NE(blink, nullptr);
    EXPECT_EQ(blink->getBlendMode(), engine::BlendMode::Additive);
    EXPECT_EQ(blink->getLocalZOrder(), 6);
    EXPECT_EQ(blink->getPosition(),
              engine::Vec2(mine->getContentSize().width / 2 - 5, mine->getContentSize().height / 2 + 18));
    EXPECT_FALSE(blink->isVisible());

    // The samples fall at 0.35, 0.65 and 1.25 seconds after the drop. The light is on at the first
    // and off at the second, by which time one tick has sounded; the second tick follows within
    // the next 0.6 seconds. Fine clock steps keep the order of these short actions exact.
    tick(0.35, 0.01);
    EXPECT_TRUE(blink->isVisible());
    EXPECT_EQ(ticksHeard(), 0);
    tick(0.3, 0.01);
    EXPECT_FALSE(blink->isVisible());
    EXPECT_EQ(ticksHeard(), 1);
    tick(0.6, 0.01);
    EXPECT_EQ(ticksHeard(), 2);
}

TEST_F(ZMines, ClearedMinesFallSilentButStillGoOff)
{
    // The hunter starts three cells left of the hero and stays there until zombieStep starts its
    // chain, so the silent two seconds pass without an explosion.
    play(R"(<hero x="5" y="5"/><zombies><z x="2" y="5" type="2" direction="0"/></zombies>)");
    game->minesOwned = 1;
    game->dropMine();
    TaggedSprite* mine = game->placedMineSprites[0];
    auto* blink = mine->getChildByTag(9120);
    tick(0.35, 0.01);
    game->clearBombs();
    // clearBombs freezes the light in whatever state it has at that moment, on or off. The test
    // notes that state and expects it unchanged after two seconds.
    const bool shown = blink->isVisible();
    audio->clear();
    tick(2.0, 0.01);
    EXPECT_EQ(ticksHeard(), 0);
    EXPECT_EQ(blink->isVisible(), shown);
    EXPECT_EQ(mine->getParent(), game);

    // Clearing only silences the mine; it stays on the floor and armed. The hunter walks from
    // column 2 to the mine in column 5 and dies there.
    game->zombieStep(zombie(0));
    tick(1.5, 0.01);
    EXPECT_TRUE(game->zombieGroups.empty());
    EXPECT_EQ(played("explosion.mp3"), 1);
}

TEST_F(ZMines, RemoveBombTakesOnlyAPlacedMine)
{
    play(openFloor);
    game->minesOwned = 3;
    for (int col : {2, 5, 9}) dropAt({col, 3});
    // The copied list keeps its own hold on the sprites, so mines[1] can still be asked for its
    // parent after the game has let go of it.
    const engine::CountedList<TaggedSprite> mines = game->placedMineSprites; // held to see them go

    engine::Sprite* stranger = engine::Sprite::create();
    game->addChild(stranger);
    // A sprite that hangs on the floor but was never placed as a mine, and a null pointer, must
    // both leave the lists and the stranger itself alone.
    for (engine::Sprite* notPlaced : {stranger, static_cast<engine::Sprite*>(nullptr)}) {
        game->removeBomb(notPlaced);
        EXPECT_EQ(game->placedMineSprites.size(), 3u);
        EXPECT_EQ(game->placedMineCols, (std::vector<int>{2, 5, 9}));
    }
    EXPECT_EQ(stranger->getParent(), game);

    game->removeBomb(mines[1]);
    // The three lists must lose the same index together. Removing index 1 turns columns 2, 5, 9
    // into 2, 9, and the sprite from index 2 moves down to index 1.
    EXPECT_EQ(game->placedMineCols, (std::vector<int>{2, 9}));
    EXPECT_EQ(game->placedMineRows, (std::vector<int>{3, 3}));
    EXPECT_EQ(game->placedMineSprites[1], mines[2]);
    EXPECT_EQ(mines[1]->getParent(), nullptr);
    // Once gone, a second removal changes nothing.
    game->removeBomb(mines[1]);
    EXPECT_EQ(game->placedMineSprites.size(), 2u);
}

TEST_F(ZMines, MineButtonWithoutMinesHaltsTheFloorForTheExtras)
{
    // An ignored press leaves windowOpen and inputBlocked as they were and makes no tap sound. A
    // halted floor has windowOpen set. A request for the extras releases inputBlocked without
    // setting windowOpen.
    enum class Outcome { ignored, halted, extrasAsked };
    struct Case {
        const char* name;
        // A pointer to a member lets each row name the one flag of the game that it raises.
        bool LevelEditor::*flag; // null: the floor runs
        bool mineTutorial;
        Outcome outcome;
    };
    const Case cases[] = {
        {"the floor runs", nullptr, false, Outcome::halted},
        {"mines locked", &LevelEditor::minesLocked, false, Outcome::ignored},
        {"a window is open", &LevelEditor::windowOpen, false, Outcome::ignored},
        {"the hero in the dark", &LevelEditor::heroInDark, false, Outcome::ignored},
        {"play locked", &LevelEditor::playLocked, false, Outcome::ignored},
        {"the hero caught", &LevelEditor::heroCaught, false, Outcome::ignored},
        {"a tutorial window", &LevelEditor::tutorialShowing, false, Outcome::ignored},
        // The pause window and the extras stay shut over a tutorial window.
        {"the z-mine window", &LevelEditor::tutorialShowing, true, Outcome::extrasAsked},
        // A plain drop attempt, which finds nothing to drop.
        {"the floor frozen", &LevelEditor::editorActive, false, Outcome::ignored},
    };
    for (const Case& c : cases) {
        play(openFloor);
        game->minesOwned = 0;
        // Raised beforehand so that both answers can be told apart: the extras request clears it,
        // and an ignored press leaves it set.
        game->inputBlocked = true;
        if (c.flag) game->*c.flag = true;
        game->mineTutorialShowing = c.mineTutorial;
        // The case with a window already open starts with this flag true, so an ignored press is
        // compared with the earlier value and not with false.
        const bool wasOpen = game->windowOpen;
        audio->clear();
        game->tntPressed();
        switch (c.outcome) {
        case Outcome::ignored:
            EXPECT_EQ(game->windowOpen, wasOpen) << c.name;
            EXPECT_TRUE(game->inputBlocked) << c.name;
            EXPECT_EQ(played("tap.mp3"), 0) << c.name;
            break;
        case Outcome::halted:
            EXPECT_TRUE(game->windowOpen) << c.name;
            EXPECT_GT(played("tap.mp3"), 0) << c.name;
            break;
        case Outcome::extrasAsked:
            EXPECT_FALSE(game->windowOpen) << c.name;
            EXPECT_FALSE(game->inputBlocked) << c.name;
            break;
        }
        EXPECT_TRUE(game->placedMineSprites.empty()) << c.name;
        game->windowOpen = game->mineTutorialShowing = game->tutorialShowing = game->heroInDark = false;
        game->minesLocked = game->heroCaught = false;
    }
}

TEST_F(ZMines, MineButtonWithMinesDropsOneWhereATapWould)
{
    struct Case {
        const char* name;
        bool frozen, tutorial, mineTutorial;
        std::size_t dropped;
    };
    // A frozen floor refuses the drop, except under the z-mine window, where the drop is what the
    // tutorial waits for. That row raises all three flags, because the window also counts as a
    // tutorial and freezes the floor.
    const Case cases[] = {
        {"the floor runs", false, false, false, 1},
        {"the floor frozen", true, false, false, 0},
        {"the z-mine window", true, true, true, 1},
    };
    for (const Case& c : cases) {
        play(openFloor);
        game->minesOwned = 2;
        game->editorActive = c.frozen;
        game->tutorialShowing = c.tutorial;
        game->mineTutorialShowing = c.mineTutorial;
        putHero({6, 6});
        game->tntPressed();
        EXPECT_EQ(game->placedMineSprites.size(), c.dropped) << c.name;
        EXPECT_EQ(game->minesOwned, 2 - static_cast<int>(c.dropped)) << c.name;
        EXPECT_FALSE(game->windowOpen) << c.name;
        game->tutorialShowing = game->mineTutorialShowing = false;
    }
}

// The button itself, pressed as a player presses it, on a floor started
// from its card: past the first half second the press drops a mine, or with
// none left halts the floor for the extras' notice.
TEST_F(ZMines, MineButtonAnswersAPressThroughTheTouchDispatch)
{
    struct Case {
        const char* name;
        int owned;
        // A swipe ended while the mines were still locked: its finger's
        // flags must not hold the button's press back.
        bool swipeWhileLocked;
        std::size_t dropped;
        bool halted;
    };
    const Case cases[] = {
        {"one mine owned", 1, false, 1, false},
        {"one mine owned, after a swipe in the first half second", 1, true, 1, false},
        {"no mine left", 0, false, 0, true},
    };
    for (const Case& c : cases) {
        // Set ahead of play, so that the floor starts with this count in place.
        game->minesOwned = c.owned;
        play(20, openFloor);
        // The swipe comes 0.1 seconds into play, while the mines are still locked. The further 0.5
        // seconds bring the clock to 0.6, past the lock, before the button is pressed.
        tick(0.1);
        if (c.swipeWhileLocked) swipe(0, 1);
        tick(0.5);
        ASSERT_FALSE(game->playLocked) << c.name;
        ASSERT_TRUE(game->mineButton->isVisible()) << c.name;
        const engine::Size size = game->mineButton->getContentSize();
        const engine::Vec2 centre = game->mineButton->convertToWorldSpace({size.width / 2, size.height / 2});
        // Touches are given in view coordinates, where y grows downward, while nodes measure y
        // upward. The button's centre is therefore flipped over the window height.
        const engine::Vec2 view(centre.x, General::windowSize.height - centre.y);
        engine::Stage::instance().touches().touchBegan(1, view);
        engine::Stage::instance().touches().touchEnded(1, view);
        tick(0.4);
        EXPECT_EQ(game->placedMineSprites.size(), c.dropped) << c.name;
        EXPECT_EQ(game->windowOpen, c.halted) << c.name;
        if (c.halted) {
            ASSERT_NE(game->availableAfterWindow, nullptr) << c.name;
            EXPECT_GT(game->availableAfterWindow->getOpacity(), 0) << c.name;
        }
    }
}

TEST_F(ZMines, DropDuringTheMineTutorialClosesItsWindow)
{
    play(openFloor);
    game->tutorialShowing = game->mineTutorialShowing = game->editorActive = true;
    engine::Node* mask = game->tutorialMask();
    ASSERT_NE(mask, nullptr);
    mask->setOpacity(255);
    game->tutorialTextLabel->setOpacity(255);
    // A ten-second action outlasts the test, so finding none running afterwards means that the
    // drop itself stopped it.
    game->spotlightHole->runAction(engine::act::delay(10));
    game->minesFoundThisFloor = 1;
    game->dropMine();
    // Input stays blocked from the drop until the window has faded; the last check of the test
    // sees it released.
    EXPECT_TRUE(game->inputBlocked);
    EXPECT_EQ(game->spotlightHole->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(game->spotlightHole->getPosition(),
              engine::Vec2(General::centerPoint.x + 250, General::centerPoint.y + 430));
    tick(0.35, 0.01);
    EXPECT_EQ(mask->getOpacity(), 0);
    EXPECT_EQ(game->tutorialTextLabel->getOpacity(), 0);
    EXPECT_EQ(game->placedMineSprites.size(), 1u);
    // Play goes on once the window has faded.
    EXPECT_FALSE(game->editorActive);
    EXPECT_FALSE(game->mineTutorialShowing);
    EXPECT_FALSE(game->inputBlocked);
}
