// The desktop program's command line, and its keys on the real game (the
// real floors and art, headless on the virtual clock): Escape is a back key
// that quits only twice from the bare main menu, Enter, Tab and the arrows
// reach every button through the touch dispatch with a highlight drawn on
// screen, a key skips the story, and a whole floor is won without a mouse.
// The host services without a desktop meaning answer with a notice.
#include "window/Keyboard.h"
#include "window/SdlKeys.h"
#include "window/Options.h"
#include "window/Presence.h"
#include "app/GameFace.h"
#include "window/SearchPaths.h"

#include "game/GameFixture.h"

#include "host/Notice.h"
#include "platform/HostServices.h"
#include "platform/PlatformCalls.h"
#include "widgets/SlidingLayer.h"
#include "widgets/TouchableSprite.h"

#include "engine/Files.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Stage.h"
#include "engine/sdl/Canvas.h"
#include "engine/sdl/Fonts.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using desktop::KeyCommand;

// The arguments stand without the program's name, which the loop puts in front. A case that is not
// ok must also leave an error text; what error holds after a success is not checked.
struct ParseCase {
    std::vector<const char*> args;
    bool ok;
};

TEST(OptionsTest, AcceptsWellFormedValuesAndRefusesTheRest)
{
    // Several rows sit right at a limit: 3600 is taken for --at while 3600.5 is refused for
    // --seconds, and floor 101 is refused while --edit 100 passes. Others test a combination:
    // --screenshot passes with --at but is refused with --seconds.
    const ParseCase cases[] = {
        {{}, true},
        {{"--seed", "42", "--floor", "7", "--width", "768", "--height", "1024"}, true},
        {{"--frame", "480x800", "--seconds", "2.5"}, true},
        {{"--screenshot", "x.png", "--at", "3"}, true},
        {{"--floor", "12", "--play", "--screenshot", "x.png", "--at", "3600"}, true},
        {{"--help"}, true},
        {{"--version", "--status"}, true},
        {{"--floor", "0"}, false},
        {{"--floor", "101"}, false},
        {{"--floor", "7x"}, false},
        {{"--edit", "100"}, true},
        {{"--edit", "0"}, false},
        {{"--seed", "-1"}, false},
        {{"--width", "0"}, false},
        {{"--frame", "640"}, false},
        {{"--seconds", "nan"}, false},
        {{"--seconds", "3600.5"}, false},
        {{"--at", "1e308"}, false},
        {{"--at", "-1"}, false},
        {{"--seconds", "1", "--screenshot", "x.png"}, false},
        {{"--data-dir"}, false},
        {{"--fullscreen"}, false},
        {{"--play=yes"}, false},
        {{"--renderer", "gles"}, true},
        {{"--renderer", "sdl"}, true},
        {{"--renderer", "vulkan"}, false},
    };
    for (const ParseCase& c : cases) {
        // The parser gets a whole command line as main would, so the empty case still passes a
        // count of 1, with the name in slot 0.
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
    // 4294967295 is the largest 32-bit unsigned number; a seed read through a signed 32-bit
    // integer would not come out the same.
    const char* argv[] = {"upstairs", "--seed", "4294967295", "--floor", "12", "--width", "800", "--height", "1280",
                          "--data-dir", "/tmp/somewhere", "--screenshot", "shot.png", "--at", "1.25", "--play"};
    std::string error;
    // 16 is the number of entries in argv, the program's name and --play included. Change it with
    // the array: a larger count reads past the end, a smaller one drops the last options.
    const auto options = desktop::parseOptions(16, argv, error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->seed, 4294967295u);
    EXPECT_EQ(options->floor, 12);
    EXPECT_EQ(options->frame, engine::Size(800, 1280));
    EXPECT_EQ(options->dataDir, "/tmp/somewhere");
    EXPECT_EQ(options->screenshot, "shot.png");
    EXPECT_DOUBLE_EQ(options->at, 1.25);
    EXPECT_TRUE(options->play);
    // Options left out of the command line must stay unset, so these two catch a value landing in
    // a neighbour's field.
    EXPECT_FALSE(options->seconds);
    EXPECT_FALSE(options->status);
}

TEST(OptionsTest, HelpNamesEveryOptionTheKeysAndTheSettingsFolder)
{
    // The single letters carry blanks around them so that they match an entry in the key list and
    // not a letter inside some word.
    const std::string help = desktop::helpText();
    for (const char* part : {"--data-dir", "--seconds", "--screenshot", "--play", "--help", "--version", "Escape",
                             "Tab", "Enter", "at most 3600", "settings folder: ", "  E ", "authors' editor", "Ctrl+S",
                             "F5", "Ctrl+Z", "Ctrl+Y", "V, F7", "P, F6", "  R ", "  T ", "] and [", "+ and -",
                             "1 to 9, 0", "Page Down", "wheel"})
        EXPECT_NE(help.find(part), std::string::npos) << part;
    // The folder is asked for at run time, so the help has to name the one really used on this
    // machine.
    EXPECT_NE(help.find(desktop::defaultDataDir()), std::string::npos);
}

// The real game on the program's own search paths, launched with the given floor stored.
class KeysTest : public GameTest {
protected:
    void SetUp() override
    {
        // The base goes first, so the paths set next hold whatever it did. A test that wants its
        // own folder sets the paths once more before it launches.
        GameTest::SetUp();
        engine::Files::instance().setSearchPaths(desktop::resourceSearchPaths());
    }

    LevelEditor* launchOn(int floor)
    {
        // The floor has to be stored before the launch, since the game starts from the stored one;
        // floor 1 therefore opens with the story and floor 3 does not.
        PlatformCalls::setCurLevel(floor);
        return launch();
    }

    Screen screen() const { return topScreen(LevelEditor::getInstance()); }

    // Ticks until the condition holds, at most `seconds` of game time.
    static bool tickUntil(const std::function<bool()>& condition, double seconds)
    {
        // The condition is asked before each tick, so one that already holds costs no game time,
        // and once more after the loop so that the last tick counts too. It may also act, as
        // pressUntilLeaving and the tests that call keys.update() in it do.
        for (double t = 0; t < seconds; t += 1.0 / 60) {
            if (condition()) return true;
            tick(1.0 / 60);
        }
        return condition();
    }

    bool reach(Screen wanted, double seconds = 10)
    {
        // This waits without pressing anything, so it suits screens that come by themselves.
        return tickUntil([&] { return screen() == wanted; }, seconds);
    }

    // Presses a key once a frame until the screen changes from `from`:
    // buttons fade in and take no tap until they show, as for a finger.
    bool pressUntilLeaving(KeyCommand command, Screen from, double seconds = 10)
    {
        return tickUntil(
            [&] {
                // The screen is looked at before each press, so no press spills over to the next
                // screen. Without this, the Back that closes ABOUT could be followed by one on the
                // main menu, which counts there as the first press towards quitting.
                if (screen() != from) return true;
                keys.carryOut(command);
                return false;
            },
            seconds);
    }

    // GoogleTest builds a new fixture for each test, but the tests that call SetUp and TearDown in
    // a loop keep this same keyboard from round to round.
    desktop::Keyboard keys;
};

TEST_F(KeysTest, EscapeQuitsOnlyWhenPressedTwiceOnTheBareMainMenu)
{
    ASSERT_NE(launchOn(3), nullptr);
    ASSERT_TRUE(reach(Screen::MainMenu));
    // The result of carryOut says whether the program should quit, not whether the key did
    // something: this press shows a notice and still answers false.
    EXPECT_FALSE(keys.carryOut(KeyCommand::Back));
    ASSERT_NE(desktophost::currentNotice(), nullptr) << "the first press says how to quit";
    EXPECT_NE(desktophost::currentNotice()->getString().find("Escape again"), std::string::npos);

    // Too late for the second press: it asks again.
    tick(desktop::kQuitWindow + 0.5);
    // The earlier press has run out, so this one counts as a first press again and starts a new
    // wait.
    EXPECT_FALSE(keys.carryOut(KeyCommand::Back));
    EXPECT_FALSE(engine::Stage::instance().isEnding());

    // The second press comes one second after the repeated first one, so the test needs
    // kQuitWindow to be longer than that.
    tick(1);
    EXPECT_TRUE(keys.carryOut(KeyCommand::Back)) << "the program quits";
}

TEST_F(KeysTest, EscapeClosesEachWindowBackToWhereItWasOpened)
{
    // Each window is opened by calling the game's own handler, which keeps the case about the way
    // back; window is the screen that must show, after the one that Back must lead to.
    struct Case {
        const char* name;
        std::function<void(LevelEditor&)> open;
        Screen window;
        Screen after;
    };
    const Case cases[] = {
        {"about", [](LevelEditor& g) { g.menuAboutPressed(); }, Screen::About, Screen::MainMenu},
        {"reset", [](LevelEditor& g) { g.resetPressed(); }, Screen::Reset, Screen::MainMenu},
        {"extras, still closed", [](LevelEditor& g) { g.menuExtrasPressed(); }, Screen::AvailableAfter,
         Screen::MainMenu},
        {"watch video",
         [](LevelEditor& g) {
             // The handler is the same as in the case before; unblocking the extras first is what
             // makes it lead to the other window.
             PlatformCalls::unblockExtras();
             g.menuExtrasPressed();
         },
         Screen::WatchVideo, Screen::MainMenu},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // GoogleTest has already run SetUp before the body and runs TearDown after it, so the
        // rounds nest inside that pair and the fixture must bear SetUp being called twice in a
        // row. Each round thus gets a newly launched game.
        SetUp();
        LevelEditor* game = launchOn(3);
        ASSERT_NE(game, nullptr);
        ASSERT_TRUE(reach(Screen::MainMenu));
        c.open(*game);
        ASSERT_TRUE(reach(c.window, 1));
        ASSERT_TRUE(pressUntilLeaving(KeyCommand::Back, c.window, 3));
        EXPECT_TRUE(reach(c.after, 1));
        EXPECT_FALSE(engine::Stage::instance().isEnding());
        EXPECT_EQ(PlatformCalls::getCurLevel(), 3) << "the reset window's back is NO";
        TearDown();
    }
}

TEST_F(KeysTest, EscapeSkipsTheStoryAndAnyKeyOrClickDoesToo)
{
    for (const char* how : {"Escape", "Enter", "click"}) {
        SCOPED_TRACE(how);
        SetUp();
        LevelEditor* game = launchOn(1);
        ASSERT_NE(game, nullptr);
        tick(2);
        ASSERT_EQ(screen(), Screen::Intro) << "floor 1 opens with the story";
        // No tick stands between the press and the checks below, so the main menu must be there
        // when the call returns. Any game time that passes is spent inside the call itself, and
        // kMaxArrivalSeconds bounds it.
        const double before = engine::Stage::instance().getTime();
        // The two answers mean different things: true from pointerDown goes with a click that
        // skipped the story, while true from carryOut would mean quit.
        if (std::string(how) == "click")
            EXPECT_TRUE(keys.pointerDown());
        else
            EXPECT_FALSE(keys.carryOut(std::string(how) == "Escape" ? KeyCommand::Back : KeyCommand::Confirm));
        EXPECT_EQ(screen(), Screen::MainMenu);
        EXPECT_TRUE(game->introFinished);
        EXPECT_FALSE(engine::Stage::instance().isEnding());
        EXPECT_LT(engine::Stage::instance().getTime() - before, desktop::kMaxArrivalSeconds);
        TearDown();
    }
}

TEST_F(KeysTest, EscapePausesPlayResumesFromPauseAndLeavesTheCardForTheMenu)
{
    LevelEditor* game = launchOn(3);
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(reach(Screen::MainMenu));
    // Nothing has been highlighted yet, so Enter falls to the screen's main button, PLAY here and
    // on the floor card.
    ASSERT_TRUE(pressUntilLeaving(KeyCommand::Confirm, Screen::MainMenu));
    ASSERT_TRUE(reach(Screen::FloorCard));
    ASSERT_TRUE(pressUntilLeaving(KeyCommand::Confirm, Screen::FloorCard));
    ASSERT_TRUE(reach(Screen::Playing));

    // One press must pause at once, with no tick before the check. Leaving the pause window below
    // takes repeated presses, because its buttons have to show first.
    keys.carryOut(KeyCommand::Back);
    EXPECT_EQ(screen(), Screen::Pause);
    EXPECT_TRUE(game->windowOpen);
    ASSERT_TRUE(pressUntilLeaving(KeyCommand::Back, Screen::Pause));
    EXPECT_FALSE(game->windowOpen) << "resumed";
    EXPECT_EQ(screen(), Screen::Playing);

    // The loss is brought about directly, so the test does not depend on how the hero would be
    // caught on this floor.
    game->gameOver();
    ASSERT_TRUE(reach(Screen::GameOver, 5));
    ASSERT_TRUE(pressUntilLeaving(KeyCommand::Back, Screen::GameOver, 5));
    EXPECT_TRUE(reach(Screen::MainMenu, 2));
    EXPECT_FALSE(engine::Stage::instance().isEnding());
}

TEST_F(KeysTest, TabMovesAVisibleHighlightAndEnterPressesIt)
{
    // The fonts' measures are installed before the launch, so the labels made by the game are
    // already measured with them.
    engine::sdl::installFontMetrics();
    LevelEditor* game = launchOn(3);
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(reach(Screen::MainMenu));
    const ScreenButtons menu = buttonsOf(Screen::MainMenu, *game);
    ASSERT_GE(menu.buttons.size(), 6u) << "play, rank, extras, share, about, reset, sound, music";

    keys.carryOut(KeyCommand::Next);
    EXPECT_EQ(keys.highlighted(), menu.main) << "the first press lands on PLAY";
    // The first button and one press for each further one make exactly one round: with eight
    // buttons, seven more presses, and the next must land on PLAY again.
    std::vector<const engine::Node*> seen{keys.highlighted()};
    for (std::size_t i = 1; i < menu.buttons.size(); ++i) {
        keys.carryOut(KeyCommand::Next);
        seen.push_back(keys.highlighted());
    }
    keys.carryOut(KeyCommand::Next);
    EXPECT_EQ(keys.highlighted(), menu.main) << "Tab wraps round";
    keys.carryOut(KeyCommand::Previous);
    EXPECT_EQ(keys.highlighted(), seen.back()) << "Shift+Tab goes back";
    // Sorting puts equal pointers side by side, so unique would find a button visited twice; as
    // many different entries as buttons means that none was left out. It comes after the check
    // against seen.back(), because sorting loses the order of visit.
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(std::unique(seen.begin(), seen.end()), seen.end()) << "each button once";

    // The frame shows on screen, around the highlighted button.
    ASSERT_NE(keys.highlightFrame(), nullptr);
    // The canvas has the design's size, so one design unit is one pixel and the positions below
    // need no scaling.
    engine::sdl::Canvas canvas(640, 1136);
    canvas.renderStage();
    // The frame's first child is one of its bars, and its box is used as a place on the screen.
    // The engine counts y from the bottom and the canvas from the top, hence the subtraction: a
    // bar centred at 200 is looked for in row 936.
    const engine::Rect bar = keys.highlightFrame()->getChildren()[0]->getBoundingBox();
    const engine::sdl::Rgba edge =
        canvas.pixel(static_cast<int>(bar.origin.x + bar.size.width / 2),
                     1136 - static_cast<int>(bar.origin.y + bar.size.height / 2));
    EXPECT_EQ(edge.r, 255);
    EXPECT_EQ(edge.g, 220);
    EXPECT_EQ(edge.b, 0);

    // To ABOUT by the arrows, then Enter opens it; a click hides the highlight.
    TouchableSprite* about = nullptr;
    for (TouchableSprite* b : menu.buttons)
        if (std::string(b->getNormalTextureName()) == "main_about_text.png") about = b;
    ASSERT_NE(about, nullptr);
    // The count stops the search after one round, so a button the arrows cannot reach fails the
    // check below instead of looping for ever.
    for (std::size_t i = 0; i < menu.buttons.size() && keys.highlighted() != about; ++i)
        keys.carryOut(KeyCommand::Down);
    ASSERT_EQ(keys.highlighted(), about);
    keys.carryOut(KeyCommand::Confirm);
    EXPECT_TRUE(reach(Screen::About, 1));
    keys.pointerDown();
    EXPECT_EQ(keys.highlighted(), nullptr);
}

TEST_F(KeysTest, KeysWaitForTheTutorialButtonAsAFingerMust)
{
    LevelEditor* game = launchOn(2);
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(reach(Screen::MainMenu));
    ASSERT_TRUE(pressUntilLeaving(KeyCommand::Confirm, Screen::MainMenu));
    ASSERT_TRUE(pressUntilLeaving(KeyCommand::Tap, Screen::FloorCard)) << "space presses PLAY off the play field";
    ASSERT_EQ(screen(), Screen::Tutorial);
    // The window's PLAY takes taps only after 3.5 s.
    tick(1);
    // This press comes about one second into the window, too early for PLAY. The half second after
    // it shows that the press was dropped and not kept for later.
    keys.carryOut(KeyCommand::Confirm);
    tick(0.5);
    EXPECT_EQ(screen(), Screen::Tutorial);
    EXPECT_TRUE(game->editorActive);
    // Pressing once a frame for up to 5 s reaches past the 3.5 s, so the first press PLAY accepts
    // closes the window.
    ASSERT_TRUE(pressUntilLeaving(KeyCommand::Confirm, Screen::Tutorial, 5));
    EXPECT_TRUE(reach(Screen::Playing, 1));
    EXPECT_FALSE(game->editorActive);
}

TEST_F(KeysTest, FloorOneIsWonFromTheMainMenuWithKeysAlone)
{
    LevelEditor* game = launchOn(1);
    ASSERT_NE(game, nullptr);
    tick(1);
    keys.carryOut(KeyCommand::Back); // skips the story
    ASSERT_EQ(screen(), Screen::MainMenu);
    ASSERT_TRUE(pressUntilLeaving(KeyCommand::Confirm, Screen::MainMenu));
    ASSERT_TRUE(reach(Screen::FloorCard));
    ASSERT_TRUE(pressUntilLeaving(KeyCommand::Confirm, Screen::FloorCard));
    ASSERT_TRUE(reach(Screen::Tutorial));
    ASSERT_TRUE(pressUntilLeaving(KeyCommand::Confirm, Screen::Tutorial));
    ASSERT_TRUE(reach(Screen::Playing));

    // The hero keeps the last direction asked for until he can take it, so
    // each key waits until he has turned the way of the one before.
    struct Leg {
        // A leg is a key and the direction the hero must then really have; up is +1 in y, as rows
        // count upwards.
        KeyCommand key;
        int dirX, dirY;
    };
    const Leg route[] = {{KeyCommand::Right, 1, 0}, {KeyCommand::Up, 0, 1}, {KeyCommand::Left, -1, 0},
                         {KeyCommand::Up, 0, 1}, {KeyCommand::Right, 1, 0}};
    for (const Leg& leg : route) {
        keys.carryOut(leg.key);
        // This looks at the direction he walks in, not the wanted one. Were Left sent while Up was
        // still waiting for its corridor, it would replace Up and he would miss the turn.
        ASSERT_TRUE(tickUntil([&] { return game->heroDirX == leg.dirX && game->heroDirY == leg.dirY; }, 10))
            << "hero at (" << game->heroCol << ", " << game->heroRow << ")";
    }
    // Winning shows itself as the card of the next floor; the new floor must be both current in
    // the game and stored.
    ASSERT_TRUE(reach(Screen::FloorCard, 20)) << "hero at (" << game->heroCol << ", " << game->heroRow << ")";
    EXPECT_EQ(game->floor, 2);
    EXPECT_EQ(PlatformCalls::getCurLevel(), 2);
}

// Away from the window: play pauses and the sound stops; back, the sound
// resumes and play waits for RESUME. On the main menu nothing pauses.
TEST_F(KeysTest, LeavingTheWindowPausesPlayAndStopsTheSound)
{
    using Kind = engine::headless::AudioCall::Kind;
    // The count runs over every call recorded since the launch, so the expected numbers add up: 1
    // after leaving the main menu, 2 after leaving play.
    const auto count = [this](Kind kind) {
        return std::count_if(audio->calls().begin(), audio->calls().end(),
                             [kind](const engine::headless::AudioCall& call) { return call.kind == kind; });
    };
    LevelEditor* game = launchOn(3);
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(reach(Screen::MainMenu));
    desktop::Presence presence;
    presence.away();
    EXPECT_EQ(screen(), Screen::MainMenu);
    EXPECT_EQ(count(Kind::PauseAllEffects), 1);
    EXPECT_EQ(count(Kind::PauseMusic), 1);
    presence.back();
    EXPECT_EQ(count(Kind::ResumeAllEffects), 1);

    ASSERT_TRUE(pressUntilLeaving(KeyCommand::Confirm, Screen::MainMenu));
    ASSERT_TRUE(pressUntilLeaving(KeyCommand::Confirm, Screen::FloorCard));
    ASSERT_TRUE(reach(Screen::Playing));
    // The hero is sent walking first; if he stood still, the later check that he waits would prove
    // nothing.
    keys.carryOut(KeyCommand::Right);
    tick(1);
    presence.away();
    presence.away();
    EXPECT_TRUE(game->windowOpen);
    EXPECT_EQ(screen(), Screen::Pause);
    EXPECT_EQ(count(Kind::PauseAllEffects), 2) << "away twice counts once";
    const int col = game->heroCol, row = game->heroRow;
    // At the replayer tests' pace of about 0.25 s a cell, five seconds are worth some twenty
    // cells, so a pause that failed to hold would show in his position.
    tick(5);
    EXPECT_EQ(game->heroCol, col) << "the hero waits";
    EXPECT_EQ(game->heroRow, row);
    presence.back();
    EXPECT_EQ(count(Kind::ResumeAllEffects), 2);
    EXPECT_EQ(count(Kind::ResumeMusic), 2);
    EXPECT_TRUE(game->windowOpen) << "play waits for RESUME";
}

TEST_F(KeysTest, HostCallsWithoutADesktopMeaningAnswerWithANotice)
{
    LevelEditor* game = launchOn(7);
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(reach(Screen::MainMenu));
    const ScreenButtons menu = buttonsOf(Screen::MainMenu, *game);
    struct Case {
        const char* button;
        const char* says;
    };
    // The first text depends on the launch above, which stored floor 7. The second press may come
    // while the first notice still shows, and must replace its text.
    for (const Case& c : {Case{"main_rank_text.png", "floor 7"}, Case{"main_share_text.png", "Sharing"}}) {
        SCOPED_TRACE(c.button);
        const engine::Node* button = nullptr;
        for (TouchableSprite* b : menu.buttons)
            if (std::string(b->getNormalTextureName()) == c.button) button = b;
        ASSERT_NE(button, nullptr);
        // The press goes to the node itself, without moving the highlight there, and the half
        // second after it gives the button time to act.
        desktop::pressNode(button);
        tick(0.5);
        ASSERT_NE(desktophost::currentNotice(), nullptr);
        EXPECT_NE(desktophost::currentNotice()->getString().find(c.says), std::string::npos)
            << desktophost::currentNotice()->getString();
    }
    tick(desktophost::kNoticeSeconds + 1);
    EXPECT_EQ(desktophost::currentNotice(), nullptr) << "the notice goes by itself";

    // A promotion icon of the about window opens the store page, or says it cannot.
    for (const bool opens : {true, false}) {
        desktophost::setUrlOpener([opens](const std::string&) { return opens; });
        game->appPressed(engine::Value(0));
        ASSERT_NE(desktophost::currentNotice(), nullptr);
        EXPECT_NE(desktophost::currentNotice()->getString().find(opens ? "Opening" : "No web browser"),
                  std::string::npos);
    }
    // The opener is set outside the fixture and would outlast this test, so it is taken out again.
    desktophost::setUrlOpener(nullptr);
}

TEST_F(KeysTest, F2AndLToggleTheLevelBrowser)
{
    // The browser lists the folder that holds the art's first tile sheet.
    engine::Files::instance().setSearchPaths({scratch.path().string()});
    // An empty file will do, as the browser needs the sheet's place and not its picture. The level
    // file beside it gives the list something to show.
    scratch.write("gamefield_tileset1.png", "");
    scratch.write("Level_001.xml", R"(<hero x="1" y="1"/>)");
    LevelEditor* game = launchOn(3);
    ASSERT_NE(game, nullptr);
    tick(4);
    // The second key opens the browser after Escape has closed it, so the round also covers
    // opening it again.
    for (SDL_Keycode key : {SDLK_F2, SDLK_l}) {
        SCOPED_TRACE(SDL_GetKeyName(key));
        EXPECT_FALSE(keys.carryOut(desktop::commandForKey(key)));
        ASSERT_NE(game->fileListLayer, nullptr);
        EXPECT_TRUE(game->fileListLayer->isVisible());
        EXPECT_EQ(screen(), Screen::LevelBrowser);
        keys.carryOut(KeyCommand::Back);
        // Closing hides the layer and keeps it, which is why it can still be asked here.
        EXPECT_FALSE(game->fileListLayer->isVisible()) << "Escape closes it";
    }
}

} // namespace

