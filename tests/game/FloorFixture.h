// A launched game whose level files are small XML texts written by the test
// into a scratch folder on the search path (before the art, for a fixture
// that puts art there).
#pragma once

#include "GameFixture.h"

#include "world/BuildingFacts.h"

#include "engine/Files.h"
#include "engine/FrameCache.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture.h"

#include <cstdio>
#include <string>
#include <vector>

class FloorTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        engine::Files::instance().setSearchPaths(searchPaths());
        game = launch();
        ASSERT_NE(game, nullptr);
    }

    virtual std::vector<std::string> searchPaths() const { return {scratch.path().string()}; }

    // Writes the level file of floor n.
    void writeFloor(int n, const std::string& xml)
    {
        char name[32];
        std::snprintf(name, sizeof name, levelFileNamePattern, n);
        scratch.write(name, xml);
    }
    void loadFloor(int n, const std::string& xml)
    {
        writeFloor(n, xml);
        game->loadLevel(n);
    }
    // Floor n as the player starts it: out of the main menu, then the floor
    // card's play button.
    void play(int n, const std::string& xml)
    {
        writeFloor(n, xml);
        game->floor = n;
        if (game->inMainMenu) {
            game->menuPlayPressed();
            tick(0.35);
        }
        game->playPressed();
    }
    // Frames the art would have, for tests that follow animations; each
    // shows the placeholder texture.
    static void registerFrames(const std::vector<std::string>& names)
    {
        engine::Texture* texture = engine::TextureCache::instance().get("test-art.png");
        for (const std::string& name : names)
            engine::FrameCache::instance().addFrame(engine::SpriteFrame::createFromTexture(texture, name), name);
    }
    // The sprite at (col, row) of a table, null for the placeholder.
    TaggedSprite* at(const engine::CountedList<TaggedSprite>& table, int col, int row) const
    {
        TaggedSprite* sprite = table[static_cast<std::size_t>(cellIndex(col, row))];
        return sprite == game->emptyCellSprite ? nullptr : sprite;
    }

    LevelEditor* game = nullptr;
};
