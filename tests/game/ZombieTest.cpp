// Zombies on small open floors, played on the virtual clock: the tracker's
// trail and its trim, the guard's patrol and chase, the hunter, what
// freezes or ends a chain, mines going off under zombies, respawns and
// run-time creation.
#include "PlayFixture.h"

#include "widgets/TouchableSprite.h"

#include "engine/Actions.h"
#include "engine/Log.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <tuple>
#include <vector>

namespace {

// Builds small floors as XML text, starts a zombie's chain with zombieStep, and compares its cell,
// its flags and the sounds after each decision. zombieStep decides at once and records the new
// cell before the sprite has walked there; the later decisions of the chain come as the clock
// runs, which nextCell waits for. The game keeps zombies in lists that share one index, such as
// zombieGroups, zombieCols and zombieSpeeds. When a zombie dies its entries leave every list, so
// zombie(0) may then be a different one.
std::string floorWith(const std::string& hero, const std::string& zombies, const std::string& extra = "")
{
    return "<hero " + hero + "/>\n<zombies>" + zombies + "</zombies>\n" + extra;
}

// Kind 0 is the guard, 1 the tracker and 2 the hunter. The path is nested inside the zombie's
// element, so its markers belong to that zombie alone.
std::string zombieAt(int col, int row, int kind, const std::string& path = "")
{
    return "<z x=\"" + std::to_string(col) + "\" y=\"" + std::to_string(row) + "\" type=\"" + std::to_string(kind) +
           "\" direction=\"0\">" + path + "</z>";
}

// An L-shaped route: four cells right along row 5, then four up column 6. Its first marker is the
// cell where the guard of the patrol tests starts.
const char* const patrolPath = R"(<pathes><p x="2" y="5"/><p x="6" y="5"/><p x="6" y="9"/></pathes>)";

class Zombies : public PlayFloor {};

} // namespace

TEST_F(Zombies, TrackerWalksTheTrailInOrderThenWanders)
{
    // The hero waits in the far corner, out of noticing range along the whole route, so only the
    // footprints steer the tracker.
    play(floorWith(R"(x="15" y="19")", zombieAt(0, 0, 1)));
    // The two lists pair up by index into the footprints (3, 0), (3, 5) and (8, 5).
    game->footstepCols = {3, 3, 8};
    game->footstepRows = {0, 5, 5};
    game->zombieStep(zombie(0));
    // The first cell comes from zombieStep and twelve more from the chain: 3 steps right, 5 up and
    // 5 right make the 13 expected cells.
    std::vector<Cell> route{cellOf(0)};
    for (int s = 0; s < 12; ++s) route.push_back(nextCell(0));
    const std::vector<Cell> expected = {{1, 0}, {2, 0}, {3, 0}, {3, 1}, {3, 2}, {3, 3}, {3, 4},
                                        {3, 5}, {4, 5}, {5, 5}, {6, 5}, {7, 5}, {8, 5}};
    EXPECT_EQ(route, expected);

    // On the newest footprint: nothing left to follow.
    const Cell wandered = nextCell(0);
    // The direction of wandering is not fixed, so the test only asks for a neighbouring cell.
    EXPECT_EQ(std::abs(wandered.first - 8) + std::abs(wandered.second - 5), 1);
    // The index now equals the length of the trail, one past the last footprint. A footprint
    // appended next gets index 3 and becomes the tracker's target.
    EXPECT_EQ(zombie(0)->zombieTrailIndex, 3);

    // A new footprint: the tracker heads for it.
    game->footstepCols.push_back(8);
    game->footstepRows.push_back(12);
    // The wandering step leaves the tracker at most 8 steps from (8, 12), so the limit of 12
    // leaves room and still ends the loop if it never arrives.
    for (int s = 0; s < 12 && cellOf(0) != Cell{8, 12}; ++s) nextCell(0);
    EXPECT_EQ(cellOf(0), (Cell{8, 12}));
    EXPECT_EQ(played("zombie_sees_you.mp3"), 0);
}

