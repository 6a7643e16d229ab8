// A floor in play, loaded from a tiny level file (the shared direction
// tables start in their start order in every test, see HeadlessGame, so
// random choices replay the same way). Either the freeze of the edit state is lifted by hand (no
// tutorial, no hero chain: the zombie and mine tests), or the floor starts
// as the floor card's play button starts it and is steered with swipes and
// taps sent through the engine's touch dispatch.
#pragma once

#include "FloorFixture.h"

#include "hero/Lee.h"
#include "world/Grid.h"

#include "engine/Animation.h"
#include "engine/Stage.h"
#include "engine/TouchDispatcher.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

using Cell = std::pair<int, int>;

class PlayFloor : public FloorTest {
protected:
    void SetUp() override
    {
        FloorTest::SetUp();
        registerFrames({"bomb_midle_on1.png", "bomb_midle_on2.png"});
    }

    // The floor of the file, as play start leaves it: nothing frozen, no
    // mine placed, the trail on the hero's cell. Nothing moves until a test
    // starts a chain.
    void play(const std::string& xml)
    {
        loadFloor(3, xml);
        for (TaggedSprite* mine : game->placedMineSprites) mine->removeFromParent();
        game->placedMineSprites.clear();
        game->placedMineCols.clear();
        game->placedMineRows.clear();
        game->editorActive = false;
        game->playLocked = false;
        game->footstepCols = {game->heroCol};
        game->footstepRows = {game->heroRow};
    }

    // Floor n as the player starts it (FloorTest). Floor 3 and its like show
    // no tutorial window, so play starts at once.
    using FloorTest::play;

    // One hero step: eight frames of 0.0312 s.
    static constexpr double step = 0.2496;

    // A swipe in a grid direction (rows grow up the screen, view y down).
    static void swipe(int dirX, int dirY, engine::Vec2 from = {320, 700}) { swipeView(from, dirX, dirY); }
    static void tap(engine::Vec2 at = {320, 700}) { tapView(at); }

    // Ticks until the hero stands on (col, row) or the time runs out.
    bool walkUntilAt(int col, int row, double seconds)
    {
        for (double t = 0; t < seconds; t += 1.0 / 60) {
            if (game->heroCol == col && game->heroRow == row) return true;
            engine::Stage::instance().tick(1.0 / 60);
        }
        return game->heroCol == col && game->heroRow == row;
    }

    TaggedSprite* zombie(std::size_t i) const { return game->zombieGroups.at(i).front(); }
    Cell cellOf(std::size_t i) const { return {game->zombieCols.at(i), game->zombieRows.at(i)}; }
    void putHero(Cell cell)
    {
        game->heroCol = cell.first;
        game->heroRow = cell.second;
    }

    // Ticks until zombie i starts its next walk (its cell changes); the cell
    // it walks into, or its old cell when nothing changed for `limit` seconds.
    Cell nextCell(std::size_t i, double limit = 2.0)
    {
        const Cell from = cellOf(i);
        for (double t = 0; t < limit && cellOf(i) == from; t += 0.01) engine::Stage::instance().tick(0.01);
        return cellOf(i);
    }

    long played(const std::string& file) const
    {
        const auto effects = audio->playedEffects();
        return std::count(effects.begin(), effects.end(), file);
    }

    // Direct children of the game layer showing a frame.
    std::vector<engine::Sprite*> spritesShowing(const std::string& frame) const
    {
        std::vector<engine::Sprite*> found;
        for (engine::Node* child : game->getChildren())
            if (auto* sprite = dynamic_cast<engine::Sprite*>(child); sprite && sprite->getFrameName() == frame)
                found.push_back(sprite);
        return found;
    }
};
