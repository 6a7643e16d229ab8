// A floor in play for the zombie and mine tests: loaded from a tiny level
// file, with the freeze of the edit state lifted by hand (no tutorial, no
// hero chain), frames behind every walk and explosion animation so steps
// take their real time, and the shared direction tables back in their start
// order so random choices replay the same way in every test.
#pragma once

#include "FloorFixture.h"

#include "hero/Lee.h"
#include "world/Grid.h"

#include "engine/Animation.h"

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
        const int start[4][4] = {{1, 0, -1, 0}, {0, 1, 0, -1}, {1, 0, -1, 0}, {0, 1, 0, -1}};
        std::copy(start[0], start[0] + 4, dx);
        std::copy(start[1], start[1] + 4, dy);
        std::copy(start[2], start[2] + 4, rdx);
        std::copy(start[3], start[3] + 4, rdy);
        px = py = len = 0;
        registerFrames({"bomb_midle_on1.png", "bomb_midle_on2.png"});
        fill(game->brainFrontAnim, 12);
        fill(game->brainSideAnim, 12);
        fill(game->brainBackAnim, 12);
        for (engine::Animation* walk : {game->greenFrontAnim, game->greenSideAnim, game->greenBackAnim,
                                        game->nakedFrontAnim, game->nakedSideAnim, game->nakedBackAnim})
            fill(walk, 8);
        fill(game->zombieBoomAnim, 10);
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

private:
    static void fill(engine::Animation* animation, int frames)
    {
        ASSERT_NE(animation, nullptr);
        if (animation->getFrameCount() != 0) return;
        engine::Texture* texture = engine::TextureCache::instance().get("test-art.png");
        for (int i = 0; i < frames; ++i)
            animation->addFrame(engine::SpriteFrame::createFromTexture(texture, "walk" + std::to_string(i)));
    }
};