TEST_F(Zombies, ReachingTheEleventhFootprintTrimsWhatAllTrackersPassed)
{
    struct Case {
        const char* name;
        int second, third;          // trail indices of the two other trackers
        std::vector<int> expected;  // the three trackers' indices afterwards
        int dropped;
    };
    // The first tracker moves from index 10 to 11. In the first case the indices are 11, 14 and
    // 25; the lowest, 11, is cut from the front of the trail and subtracted from each, giving 0, 3
    // and 14. In the second case the index -1 stands for a tracker that still needs the whole
    // trail, so nothing is cut.
    const Case cases[] = {
        {"the slowest tracker sets the trim", 14, 25, {0, 3, 14}, 11},
        {"a tracker lost before the trail began holds it", 14, -1, {11, 14, -1}, 0},
    };
    for (const Case& c : cases) {
        // Footprint i stands at (i mod 16, 10 + i / 16); the first tracker is
        // on footprint 10, the hunter's index plays no part.
        play(floorWith(R"(x="15" y="19")", zombieAt(10, 10, 1) + zombieAt(0, 0, 1) + zombieAt(15, 0, 1) +
                                                zombieAt(0, 19, 2)));
        std::vector<int> cols, rows;
        for (int i = 0; i < 30; ++i) {
            cols.push_back(i % 16);
            rows.push_back(10 + i / 16);
        }
        game->footstepCols = cols;
        game->footstepRows = rows;
        zombie(0)->zombieTrailIndex = 10;
        zombie(1)->zombieTrailIndex = c.second;
        zombie(2)->zombieTrailIndex = c.third;

        game->zombieStep(zombie(0));
        EXPECT_EQ((std::vector<int>{zombie(0)->zombieTrailIndex, zombie(1)->zombieTrailIndex,
                                    zombie(2)->zombieTrailIndex}),
                  c.expected)
            << c.name;
        // The trail must lose its oldest footprints only: what remains is the tail of the original
        // lists, 19 of 30 entries after a trim of 11.
        EXPECT_EQ(game->footstepCols, std::vector<int>(cols.begin() + c.dropped, cols.end())) << c.name;
        EXPECT_EQ(game->footstepRows, std::vector<int>(rows.begin() + c.dropped, rows.end())) << c.name;
        // On to footprint 11 either way.
        EXPECT_EQ(cellOf(0), (Cell{11, 10})) << c.name;
    }
}

TEST_F(Zombies, TrackerChasesLosesTheHeroAndNoticesHimAgain)
{
    play(floorWith(R"(x="4" y="5")", zombieAt(0, 5, 1)));
    game->footstepCols = {0, 5, 10};
    game->footstepRows = {0, 5, 5};
    struct Decision {
        Cell hero;
        Cell zombie;
        long sounds;
        int seen;
    };
    // Distances count from the zombie's cell before the move: in the third row it stands at (2, 5)
    // and the hero at (9, 5), which is 7 steps. The sounds are a running total, so the number
    // grows only when the hero is noticed afresh.
    const Decision decisions[] = {
        {{4, 5}, {1, 5}, 1, 1}, // 4 steps: noticed
        {{6, 5}, {2, 5}, 1, 1}, // 5 steps, already seen: still chased
        {{9, 5}, {3, 5}, 1, 0},     // 7 steps: lost; off to the newest footprint (10, 5)
        {{8, 5}, {4, 5}, 1, 0}, // 5 steps, not seen: the trail goes on
        {{8, 5}, {5, 5}, 2, 1}, // 4 steps: noticed again
    };
    for (std::size_t d = 0; d < std::size(decisions); ++d) {
        putHero(decisions[d].hero);
        // The first decision has to start the chain; the later ones come from the running chain,
        // which sees the hero where putHero has just placed him.
        if (d == 0)
            game->zombieStep(zombie(0));
        else
            nextCell(0);
        EXPECT_EQ(cellOf(0), decisions[d].zombie) << d;
        EXPECT_EQ(played("zombie_sees_you.mp3"), decisions[d].sounds) << d;
        EXPECT_EQ(zombie(0)->zombieSeenHero, decisions[d].seen) << d;
    }
    // On losing the hero the tracker skipped the older footprints and took the newest, index 2 at
    // (10, 5). It has not reached it, so the index has not moved on.
    EXPECT_EQ(zombie(0)->zombieTrailIndex, 2);
}

