// A floor in play: written as a small level file, started as the floor
// card's play button starts it, and steered with swipes and taps sent
// through the engine's touch dispatch at points of the play field.
#pragma once

#include "FloorFixture.h"

#include "engine/Stage.h"
#include "engine/TouchDispatcher.h"

#include <algorithm>
#include <string>

class PlayTest : public FloorTest {
protected:
    // One hero step: eight frames of 0.0312 s.
    static constexpr double step = 0.2496;

    // Floor 3 and its like show no tutorial window: play starts at once.
    void play(int n, const std::string& xml)
    {
        writeFloor(n, xml);
        game->floor = n;
        game->playPressed();
    }

    // A swipe in a grid direction (rows grow up the screen, view y down).
    static void swipe(int dirX, int dirY, engine::Vec2 from = {320, 700})
    {
        engine::TouchDispatcher& touches = engine::Stage::instance().touches();
        const engine::Vec2 along(static_cast<float>(dirX), static_cast<float>(-dirY));
        touches.touchBegan(1, from);
        touches.touchMoved(1, from + along * 20);
        touches.touchMoved(1, from + along * 60);
        touches.touchEnded(1, from + along * 60);
    }
    static void tap(engine::Vec2 at = {320, 700})
    {
        engine::TouchDispatcher& touches = engine::Stage::instance().touches();
        touches.touchBegan(1, at);
        touches.touchEnded(1, at);
    }

    // Ticks until the hero stands on (col, row) or the time runs out.
    bool walkUntilAt(int col, int row, double seconds)
    {
        for (double t = 0; t < seconds; t += 1.0 / 60) {
            if (game->heroCol == col && game->heroRow == row) return true;
            engine::Stage::instance().tick(1.0 / 60);
        }
        return game->heroCol == col && game->heroRow == row;
    }

    bool played(const std::string& effect) const
    {
        const std::vector<std::string> effects = audio->playedEffects();
        return std::find(effects.begin(), effects.end(), effect) != effects.end();
    }
    long timesPlayed(const std::string& effect) const
    {
        const std::vector<std::string> effects = audio->playedEffects();
        return std::count(effects.begin(), effects.end(), effect);
    }
};
