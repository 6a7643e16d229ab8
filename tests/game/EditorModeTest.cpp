// Floor start: the state a loaded floor is put back into, the play and edit
// views and their toggling, the HUD, the entrance door, the roar timer.
#include "FloorFixture.h"

#include "widgets/TouchableSprite.h"
#include "world/Grid.h"

#include "engine/Label.h"

#include <algorithm>
#include <cstdlib>

namespace {

// In the cell arrays x is the column and y the row, at index y * 16 + x, so the first key, at x 1
// and y 10, is pickupSprites[161]. The tests below rely on these positions, on the 75 seconds, on
// there being four keys and on the zombie's home at 14, 14.
const char* const startFloor = R"(
<hero x="2" y="3"/>
<time seconds="75"/>
<darkness><d x="7" y="7"/></darkness>
<doors><e x="2" y="2" type="1" direction="3"/><l x="9" y="9" type="2" direction="0"/></doors>
<keys><a x="1" y="10" type="0"/><b x="2" y="10" type="0"/><c x="3" y="10" type="0"/><d x="4" y="10" type="0"/></keys>
<bombs><m x="5" y="5" type="2"/></bombs>
<zombies><z x="14" y="14" type="1" direction="0"/></zombies>
)";

// Covers what editorMode() does on a loaded floor. Most tests load XML, call it once for the play
// view, and then read the game's public state.
class EditorMode : public FloorTest {
protected:
    void start(const char* xml)
    {
        // Loading comes first: editorMode() lays out whatever floor is loaded, and the first call
        // after a load shows the play view.
        loadFloor(game->floor, xml);
        game->editorMode();
    }
    // Index of the type 2 door in startFloor, 9 * 16 + 9 = 153.
    int lattice() const { return 9 * 16 + 9; }
    int dark() const { return 7 * 16 + 7; }
};

} // namespace

TEST_F(EditorMode, TogglesBetweenPlayAndEditView)
{
    game->floor = 3; // no tutorial: play starts at once and clears editorActive each time
    loadFloor(3, startFloor);
    struct Step {
        bool latticeIsWall;
        int darkness;
    };
    // After a load: the play view. Without a reload, each later call finds
    // the flag cleared by the play start before it and shows the edit view.
    const Step steps[] = {{true, 255}, {false, 40}, {false, 40}};
    for (std::size_t i = 0; i < 3; ++i) {
        game->editorMode();
        EXPECT_FALSE(game->editorActive) << i;
        // In the play view the closed lattice's own sprite also stands in the wall array; in the
        // edit view the two arrays differ at this cell. Comparing the pointers therefore tells
        // which view was laid out.
        EXPECT_EQ(game->wallSprites[lattice()] == game->doorSprites[lattice()], steps[i].latticeIsWall) << i;
        EXPECT_EQ(game->darkSprites[dark()]->getOpacity(), steps[i].darkness) << i;
        // The view changes only what is drawn: the lattice blocks its cell in both.
        EXPECT_EQ(grid[lattice()], gridBlocked) << i;
    }
    // A reload makes the next call show the play view again, whatever the toggling had reached.
    game->loadLevel(3);
    game->editorMode();
    EXPECT_EQ(game->wallSprites[lattice()], game->doorSprites[lattice()]);
    EXPECT_EQ(game->darkSprites[dark()]->getOpacity(), 255);
}

TEST_F(EditorMode, EditViewStaysWhileATutorialWindowHoldsThePlay)
{
    game->floor = 2; // a tutorial floor: the window keeps editorActive set
    loadFloor(2, startFloor);
    game->editorMode();
    EXPECT_TRUE(game->editorActive);
    // The flag is still set here, so this call lays out the play view again, with darkness at 255.
    // On floor 3 the same second call gives the edit view and 40.
    game->editorMode();
    EXPECT_EQ(game->wallSprites[lattice()], game->doorSprites[lattice()]);
    EXPECT_EQ(game->darkSprites[dark()]->getOpacity(), 255);
}

