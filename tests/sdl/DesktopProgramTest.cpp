// The desktop program's command line, and the keys that talk to the game:
// Escape is the phone's back key (quit from the main menu, pause in play,
// nothing over an open window) and F2 or L open the level-file browser.
#include "window/Keyboard.h"
#include "window/Options.h"

#include "game/GameFixture.h"

#include "platform/PlatformCalls.h"
#include "widgets/SlidingLayer.h"

#include "engine/Files.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

struct ParseCase {
    std::vector<const char*> args;
    bool ok;
};

TEST(OptionsTest, AcceptsWellFormedValuesAndRefusesTheRest)
{
    const ParseCase cases[] = {
        {{}, true},
        {{"--seed", "42", "--floor", "7", "--width", "768", "--height", "1024"}, true},
        {{"--frame", "480x800", "--seconds", "2.5"}, true},
        {{"--screenshot", "x.png", "--at", "3"}, true},
        {{"--floor", "0"}, false},
        {{"--floor", "101"}, false},
        {{"--floor", "7x"}, false},
        {{"--edit", "100"}, true},
        {{"--edit", "0"}, false},
        {{"--seed", "-1"}, false},
        {{"--width", "0"}, false},
        {{"--frame", "640"}, false},
        {{"--seconds", "nan"}, false},
        {{"--at", "-1"}, false},
        {{"--seconds", "1", "--screenshot", "x.png"}, false},
        {{"--data-dir"}, false},
        {{"--fullscreen"}, false},
        {{"--renderer", "gles"}, true},
        {{"--renderer", "sdl"}, true},
        {{"--renderer", "vulkan"}, false},
    };
    for (const ParseCase& c : cases) {
        std::vector<const char*> argv{"upstairs"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        std::string error;
        const auto options = desktop::parseOptions(static_cast<int>(argv.size()), argv.data(), error);
        std::string line;
        for (const char* arg : c.args) line += std::string(arg) + " ";
        EXPECT_EQ(options.has_value(), c.ok) << line << "-> " << error;
        if (!c.ok) {
            EXPECT_FALSE(error.empty()) << line;
        }
    }
}

TEST(OptionsTest, ValuesLandInTheirFields)
{
    const char* argv[] = {"upstairs", "--seed", "4294967295", "--floor", "12", "--width", "800", "--height", "1280",
                          "--data-dir", "/tmp/somewhere", "--screenshot", "shot.png", "--at", "1.25"};
    std::string error;
    const auto options = desktop::parseOptions(15, argv, error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->seed, 4294967295u);
    EXPECT_EQ(options->floor, 12);
    EXPECT_EQ(options->frame, engine::Size(800, 1280));
    EXPECT_EQ(options->dataDir, "/tmp/somewhere");
    EXPECT_EQ(options->screenshot, "shot.png");
    EXPECT_DOUBLE_EQ(options->at, 1.25);
    EXPECT_FALSE(options->seconds);
}

// The game launched on a stored floor past the intro, in its main menu.
class KeysTest : public GameTest {
protected:
    LevelEditor* inMainMenu()
    {
        engine::Files::instance().setSearchPaths({scratch.path().string()});
        PlatformCalls::setCurLevel(3);
        LevelEditor* game = launch();
        if (game) tick(4);
        return game;
    }
    void play(LevelEditor& game)
    {
        scratch.write("Level_003.xml", R"(<hero x="1" y="1"/><exit x="3" y="1"/>)");
        game.floor = 3;
        game.menuPlayPressed();
        tick(0.35);
        game.playPressed();
        tick(1);
    }
};

TEST_F(KeysTest, BackQuitsFromTheMainMenu)
{
    LevelEditor* game = inMainMenu();
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(game->inMainMenu);
    EXPECT_TRUE(desktop::carryOut(desktop::commandForKey(SDLK_ESCAPE)));
}

TEST_F(KeysTest, BackPausesPlayAndLeavesAnOpenWindowAlone)
{
    LevelEditor* game = inMainMenu();
    ASSERT_NE(game, nullptr);
    play(*game);
    ASSERT_FALSE(game->inMainMenu);
    ASSERT_FALSE(game->windowOpen);
    EXPECT_FALSE(desktop::carryOut(desktop::KeyCommand::Back));
    EXPECT_TRUE(game->windowOpen) << "the pause window opened";
    tick(1);
    EXPECT_FALSE(desktop::carryOut(desktop::KeyCommand::Back));
    EXPECT_TRUE(game->windowOpen);
    EXPECT_FALSE(game->inMainMenu);
}

TEST_F(KeysTest, F2AndLToggleTheLevelBrowser)
{
    LevelEditor* game = inMainMenu();
    ASSERT_NE(game, nullptr);
    // The browser lists the folder that holds the art's first tile sheet.
    scratch.write("gamefield_tileset1.png", "");
    scratch.write("Level_001.xml", R"(<hero x="1" y="1"/>)");
    for (SDL_Keycode key : {SDLK_F2, SDLK_l}) {
        SCOPED_TRACE(SDL_GetKeyName(key));
        EXPECT_FALSE(desktop::carryOut(desktop::commandForKey(key)));
        ASSERT_NE(game->fileListLayer, nullptr);
        EXPECT_TRUE(game->fileListLayer->isVisible());
        desktop::carryOut(desktop::commandForKey(key));
        EXPECT_FALSE(game->fileListLayer->isVisible());
    }
}

} // namespace