TEST_F(Zombies, GuardPatrolsItsMarkersBackAndForth)
{
    play(floorWith(R"(x="15" y="19")", zombieAt(2, 5, 0, patrolPath)));
    game->zombieStep(zombie(0));
    std::vector<Cell> route{cellOf(0)};
    for (int s = 0; s < 16; ++s) route.push_back(nextCell(0));
    // Four steps right and four up lead to the last marker, eight lead back, and the final (3, 5)
    // proves that the guard turns again at the first marker.
    const std::vector<Cell> expected = {{3, 5}, {4, 5}, {5, 5}, {6, 5}, {6, 6}, {6, 7}, {6, 8}, {6, 9}, {6, 8},
                                        {6, 7}, {6, 6}, {6, 5}, {5, 5}, {4, 5}, {3, 5}, {2, 5}, {3, 5}};
    EXPECT_EQ(route, expected);
    EXPECT_EQ(played("zombie_sees_you.mp3"), 0);
}

TEST_F(Zombies, GuardBreaksOffAChaseAtSevenStepsAndResumesIt)
{
    play(floorWith(R"(x="2" y="11")", zombieAt(2, 5, 0, patrolPath)));
    struct Decision {
        Cell hero;
        Cell guard;
        long sounds;
    };
    // The guard's target is its own starting cell (2, 5). Breaking off does not clear its memory
    // of the hero; standing on the target again does. That is why the fourth row brings no second
    // sound and the last row does.
    const Decision decisions[] = {
        {{2, 11}, {2, 6}, 1},  // 6 steps: noticed, chased
        {{2, 11}, {2, 7}, 1},  // 5 steps
        {{2, 14}, {2, 6}, 1},  // 7 steps: back toward its target (2, 5)
        {{2, 12}, {2, 7}, 1},  // 6 steps before it got there: chased again, no new sound
        {{15, 19}, {2, 6}, 1}, // far: back
        {{15, 19}, {2, 5}, 1},
        {{15, 19}, {3, 5}, 1}, // on its target: the patrol goes on
        {{3, 10}, {3, 6}, 2},  // 5 steps: noticed anew
    };
    for (std::size_t d = 0; d < std::size(decisions); ++d) {
        putHero(decisions[d].hero);
        if (d == 0)
            game->zombieStep(zombie(0));
        else
            nextCell(0);
        EXPECT_EQ(cellOf(0), decisions[d].guard) << d;
        EXPECT_EQ(played("zombie_sees_you.mp3"), decisions[d].sounds) << d;
    }
}

TEST_F(Zombies, GuardCutOffFromItsTargetTakesTheStepTowardTheHero)
{
    // The target (9, 9) is walled in; the hero, 3 steps up, is caught, so
    // the guard turns back to its patrol, and the failed search toward the
    // target leaves the answers of the search toward the hero.
    play(floorWith(R"(x="5" y="8")", zombieAt(5, 5, 0),
                   R"(<walls><w x="8" y="9"/><w x="10" y="9"/><w x="9" y="8"/><w x="9" y="10"/></walls>)"));
    // This guard has no markers, so the target is written by hand: the cell whose four neighbours
    // are all walls, which no search can reach.
    game->zombieTargetCols[0] = game->zombieTargetRows[0] = 9;
    zombie(0)->zombieSeenHero = 1;
    game->heroCaught = true;
    game->zombieStep(zombie(0));
    EXPECT_EQ(cellOf(0), (Cell{5, 6}));
    // The guard has not come back to its target, so it still counts the hero as seen.
    EXPECT_EQ(zombie(0)->zombieSeenHero, 1);
    EXPECT_EQ(played("zombie_sees_you.mp3"), 0);
}