TEST_F(EditorMode, PutsTheFloorBackAsTheFileDescribes)
{
    game->floor = 3;
    loadFloor(3, startFloor);
    game->editorMode();
    // Play happens: the hero walks off, a key is taken, the lattice opened,
    // a zombie moves, a mine is dropped.
    game->heroCol = 6;
    game->keysCarried = 2;
    game->pickupSprites[10 * 16 + 1]->setVisible(false);
    grid[lattice()] = gridFree;
    game->zombieCols[0] = 3;
    auto* mine = TaggedSprite::createWithFrameName("bomb_midle.png");
    game->addChild(mine);
    game->placedMineSprites.pushBack(mine);
    game->placedMineCols.push_back(1);
    game->placedMineRows.push_back(1);
    game->wantedDirX = 1;

    game->loadLevel(3);
    game->editorMode();
    EXPECT_EQ(game->heroCol, 2);
    EXPECT_EQ(game->heroRow, 3);
    EXPECT_EQ(game->keysCarried, 0);
    EXPECT_TRUE(game->pickupSprites[10 * 16 + 1]->isVisible());
    EXPECT_EQ(grid[lattice()], gridBlocked);
    // Play has started: the zombie's first step leaves from its home cell.
    EXPECT_EQ(game->zombieGroups[0].front()->getPosition(), engine::Vec2(580, 876));
    // The cell arrays already hold the step's destination while the sprite still stands at home.
    // One step in any direction is accepted, so only the distance is checked.
    EXPECT_EQ(std::abs(game->zombieCols[0] - 14) + std::abs(game->zombieRows[0] - 14), 1);
    EXPECT_EQ(game->zombieTargetCols[0], 14);
    EXPECT_TRUE(game->placedMineSprites.empty());
    EXPECT_EQ(mine->getParent(), nullptr);
    EXPECT_EQ(game->wantedDirX, 0);
    // The trail starts afresh with the hero's own cell as its single entry.
    EXPECT_EQ(game->footstepCols, (std::vector<int>{2}));
    EXPECT_EQ(game->footstepRows, (std::vector<int>{3}));
    // Depth follows the row: row 3 plus 5.
    EXPECT_EQ(game->heroSprite->getLocalZOrder(), 3 + 5);
    EXPECT_EQ(game->heroSprite->getPosition(), engine::Vec2(100, 436));
    EXPECT_EQ(game->timeLeft, 75);
    EXPECT_FALSE(game->playLocked); // no tutorial on this floor: play started at once
}

TEST_F(EditorMode, WhatPlayMovedGoesBackWithoutAReload)
{
    game->floor = 3;
    start(startFloor);
    // These pointers are used again after editorMode(), which works because that call puts the
    // same sprites back in place; it does not build new ones.
    TaggedSprite* key = game->pickupSprites[10 * 16 + 1];
    TaggedSprite* mine = game->pickupSprites[5 * 16 + 5];
    TaggedSprite* zombie = game->zombieGroups[0][0];
    const engine::Vec2 home = zombie->getPosition();
    key->setVisible(false);
    mine->setVisible(false);
    zombie->setPosition(home + engine::Vec2(-80, 40));
    zombie->setVisible(false);
    zombie->zombieSeenHero = 1;
    game->zombieCols[0] = 12;
    game->zombieTargetRows[0] = 2;
    game->heroSprite->setScale(0.3f);
    game->heroSprite->setOpacity(0);

    // A second call without a reload, so the edit view is shown, yet everything play touched is
    // still reset and play starts again.
    game->editorMode();
    EXPECT_TRUE(key->isVisible());
    EXPECT_TRUE(mine->isVisible());
    EXPECT_EQ(zombie->getPosition(), home);
    EXPECT_TRUE(zombie->isVisible());
    EXPECT_EQ(zombie->zombieSeenHero, 0);
    EXPECT_EQ(std::abs(game->zombieCols[0] - 14) + std::abs(game->zombieRows[0] - 14), 1)
        << "play start sends it on its first step from home";
    // The stale target row 2 is replaced by the home row, as a leftover target would send the
    // zombie after something from the earlier play.
    EXPECT_EQ(game->zombieTargetRows[0], 14);
    EXPECT_FLOAT_EQ(game->heroSprite->getScale(), 1.0f);
    EXPECT_EQ(game->heroSprite->getOpacity(), 255);
}

