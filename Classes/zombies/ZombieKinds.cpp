// The decision rules of the three zombie kinds: the hunter takes the
// shortest way to the hero, the tracker walks the hero's trail and chases
// him only when close, the guard patrols its markers and chases a hero who
// comes near. The rules steer by the wave search, whose answers (px, py,
// len) change only on a successful search; the guard's return to its patrol
// reads them even after a failed one and then takes the step of the search
// toward the hero made in the same decision.
//
// The trackers' trail stays short: the footprints that every tracker alive
// has passed are dropped, and the trackers' indices move down by as many, so
// each tracker still points at the footprint it walks to.
#include "app/LevelEditor.h"

#include "zombies/ZombieChoice.h"

#include "hero/Lee.h"
#include "world/CellPositions.h"
#include "world/FrameNames.h"
#include "world/Grid.h"

#include "engine/AudioEngine.h"
#include "engine/Random.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// Steps the hero or a guard needs to be noticed at; a tracker that has not
// seen the hero notices him closer, at trackerNotice.
constexpr int noticeSteps = 6;
constexpr int trackerNotice = 4;
// One hunter step in this many (on average) is a pause.
constexpr unsigned pauseOdds = 40;
constexpr unsigned pauseDraw = 13;

StepChoice moveBy(int dx, int dy)
{
    return {StepOutcome::move, dx, dy};
}

// The step the last successful search proposes to a mover in (col, row).
StepChoice searchedStep(int col, int row)
{
    return moveBy(px - col, py - row);
}

// The wave search toward a goal that may lie off the grid (the hero after a
// fall, and the last footprint then): such a goal cannot be reached.
bool reach(int goalCol, int goalRow, int col, int row)
{
    return isInsideGrid(goalCol, goalRow) && lee(goalCol, goalRow, col, row);
}

bool heroOnHole(const LevelEditor& game)
{
    return game.holeSprites[static_cast<std::size_t>(cellIndex(game.heroCol, game.heroRow))] != game.emptyCellSprite;
}

void heroNoticed(TaggedSprite* zombie)
{
    if (zombie->zombieSeenHero == 0) engine::AudioEngine::instance().playEffect("zombie_sees_you.mp3");
    zombie->zombieSeenHero = 1;
}

// The first neighbour in a fresh random order that lies inside the grid and
// is not blocked; false when there is none.
bool freeNeighbour(LevelEditor& game, int col, int row, int& dx, int& dy)
{
    game.shuffle();
    for (int d = 0; d < 4; ++d) {
        const int c = col + rdx[d];
        const int r = row + rdy[d];
        if (isInsideGrid(c, r) && grid[cellIndex(c, r)] != gridBlocked) {
            dx = rdx[d];
            dy = rdy[d];
            return true;
        }
    }
    return false;
}

StepChoice wander(LevelEditor& game, const ZombieAt& zombie)
{
    int dx = 0, dy = 0;
    if (!freeNeighbour(game, zombie.col, zombie.row, dx, dy)) return {StepOutcome::stamp};
    return moveBy(dx, dy);
}

int footprintCount(const LevelEditor& game)
{
    return static_cast<int>(std::min(game.footstepCols.size(), game.footstepRows.size()));
}

bool reachFootprint(const LevelEditor& game, int t, const ZombieAt& zombie)
{
    return t >= 0 && t < footprintCount(game) &&
           reach(game.footstepCols[static_cast<std::size_t>(t)], game.footstepRows[static_cast<std::size_t>(t)],
                 zombie.col, zombie.row);
}

int sign(int v)
{
    return (v > 0) - (v < 0);
}

// A path marker stands at the x of its cell and 299 + 40 × row.
int markerCol(const TaggedSprite* marker)
{
    return static_cast<int>(std::lround((marker->getPositionX() - cellX(0)) / 40.0f));
}

int markerRow(const TaggedSprite* marker)
{
    return static_cast<int>(std::lround((marker->getPositionY() - 299.0f) / 40.0f));
}

// Index (from 1) of the first marker of the group in (col, row); 0 for none.
std::size_t markerAt(const engine::CountedList<TaggedSprite>& group, int col, int row)
{
    for (std::size_t j = 1; j < group.size(); ++j)
        if (markerCol(group[j]) == col && markerRow(group[j]) == row) return j;
    return 0;
}

void reverseMarkers(engine::CountedList<TaggedSprite>& group)
{
    const engine::CountedList<TaggedSprite> markers = group;
    for (std::size_t j = 1; j < group.size(); ++j) group.set(j, markers[group.size() - j]);
}

