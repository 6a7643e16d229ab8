// A launched game whose level files are small XML texts written by the test
// into a scratch folder on the search path.
#pragma once

#include "GameFixture.h"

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
        engine::Files::instance().setSearchPaths({scratch.path().string()});
        game = launch();
        ASSERT_NE(game, nullptr);
    }

    // Writes the level file of floor n.
    void writeFloor(int n, const std::string& xml)
    {
        char name[32];
        std::snprintf(name, sizeof name, "Level_%03d.xml", n);
        scratch.write(name, xml);
    }
    void loadFloor(int n, const std::string& xml)
    {
        writeFloor(n, xml);
        game->loadLevel(n);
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
        TaggedSprite* sprite = table[static_cast<std::size_t>(row * 16 + col)];
        return sprite == game->emptyCellSprite ? nullptr : sprite;
    }

    LevelEditor* game = nullptr;
};