TEST_F(Zombies, GuardOnAPathItCannotWalkTreadsOnTheSpot)
{
    struct Case {
        const char* name;
        const char* path;
        Cell start;
        Cell target;
        int lastDx;
    };
    // In the diagonal case the markers (2, 5) and (4, 7) share neither row nor column, so there is
    // no straight line to follow. In the last case the guard stands in column 15 with a last step
    // of +1, and going on would take it to column 16, outside the grid.
    const Case cases[] = {
        {"no marker on its cell", R"(<pathes><p x="9" y="9"/><p x="9" y="12"/></pathes>)", {2, 5}, {2, 5}, 0},
        {"a single marker", R"(<pathes><p x="2" y="5"/></pathes>)", {2, 5}, {2, 5}, 0},
        {"a diagonal segment", R"(<pathes><p x="2" y="5"/><p x="4" y="7"/></pathes>)", {2, 5}, {2, 5}, 0},
        {"walking straight on off the grid", R"(<pathes><p x="2" y="5"/><p x="6" y="5"/></pathes>)", {15, 5},
         {6, 5}, 1},
    };
    for (const Case& c : cases) {
        play(floorWith(R"(x="15" y="19")", zombieAt(c.start.first, c.start.second, 0, c.path)));
        game->zombieTargetCols[0] = c.target.first;
        game->zombieTargetRows[0] = c.target.second;
        game->zombieLastDx[0] = c.lastDx;
        game->zombieStep(zombie(0));
        tick(2.0, 0.01);
        EXPECT_EQ(cellOf(0), c.start) << c.name;
        // Standing still must not end the chain: an action is still running, so the guard will
        // decide again.
        EXPECT_GT(zombie(0)->getNumberOfRunningActions(), 0u) << c.name;
    }
}