// On its target the guard heads for the marker after the one it stands on,
// turning the path round at its end. A path of one marker, or a diagonal
// segment, is not walked: the guard treads on the spot.
StepChoice patrol(LevelEditor& game, const ZombieAt& zombie, int dx, int dy)
{
    const std::size_t i = zombie.index;
    engine::CountedList<TaggedSprite>& group = game.zombieGroups[i];
    if (group.size() < 2) return wander(game, zombie);
    if (zombie.col != game.zombieTargetCols[i] || zombie.row != game.zombieTargetRows[i]) return moveBy(dx, dy);

    std::size_t j = markerAt(group, zombie.col, zombie.row);
    if (j == 0) return moveBy(dx, dy);
    if (j + 1 == group.size()) {
        reverseMarkers(group);
        j = markerAt(group, zombie.col, zombie.row);
        if (j + 1 == group.size()) return moveBy(0, 0);
    }
    const int nextCol = markerCol(group[j + 1]);
    const int nextRow = markerRow(group[j + 1]);
    const int stepX = sign(nextCol - zombie.col);
    const int stepY = sign(nextRow - zombie.row);
    if (stepX != 0 && stepY != 0) return moveBy(0, 0);
    game.zombieTargetCols[i] = nextCol;
    game.zombieTargetRows[i] = nextRow;
    return moveBy(stepX, stepY);
}

} // namespace

StepChoice hunterChoice(LevelEditor& game, const ZombieAt& zombie)
{
    if (!game.heroCaught && reach(game.heroCol, game.heroRow, zombie.col, zombie.row) && !heroOnHole(game)) {
        const StepChoice step = searchedStep(zombie.col, zombie.row);
        const bool pause = engine::random32() % pauseOdds == pauseDraw;
        if (len == 0 || pause) return {StepOutcome::wait};
        return step;
    }
    const StepChoice step = wander(game, zombie);
    if (step.outcome == StepOutcome::stamp) return step;
    if (engine::random32() % pauseOdds == pauseDraw) return {StepOutcome::wait};
    return step;
}

StepChoice trackerChoice(LevelEditor& game, const ZombieAt& zombie)
{
    TaggedSprite* tracker = zombie.sprite;
    if (!game.heroCaught && reach(game.heroCol, game.heroRow, zombie.col, zombie.row) &&
        (len <= trackerNotice || tracker->zombieSeenHero == 1)) {
        if (len <= noticeSteps) {
            heroNoticed(tracker);
            return searchedStep(zombie.col, zombie.row);
        }
        // The hero got away: on to his newest footprint.
        tracker->zombieSeenHero = 0;
        tracker->zombieTrailIndex = footprintCount(game) - 1;
    }

    if (!reachFootprint(game, tracker->zombieTrailIndex, zombie)) return wander(game, zombie);
    if (len > 0) return searchedStep(zombie.col, zombie.row);
    // On the footprint: on to the next one.
    tracker->zombieTrailIndex += 1;
    if (tracker->zombieTrailIndex > 10) trimTrail(game);
    if (reachFootprint(game, tracker->zombieTrailIndex, zombie)) return searchedStep(zombie.col, zombie.row);
    return wander(game, zombie);
}

StepChoice guardChoice(LevelEditor& game, const ZombieAt& zombie)
{
    TaggedSprite* guard = zombie.sprite;
    int dx = zombie.lastDx;
    int dy = zombie.lastDy;
    // No way is shorter than the steps across and down, so a guard that has
    // not seen the hero and stands farther off than it notices needs no
    // search (the costliest part of a step); it only turns the step order
    // as the search would.
    if (guard->zombieSeenHero != 1 && isInsideGrid(game.heroCol, game.heroRow) &&
        isInsideGrid(zombie.col, zombie.row) &&
        std::abs(game.heroCol - zombie.col) + std::abs(game.heroRow - zombie.row) > noticeSteps) {
        leeTurn(game.heroCol, game.heroRow, zombie.col, zombie.row);
        return patrol(game, zombie, dx, dy);
    }
    if (reach(game.heroCol, game.heroRow, zombie.col, zombie.row) &&
        (len <= noticeSteps || guard->zombieSeenHero == 1)) {
        dx = px - zombie.col;
        dy = py - zombie.row;
        if (!game.heroCaught && len <= noticeSteps && !heroOnHole(game)) {
            heroNoticed(guard);
            if (len == 0) return {StepOutcome::wait};
            return moveBy(dx, dy);
        }
        // Back to the patrol; a failed search leaves the answers toward the hero.
        reach(game.zombieTargetCols[zombie.index], game.zombieTargetRows[zombie.index], zombie.col, zombie.row);
        if (len != 0) return searchedStep(zombie.col, zombie.row);
        guard->zombieSeenHero = 0;
    }
    return patrol(game, zombie, dx, dy);
}

void trimTrail(LevelEditor& game)
{
    int passed = 1000;
    for (const auto& group : game.zombieGroups)
        if (!group.empty() && group.front()->zombieKind == zombieTracker)
            passed = std::min(passed, group.front()->zombieTrailIndex);
    // Never more than the trail holds, whatever the indices say.
    const int kept = static_cast<int>(std::min(game.footstepCols.size(), game.footstepRows.size()));
    passed = std::clamp(passed, 0, kept);

    for (const auto& group : game.zombieGroups)
        if (!group.empty() && group.front()->zombieKind == zombieTracker) group.front()->zombieTrailIndex -= passed;
    game.footstepCols.erase(game.footstepCols.begin(), game.footstepCols.begin() + passed);
    game.footstepRows.erase(game.footstepRows.begin(), game.footstepRows.begin() + passed);
}