TEST_F(EditorMode, CountdownAndExitShowInTheHud)
{
    game->floor = 3;
    start(startFloor);
    // 75 seconds are split as 1 * 60 + 15, and each part is padded to two digits.
    EXPECT_EQ(game->timerMinutesLabel->getString(), "01");
    EXPECT_EQ(game->timerSecondsLabel->getString(), "15");
    EXPECT_EQ(game->bigCountdownLabel->getString(), "01:15");
    EXPECT_TRUE(game->timerMinutesLabel->isVisible());
    EXPECT_TRUE(game->timerField->isVisible());
    EXPECT_TRUE(game->exitLabel->isVisible());
    EXPECT_FLOAT_EQ(game->exitLabel->getPositionX(), game->hudBar->getPositionX() - 59);
    EXPECT_FALSE(game->passIcon->isVisible());

    start(R"(<hero x="1" y="1"/>)");
    EXPECT_FALSE(game->timerMinutesLabel->isVisible());
    EXPECT_FALSE(game->timerField->isVisible());
    EXPECT_FALSE(game->exitLabel->isVisible());
    // The label's offset from the bar depends on the floor: 59 with startFloor, 50 with this bare
    // one, even while it is hidden.
    EXPECT_FLOAT_EQ(game->exitLabel->getPositionX(), game->hudBar->getPositionX() - 50);

    // A pass card is described twice, as the passcard element and as a type 1 key on the same
    // cell, here index 4 * 16 + 4 = 68. No time is given, yet the exit label shows.
    start(R"(<hero x="1" y="1"/><passcard x="4" y="4"/><keys><p x="4" y="4" type="1"/></keys>)");
    EXPECT_TRUE(game->exitLabel->isVisible());
    EXPECT_TRUE(game->passIcon->isVisible());
    EXPECT_EQ(game->passIcon->getFrameName(), "pass_out.png");
    // True while the card still lies on its cell, so the flag speaks of the floor and not of what
    // the hero holds.
    EXPECT_TRUE(game->hasPassCard);
    EXPECT_TRUE(game->pickupSprites[4 * 16 + 4]->isVisible());
}

TEST_F(EditorMode, FourKeysShowThreeSlots)
{
    game->floor = 3;
    start(startFloor);
    // The HUD has three key slots, so the fourth key on this floor gets none. With fewer keys only
    // the first slots show, as the one-key floor below checks.
    for (engine::Sprite* slot : {game->keyIcon1, game->keyIcon2, game->keyIcon3}) {
        EXPECT_TRUE(slot->isVisible());
        EXPECT_EQ(slot->getFrameName(), "key_out.png");
    }
    start(R"(<keys><a x="1" y="10" type="0"/></keys>)");
    EXPECT_TRUE(game->keyIcon1->isVisible());
    EXPECT_FALSE(game->keyIcon2->isVisible());
    EXPECT_FALSE(game->keyIcon3->isVisible());
}

TEST_F(EditorMode, MinesInHandShowOnTheButton)
{
    game->floor = 3;
    // Set before start() because the button and its count are drawn while the floor is being
    // started; loading a floor leaves the number owned alone.
    game->minesOwned = 0;
    start(startFloor);
    EXPECT_FALSE(game->mineCountLabel->isVisible());
    EXPECT_EQ(game->mineButton->getFrameName(), "tnt_out.png");
    game->minesOwned = 2;
    start(startFloor);
    EXPECT_TRUE(game->mineCountLabel->isVisible());
    EXPECT_EQ(game->mineCountLabel->getString(), "2");
    EXPECT_EQ(game->mineButton->getFrameName(), "tnt_on.png");
}

TEST_F(EditorMode, EntranceDoorClosesOneSecondIntoPlay)
{
    // The door animation runs through these four frames, so they are registered before the floor
    // that uses them is loaded.
    registerFrames({"tiles_enter_front_00.png", "tiles_enter_front_01.png", "tiles_enter_front_02.png",
                    "tiles_enter_front_03.png"});
    game->floor = 3;
    start(startFloor);
    TaggedSprite* entrance = game->doorSprites[2 * 16 + 2];
    // Frame 03 is the open door; closing runs down to 00.
    EXPECT_EQ(entrance->getFrameName(), "tiles_enter_front_03.png");
    audio->clear();
    // Play has run for 0.99 seconds here and 1.01 after the next tick, which brackets the
    // one-second mark. Steps of 0.01 keep the moment exact enough for that.
    tick(0.99, 0.01);
    auto played = audio->playedEffects();
    EXPECT_EQ(std::count(played.begin(), played.end(), "door_close.mp3"), 0);
    tick(0.02, 0.01);
    played = audio->playedEffects();
    EXPECT_EQ(std::count(played.begin(), played.end(), "door_close.mp3"), 1);
    tick(0.2, 0.01);
    EXPECT_EQ(entrance->getFrameName(), "tiles_enter_front_00.png");
    // The light in front of the door faded away and is gone.
    for (engine::Node* child : game->getChildren()) {
        // The game's children include nodes that are not sprites; the cast gives null for those
        // and they are passed over.
        if (auto* sprite = dynamic_cast<engine::Sprite*>(child)) {
            EXPECT_NE(sprite->getFrameName(), "tiles_dorlight.png");
        }
    }
}