namespace {

// An empty level folder is said on screen, not only in the log.
TEST_F(KeysTest, AnEmptyLevelBrowserSaysSoOnScreen)
{
    engine::Files::instance().setSearchPaths({scratch.path().string()});
    // The sheet marks the folder but no level file lies in it, so the folder is found and the list
    // comes out empty.
    scratch.write("gamefield_tileset1.png", "");
    ASSERT_NE(launchOn(3), nullptr);
    tick(4);
    keys.carryOut(KeyCommand::LevelBrowser);
    EXPECT_NE(screen(), Screen::LevelBrowser);
    ASSERT_NE(desktophost::currentNotice(), nullptr);
    EXPECT_NE(desktophost::currentNotice()->getString().find("No level files"), std::string::npos);
}

// The shipped floors in the browser, by keys and wheel: the arrows and Page
// Down move a highlight that the list follows, the wheel scrolls, and Enter
// chooses the highlighted floor.
TEST_F(KeysTest, TheBrowserScrollsByKeysAndWheelAndEnterChooses)
{
    LevelEditor* game = launchOn(3);
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(reach(Screen::MainMenu));
    keys.carryOut(KeyCommand::LevelBrowser);
    ASSERT_EQ(screen(), Screen::LevelBrowser);
    const std::vector<engine::MenuLabelItem*> items = levelBrowserNames(*game);
    ASSERT_EQ(items.size(), 100u);
    const float height = engine::Stage::instance().getWinSize().height;
    // The place in the list of the highlighted name, -1 for none.
    auto highlightedAt = [&] {
        // Names are matched by pointer, so the result is the place in the list as the browser
        // built it.
        const auto at = std::find(items.begin(), items.end(), keys.highlighted());
        return at == items.end() ? -1 : static_cast<int>(at - items.begin());
    };
    auto inView = [&](const engine::Node* node) {
        const float y = node->convertToWorldSpaceAR({}).y;
        return y > 0 && y < height;
    };

    // The name's upper edge is converted, not its middle, so even a partly hidden first line
    // fails.
    EXPECT_LE(items[0]->convertToWorldSpace({0, items[0]->getContentSize().height}).y, height)
        << "the first name is cut off at the top";
    keys.carryOut(KeyCommand::Down);
    EXPECT_EQ(highlightedAt(), 0) << "the first press lands on the first name";
    ASSERT_NE(keys.highlightFrame(), nullptr);
    EXPECT_TRUE(keys.highlightFrame()->isVisible());
    for (int i = 0; i < 3; ++i) keys.carryOut(KeyCommand::PageDown);
    tick(1);
    const int far = highlightedAt();
    // Starting from place 0, three pages must pass place 30, so a page has to be more than ten
    // names.
    EXPECT_GT(far, 30);
    // This one stops the test, because -1 turned into an index would reach far outside the list.
    ASSERT_GE(far, 0);
    EXPECT_TRUE(inView(items[static_cast<std::size_t>(far)])) << "the list did not follow the highlight";

    const float before = game->fileListLayer->getPositionY();
    keys.wheel(2);
    // The list must have moved by the whole step as soon as wheel returns; the turn back below
    // restores its place.
    EXPECT_FLOAT_EQ(game->fileListLayer->getPositionY(), before - 2 * desktop::kWheelStep)
        << "the wheel away shows earlier names";
    keys.wheel(-2);
    tick(1);

    keys.carryOut(KeyCommand::Up);
    // The wheel moved the list but not the highlight, so Up goes on from the name the page keys
    // had reached.
    EXPECT_EQ(highlightedAt(), far - 1);
    // The text is read before Enter, which closes the browser.
    const std::string chosen = items[static_cast<std::size_t>(far - 1)]->getLabel()->getString();
    keys.carryOut(KeyCommand::Confirm);
    EXPECT_NE(screen(), Screen::LevelBrowser);
    // The first six characters, as in "Level_", are skipped; stoi reads the digits in base ten in
    // spite of leading zeros and stops at whatever follows, so "030.xml" gives 30.
    EXPECT_EQ(game->floor, std::stoi(chosen.substr(6)));
}

// Every notice wraps inside the screen at the narrowest design width (640):
// the ranking's, with the highest floor in it, the longest the desktop
// gives, and a text with a word longer than any line.
TEST_F(KeysTest, NoticesWrapWithinTheScreenWidth)
{
    engine::sdl::installFontMetrics();
    LevelEditor* game = launchOn(100);
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(reach(Screen::MainMenu));
    const float width = engine::Stage::instance().getWinSize().width;
    // The test is about the narrowest screen, so it stops if the stage has another width.
    ASSERT_EQ(width, 640);

    // Eighty wide letters fit on no line, so the wrapping has to break inside the word.
    const std::string longWord(80, 'W');
    for (const std::string& text :
         {std::string("RANKING"), std::string("Sharing is not available on the desktop"),
          std::string("A notice with ") + longWord + " in the middle of it"}) {
        SCOPED_TRACE(text);
        // "RANKING" is a mark, not a text: it calls the ranking, which words its own notice from
        // the stored floor 100.
        if (text == "RANKING")
            jni_showLeaderboards();
        else
            desktophost::showNotice(text);
        const engine::Label* label = desktophost::currentNotice();
        ASSERT_NE(label, nullptr);
        const std::string shown = label->getString();
        if (text == "RANKING") {
            // The number is looked for in the wrapped text, so a line break inside it would fail
            // as well.
            EXPECT_NE(shown.find("100"), std::string::npos) << "the floor number is lost: " << shown;
        }
        std::size_t start = 0;
        std::string joined;
        while (start <= shown.size()) {
            // On the last line find returns npos and min turns it into the text's end; start then
            // lies one past the end and the loop stops. For "ab\ncd" the lines are 0 to 2 and 3 to
            // 5, and the next start is 6.
            const std::size_t end = std::min(shown.find('\n', start), shown.size());
            const std::string line = shown.substr(start, end - start);
            const float lineWidth =
                engine::FontMetrics::installed()->measure(line, label->getFontName(), label->getFontSize(), true).width;
            // A line may take 608 of the 640, which leaves 16 on each side when it is centred.
            EXPECT_LE(lineWidth, width - 32) << "'" << line << "' is wider than the screen";
            joined += line;
            start = end + 1;
        }
        // The first child beside the label is the band behind it. Both boxes are in their common
        // parent's coordinates, so they compare directly.
        const engine::Rect band = label->getParent()->getChildren()[0]->getBoundingBox();
        EXPECT_GE(band.origin.x, 0);
        EXPECT_LE(band.origin.x + band.size.width, width);
        const engine::Rect box = label->getBoundingBox();
        EXPECT_GE(box.origin.x, band.origin.x);
        EXPECT_LE(box.origin.x + box.size.width, band.origin.x + band.size.width);
        if (text != "RANKING") {
            std::string letters = text;
            // A break may replace a blank or fall inside the long word, so both texts are compared
            // without blanks: the letters and their order must survive.
            letters.erase(std::remove(letters.begin(), letters.end(), ' '), letters.end());
            joined.erase(std::remove(joined.begin(), joined.end(), ' '), joined.end());
            EXPECT_EQ(joined, letters) << "the wrapping lost or changed words";
        }
    }
}

// An arrow pressed at once after the tutorial window's PLAY, or the pause
// window's RESUME, while the window still closes and play takes no swipe,
// is kept and reaches the hero when play begins; one pressed on a window
// that stays is not.
TEST_F(KeysTest, AnArrowRightAfterPlayOrResumeIsKeptForPlay)
{
    LevelEditor* game = launchOn(1);
    ASSERT_NE(game, nullptr);
    tick(1);
    keys.carryOut(KeyCommand::Back);
    ASSERT_TRUE(pressUntilLeaving(KeyCommand::Confirm, Screen::MainMenu));
    ASSERT_TRUE(reach(Screen::FloorCard));
    ASSERT_TRUE(pressUntilLeaving(KeyCommand::Confirm, Screen::FloorCard));
    ASSERT_TRUE(reach(Screen::Tutorial));
    // The list of buttons stays empty until PLAY can be pressed, so waiting for it replaces a
    // fixed delay.
    ASSERT_TRUE(tickUntil([&] { return !buttonsOf(Screen::Tutorial, *game).buttons.empty(); }, 6));

    keys.carryOut(KeyCommand::Right);
    tick(0.1);
    // A kept arrow is handed on by update, so calling it here shows that nothing was kept.
    keys.update();
    EXPECT_EQ(game->wantedDirX, 0) << "an arrow on a window that stays moves only the highlight";

    keys.carryOut(KeyCommand::Confirm);
    // One frame lets the press on PLAY take effect, while the window is still on screen for the
    // arrow to arrive in.
    tick(1.0 / 60);
    keys.carryOut(KeyCommand::Right);
    EXPECT_EQ(screen(), Screen::Tutorial) << "the window is still closing";
    ASSERT_TRUE(tickUntil(
        [&] {
            // As in the running program, update has to be called frame after frame: the kept arrow
            // can be handed over when play begins, not before.
            keys.update();
            return screen() == Screen::Playing && game->wantedDirX == 1;
        },
        1))
        << "the arrow was dropped";

    // Pause, RESUME, and at once Up.
    ASSERT_TRUE(tickUntil([&] { return game->heroDirX == 1; }, 2));
    keys.carryOut(KeyCommand::Back);
    ASSERT_TRUE(reach(Screen::Pause));
    // Escape opened the window at once, but RESUME can be pressed only when input is free again
    // and the button shows; an earlier Enter would be lost.
    ASSERT_TRUE(tickUntil(
        [&] { return !game->inputBlocked && !buttonsOf(Screen::Pause, *game).buttons.empty(); }, 3));
    keys.carryOut(KeyCommand::Confirm);
    tick(1.0 / 60);
    // Up is used because he already walks right: a leftover of the first arrow cannot pass for
    // this one.
    keys.carryOut(KeyCommand::Up);
    EXPECT_EQ(screen(), Screen::Pause);
    EXPECT_TRUE(tickUntil(
        [&] {
            keys.update();
            return screen() == Screen::Playing && game->wantedDirY == 1;
        },
        1))
        << "the arrow after RESUME was dropped";
}

} // namespace