TEST_F(Zombies, HunterTakesTheShortestWayAndWaitsOnTheHerosCell)
{
    play(floorWith(R"(x="3" y="5")", zombieAt(0, 5, 2)));
    game->zombieStep(zombie(0));
    EXPECT_EQ(cellOf(0), (Cell{1, 5}));
    EXPECT_EQ(nextCell(0), (Cell{2, 5}));
    EXPECT_EQ(nextCell(0), (Cell{3, 5}));
    // The recorded cell changes when a step begins, so the sprite is still on its way. Its
    // position is taken only after the walk, or the comparison below would catch it moving.
    tick(0.4, 0.01); // the walk ends on the hero's cell
    const engine::Vec2 standing = zombie(0)->getPosition();
    tick(3.5, 0.01);
    EXPECT_EQ(cellOf(0), (Cell{3, 5}));
    EXPECT_EQ(zombie(0)->getPosition(), standing);
    // The one action left is the hunter's wait before its next decision.
    EXPECT_EQ(zombie(0)->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(played("zombie_sees_you.mp3"), 0);
}

TEST_F(Zombies, OnlyTheTrackerNoticesAHeroOnAHole)
{
    struct Case {
        int kind;
        long sounds;
    };
    // The hero is one step away, so distance cannot be the reason for not noticing him. The
    // expected number of sounds is also the expected value of zombieSeenHero, 0 or 1.
    for (const Case c : {Case{0, 0}, Case{1, 1}, Case{2, 0}}) {
        play(floorWith(R"(x="5" y="5")", zombieAt(4, 5, c.kind), R"(<holes><h x="5" y="5"/></holes>)"));
        audio->clear();
        game->zombieStep(zombie(0));
        EXPECT_EQ(played("zombie_sees_you.mp3"), c.sounds) << c.kind;
        EXPECT_EQ(zombie(0)->zombieSeenHero, c.sounds) << c.kind;
    }
}

TEST_F(Zombies, UnlitDarknessHoldsEveryKindUntilTheLightIsOn)
{
    play(floorWith(R"(x="6" y="8")", zombieAt(6, 5, 0) + zombieAt(3, 8, 1) + zombieAt(9, 8, 2),
                   R"(<darkness><d x="6" y="5"/><d x="3" y="8"/><d x="9" y="8"/></darkness>)"));
    // darkCells lists indices into darkSprites. Full opacity means that the cell is unlit, and
    // opacity 0 further down means that the light is on.
    for (int cell : game->darkCells) game->darkSprites[static_cast<std::size_t>(cell)]->setOpacity(255);
    for (std::size_t i = 0; i < 3; ++i) game->zombieStep(zombie(i));
    tick(3.0, 0.01);
    EXPECT_EQ(game->zombieCols, (std::vector<int>{6, 3, 9}));
    EXPECT_EQ(game->zombieRows, (std::vector<int>{5, 8, 8}));

    for (int cell : game->darkCells) game->darkSprites[static_cast<std::size_t>(cell)]->setOpacity(0);
    // A held chain keeps looking again, unlike one stopped by a window. Just over a second lets
    // each zombie, all three of them 3 steps from the hero, take exactly one step toward him.
    tick(1.05, 0.01);
    EXPECT_EQ(game->zombieRows[0], 6); // the guard, 3 steps below the hero
    EXPECT_EQ(game->zombieCols[1], 4);
    EXPECT_EQ(game->zombieCols[2], 8);
}

TEST_F(Zombies, ChainEndsWhileTheFloorIsFrozenOrAWindowIsOpen)
{
    for (bool LevelEditor::*flag : {&LevelEditor::windowOpen, &LevelEditor::editorActive}) {
        play(floorWith(R"(x="15" y="5")", zombieAt(0, 5, 2)));
        game->zombieStep(zombie(0));
        // The flag goes up after the first step has been recorded, so the hunter finishes at (1,
        // 5). At its next decision the chain ends with no action left, and only another zombieStep
        // call can start it again.
        game->*flag = true;
        tick(2.0, 0.01);
        EXPECT_EQ(cellOf(0), (Cell{1, 5}));
        EXPECT_EQ(zombie(0)->getNumberOfRunningActions(), 0u);
        // The restart picks the chain up again.
        game->*flag = false;
        game->zombieStep(zombie(0));
        EXPECT_EQ(cellOf(0), (Cell{2, 5}));
    }
}

TEST_F(Zombies, ResumeRestartsEveryZombieWhenTheFirstStepsOntoAMine)
{
    play(floorWith(R"(x="5" y="5")", zombieAt(3, 5, 2) + zombieAt(12, 12, 2)));
    game->minesOwned = 1;
    // The hero steps onto (4, 5) only to leave the mine there, between the first hunter and the
    // cell he returns to.
    putHero({4, 5});
    game->dropMine();
    putHero({5, 5});
    // Paused with every chain at rest; the first hunter's next step is onto the mine.
    game->windowOpen = true;
    // The first hunter dies inside this call and leaves the lists while the zombies are being
    // restarted. The second one drops from index 1 to index 0, where a plain walk by index would
    // miss it.
    game->resumeGame();
    ASSERT_EQ(game->zombieGroups.size(), 1u);
    tick(0.5, 0.01);
    // Index 0 now means the second hunter, which must have left its starting cell.
    EXPECT_NE(cellOf(0), (Cell{12, 12})) << "the second hunter was never restarted";
    EXPECT_GT(zombie(0)->getNumberOfRunningActions(), 0u);
}

TEST_F(Zombies, TwoZombiesOnOneMineMakeOneExplosionAndTwoStains)
{
    play(floorWith(R"(x="5" y="5")", zombieAt(3, 5, 2) + zombieAt(7, 5, 2)));
    // The mine lies on the hero's cell, two steps from each hunter, so both head for it.
    game->minesOwned = 1;
    game->dropMine();
    TaggedSprite* mine = game->placedMineSprites[0];
    const engine::KeepAlive keep(mine); // to see it leave the floor
    game->hudBar->runAction(engine::act::delay(30)); // the roar timer
    audio->clear();

    game->zombieStep(zombie(0));
    game->zombieStep(zombie(1));
    // One walks onto the mine and dies at once; the other arrives while the
    // mine is still exploding.
    for (int t = 0; t < 200 && game->zombieGroups.size() == 2; ++t) tick(0.01, 0.01);
    ASSERT_EQ(game->zombieGroups.size(), 1u);
    EXPECT_EQ(mine->mineExploding, 1);
    for (int t = 0; t < 200 && !game->zombieGroups.empty(); ++t) tick(0.01, 0.01);
    ASSERT_TRUE(game->zombieGroups.empty());
    // A mine that is going off stays listed until its explosion has ended, so the second hunter
    // still finds it there and dies without a second explosion.
    EXPECT_EQ(game->placedMineSprites.size(), 1u);
    // A sum of zero means that each of the three lists is empty.
    EXPECT_EQ(game->zombieCols.size() + game->zombieSpeeds.size() + game->zombieLastDx.size(), 0u);
    EXPECT_EQ(played("explosion.mp3"), 1);
    // The roar timer stops with the last zombie; while one is left it keeps running, as the next
    // test checks.
    EXPECT_EQ(game->hudBar->getNumberOfRunningActions(), 0u);

    const auto stains = spritesShowing("bloody_droplet.png");
    ASSERT_EQ(stains.size(), 2u);
    for (engine::Sprite* stain : stains) EXPECT_EQ(stain->getPositionY(), mine->getPositionY() - 15);
    tick(0.6, 0.01);
    EXPECT_TRUE(game->placedMineSprites.empty());
    EXPECT_TRUE(game->placedMineCols.empty());
    EXPECT_EQ(mine->getParent(), nullptr);
    EXPECT_TRUE(spritesShowing("zombie_boom_01.png").empty());
    tick(8.0, 0.05);
    EXPECT_TRUE(spritesShowing("bloody_droplet.png").empty());
}

TEST_F(Zombies, MineUnderAStandingZombieGoesOffAtAnyZombiesMove)
{
    play(floorWith(R"(x="5" y="5")", zombieAt(5, 5, 1) + zombieAt(12, 12, 2)));
    game->minesOwned = 1;
    // The mine lands under the tracker, which already shares the hero's cell. The drop alone does
    // not set it off; the step of the distant hunter does.
    game->dropMine();
    game->hudBar->runAction(engine::act::delay(30));
    game->zombieStep(zombie(1));
    ASSERT_EQ(game->zombieGroups.size(), 1u);
    // Kind 2 at index 0 and home column 12 both belong to the hunter, so the tracker's entries
    // were the ones removed.
    EXPECT_EQ(zombie(0)->zombieKind, 2);
    EXPECT_EQ(game->zombieHomeCols, (std::vector<int>{12}));
    EXPECT_EQ(played("explosion.mp3"), 1);
    // A zombie is still there to roar.
    EXPECT_EQ(game->hudBar->getNumberOfRunningActions(), 1u);
}

TEST_F(Zombies, RespawnsMakeTrackersAndEveryThirdAHunterUpToTen)
{
    play(floorWith(R"(x="15" y="19")", "", R"(<respawn><r x="4" y="9" type="3"/></respawn>)"));
    // Two calls more than the floor has room for: the limit is ten zombies.
    for (int call = 0; call < 12; ++call) game->respawnZombie();
    ASSERT_EQ(game->zombieGroups.size(), 10u);
    std::vector<int> kinds;
    for (std::size_t i = 0; i < 10; ++i) kinds.push_back(zombie(i)->zombieKind);
    // Respawns number 3, 6 and 9 are the hunters.
    EXPECT_EQ(kinds, (std::vector<int>{1, 1, 2, 1, 1, 2, 1, 1, 2, 1}));
    // The two refused calls are not counted.
    EXPECT_EQ(game->respawnCount, 10);
    EXPECT_EQ(game->zombieHomeCols, std::vector<int>(10, 4));
}

TEST_F(Zombies, RespawnWaitsWhileTheStateForbidsIt)
{
    struct Case {
        const char* name;
        bool LevelEditor::*flag;
        bool mineTutorial;
        std::size_t made;
    };
    // The z-mine window raises the same flag as any tutorial window, and mineTutorialShowing is
    // what lets the respawn through.
    const Case cases[] = {
        {"hero in the dark", &LevelEditor::heroInDark, false, 0},
        {"a tutorial window", &LevelEditor::tutorialShowing, false, 0},
        {"the z-mine window", &LevelEditor::tutorialShowing, true, 1},
        {"play locked", &LevelEditor::playLocked, false, 0},
        {"hero caught", &LevelEditor::heroCaught, false, 0},
    };
    for (const Case& c : cases) {
        play(floorWith(R"(x="15" y="19")", "", R"(<respawn><r x="4" y="9" type="3"/></respawn>)"));
        // The counter starts from zero here, so that it can be compared directly with the number
        // of zombies made.
        game->respawnCount = 0;
        game->*c.flag = true;
        game->mineTutorialShowing = c.mineTutorial;
        game->respawnZombie();
        EXPECT_EQ(game->zombieGroups.size(), c.made) << c.name;
        EXPECT_EQ(game->respawnCount, static_cast<int>(c.made)) << c.name;
        game->*c.flag = false;
        game->mineTutorialShowing = false;
    }
}

TEST_F(Zombies, RunTimeZombieGetsTheFullRecordAndStartsAtOnce)
{
    play(floorWith(R"(x="15" y="19")", ""));
    game->createZombie2(7, 3, 1, 1);
    ASSERT_EQ(game->zombieGroups.size(), 1u);
    TaggedSprite* tracker = zombie(0);
    EXPECT_EQ(tracker->zombieKind, 1);
    EXPECT_EQ(tracker->zombieStartDirection, 1);
    // The negative order draws this child behind the zombie's own sprite.
    EXPECT_EQ(tracker->getChildByTag(781)->getLocalZOrder(), -1);
    EXPECT_EQ(at(game->zombieCellSprites, 7, 3), tracker);
    EXPECT_EQ(game->zombieHomeCols, (std::vector<int>{7}));
    // A new zombie's target starts as its own cell.
    EXPECT_EQ(game->zombieTargetRows, (std::vector<int>{3}));
    // The speed varies within a range, so both ends are checked, with a small allowance for float
    // rounding.
    EXPECT_GE(game->zombieSpeeds[0], 0.0362f - 1e-6f);
    EXPECT_LE(game->zombieSpeeds[0], 0.0412f + 1e-6f);
    // Already on its way: one cell from home.
    EXPECT_EQ(std::abs(cellOf(0).first - 7) + std::abs(cellOf(0).second - 3), 1);

    // Off the grid, no such kind, no such facing.
    for (const auto& [col, row, kind, direction] :
         {std::tuple{16, 3, 1, 0}, std::tuple{2, -1, 1, 0}, std::tuple{2, 3, 3, 0}, std::tuple{2, 3, 0, 4}})
        game->createZombie2(col, row, kind, direction);
    const auto& lines = engine::logcapture::lines();
    // Column 16 lies past the last column 15, row -1 below the first, kind 3 past the hunter's 2,
    // and facing 4 is one too many. Each refused call logs one line, and a find result of 0 means
    // that the line begins with that text.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& line) { return line.find("createZombie2: no zombie") == 0; }),
              4);
    EXPECT_EQ(game->zombieGroups.size(), 1u);
}