TEST_F(EditorMode, RoarTimerRunsOnlyWithZombies)
{
    game->floor = 3;
    start(R"(<hero x="1" y="1"/>)");
    // The roar timer runs as an action on the HUD bar, so counting the bar's actions shows whether
    // it is there. The count of exactly 1 below would also expose a timer started twice.
    EXPECT_EQ(game->hudBar->getNumberOfRunningActions(), 0u);
    start(startFloor);
    EXPECT_EQ(game->hudBar->getNumberOfRunningActions(), 1u);
    audio->clear();
    tick(10.5, 0.05);
    const auto played = audio->playedEffects();
    // Any file whose name begins with z_roar counts, as the test does not depend on which roar is
    // played.
    EXPECT_EQ(std::count_if(played.begin(), played.end(),
                            [](const std::string& f) { return f.rfind("z_roar", 0) == 0; }),
              1);
}

TEST_F(EditorMode, AsksForMusicBelowTheLastFloor)
{
    struct Case {
        int floor;
        bool music;
    };
    for (const Case c : {Case{3, true}, Case{100, false}}) {
        game->floor = c.floor;
        // Emptied for each case, or the request made on floor 3 would also be found for floor 100.
        desktophost::clearCalls();
        start(R"(<hero x="1" y="1"/>)");
        const auto& calls = desktophost::calls();
        const bool asked = std::any_of(calls.begin(), calls.end(),
                                       [](const desktophost::Call& call) { return call.name == "jni_playBackgroundMusic"; });
        EXPECT_EQ(asked, c.music) << c.floor;
    }
}

TEST_F(EditorMode, TutorialFloorWaitsForItsPlayButton)
{
    game->floor = 2;
    start(R"(<hero x="1" y="1"/>)");
    EXPECT_TRUE(game->tutorialShowing);
    EXPECT_TRUE(game->editorActive);
    EXPECT_TRUE(game->inputBlocked);
    EXPECT_EQ(game->tutorialTextLabel->getString().rfind("Zombie is here!", 0), 0u);
    // Input stays blocked while the window comes in; after 3.5 seconds it is released and the play
    // button is fully opaque.
    tick(3.5, 0.05);
    EXPECT_FALSE(game->inputBlocked);
    EXPECT_EQ(game->tutorialPlayButton->getOpacity(), 255);

    game->keepTheme = true; // a restart skips the window
    start(R"(<hero x="1" y="1"/>)");
    EXPECT_FALSE(game->tutorialShowing);
    EXPECT_FALSE(game->editorActive);
    EXPECT_FALSE(game->playLocked);
}

TEST_F(EditorMode, GuardMarkersShowInTheEditViewOnly)
{
    game->floor = 3;
    loadFloor(3, "<zombies><g x='4' y='4' type='0' direction='0'><pathes><p x='4' y='4'/><p x='4' y='9'/></pathes>"
                 "</g></zombies>");
    ASSERT_EQ(game->zombieGroups.size(), 1u);
    // One sprite for the guard itself at index 0, then one marker for each of the two path
    // stations.
    ASSERT_EQ(game->zombieGroups[0].size(), 3u);
    // Play view, edit view, play view again after a reload.
    const bool shown[] = {false, true};
    for (bool edit : shown) {
        game->editorMode();
        for (std::size_t i = 1; i < 3; ++i) EXPECT_EQ(game->zombieGroups[0][i]->isShown(), edit) << i;
        EXPECT_TRUE(game->zombieGroups[0][0]->isShown());
    }
    game->loadLevel(3);
    game->editorMode();
    EXPECT_FALSE(game->zombieGroups[0][1]->isShown());
}
