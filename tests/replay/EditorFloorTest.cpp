// The authors' editor as an author uses it: the program's start with
// --edit on an empty floor, the palette and the field pressed through the
// engine's touch dispatch, the desktop's keys for the rest; the floor is
// checked, solved, test-played, saved, and the saved file is then won by
// the replayer on the route the editor's solver finds.
#include "support/TempDirectory.h"

#include "window/EditorKeys.h"
#include "window/EditorReports.h"
#include "window/Keyboard.h"
#include "window/SdlKeys.h"
#include "window/SolverSentences.h"
#include "window/SolverTrial.h"
#include "window/SearchPaths.h"
#include "Building.h"
#include "Replayer.h"

#include "app/GameApplication.h"
#include "app/General.h"
#include "app/LevelEditor.h"
#include "authoring/FloorEditor.h"
#include "platform/PlatformCalls.h"
#include "widgets/TouchableSprite.h"
#include "world/FloorPlan.h"

#include "engine/AudioEngine.h"
#include "engine/Files.h"
#include "engine/FrameCache.h"
#include "engine/Headless.h"
#include "engine/KeyValueStore.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Random.h"
#include "engine/SpriteFrame.h"
#include "engine/Stage.h"
#include "engine/Texture.h"
#include "engine/TouchDispatcher.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>

namespace {

using Command = FloorEditor::Command;

// The file name Level_016.xml and the title " Floor 16 " in the tests are written out by hand and
// must change with this number.
constexpr int floorNumber = 16; // no tutorial window, and guards come before it

class EditorFloor : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = scratch.path();
        engine::Stage::instance().reset();
        audio = &engine::headless::install({640, 1136});
        engine::KeyValueStore::instance().close();
        engine::Files::instance().setSearchPaths({folder.string()});
        engine::seedRandom(1);
        desktop::installEditorReports();
        app = std::make_unique<GameApplication>();
        app->applicationDidFinishLaunching();
    }
    void TearDown() override
    {
        closeGame();
    }
    void closeGame()
    {
        engine::Stage::instance().reset();
        engine::KeyValueStore::instance().close();
        engine::FrameCache::instance().clear();
        engine::TextureCache::instance().clear();
        app.reset();
    }

    static void tick(double seconds)
    {
        for (double t = 0; t < seconds - 1e-9; t += 1.0 / 60) engine::Stage::instance().tick(1.0 / 60);
    }
    static void key(SDL_Keycode sym, Uint16 mod = KMOD_NONE)
    {
        SDL_Keysym k{};
        k.sym = sym;
        k.mod = mod;
        desktop::editorKey(k);
    }
    // View coordinates (y down) of a cell's tile.
    static engine::Vec2 cellPoint(int col, int row)
    {
        const float lift = 100.0f + (1136.0f - General::windowSize.height);
        const float x = 20.0f + (General::windowSize.width - 640.0f) / 2 + 40.0f * static_cast<float>(col);
        return {x, General::windowSize.height - (296.0f + 40.0f * static_cast<float>(row) - lift)};
    }
    static void tapCell(int col, int row)
    {
        engine::TouchDispatcher& touches = engine::Stage::instance().touches();
        touches.touchBegan(1, cellPoint(col, row));
        touches.touchEnded(1, cellPoint(col, row));
    }
    static void dragRow(int row, int fromCol, int toCol)
    {
        engine::TouchDispatcher& touches = engine::Stage::instance().touches();
        touches.touchBegan(1, cellPoint(fromCol, row));
        for (int col = fromCol + 1; col <= toCol; ++col) touches.touchMoved(1, cellPoint(col, row));
        touches.touchEnded(1, cellPoint(toCol, row));
    }
    static void choose(FloorEditor& editor, EditorTool tool)
    {
        TouchableSprite* button = editor.paletteButton(tool);
        ASSERT_NE(button, nullptr);
        const engine::Vec2 at = button->convertToWorldSpaceAR({});
        const engine::Vec2 view(at.x, General::windowSize.height - at.y);
        engine::TouchDispatcher& touches = engine::Stage::instance().touches();
        touches.touchBegan(1, view);
        touches.touchEnded(1, view);
        tick(1.0 / 60);
        ASSERT_EQ(editor.tool(), tool) << toolName(tool);
    }
    // The solver runs beside the game: the frames go on until its verdict
    // is in (at most a minute of the machine's time).
    static bool waitForVerdict(const FloorEditor& editor)
    {
        const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (editor.isSolving() && std::chrono::steady_clock::now() < give_up) {
            tick(1.0 / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return !editor.isSolving();
    }
    static void turnTo(FloorEditor& editor, int direction)
    {
        while (editor.direction() != direction) key(SDLK_r);
    }

    // Made afresh for each test, so runs of the suite side by side never share it.
    enginetest::TempDirectory scratch;
    std::filesystem::path folder;
    std::unique_ptr<GameApplication> app;
    // Not owned: it is the recorder that the headless install hands out, set anew for each test.
    engine::headless::RecordingAudio* audio = nullptr;
};

// Reads the bytes unchanged; a file that cannot be opened gives an empty string.
std::string fileText(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

} // namespace

TEST_F(EditorFloor, AFloorMadeFromAnEmptyFieldIsSavedAndWonByTheReplayer)
{
    ASSERT_TRUE(desktop::openEditorAtStart(floorNumber));
    FloorEditor* editor = FloorEditor::current();
    ASSERT_NE(editor, nullptr);
    LevelEditor& game = *LevelEditor::getInstance();
    FloorPlan empty;
    empty.title = " Floor 16 ";
    EXPECT_EQ(editor->plan(), empty);
    EXPECT_TRUE(game.editorActive);
    EXPECT_FALSE(game.inMainMenu);
    // The start-up's sounds were held back; the helicopter's loop is stopped
    // and the sound switch holds again.
    EXPECT_EQ(game.loopingEffectId, -1);
    EXPECT_FLOAT_EQ(engine::AudioEngine::instance().getEffectsVolume(), 1.0f);

    // The bottom row by one drag, one more wall for the exit door.
    choose(*editor, EditorTool::Wall);
    dragRow(0, 0, 15);
    EXPECT_EQ(editor->plan().walls.size(), 16u);
    tapCell(10, 1);
    EXPECT_NE(game.wallSprites[1 * 16 + 10], game.emptyCellSprite);
    // Skinned as the author works: the row's end has a neighbour on one side only.
    ASSERT_NE(game.wallSprites[0]->getSpriteFrame(), nullptr);
    EXPECT_NE(game.wallSprites[0]->getSpriteFrame()->getName().find("_up_7_"), std::string::npos);

    choose(*editor, EditorTool::Hero);
    tapCell(2, 1);
    choose(*editor, EditorTool::Entrance);
    turnTo(*editor, 1);
    tapCell(2, 0);
    choose(*editor, EditorTool::Exit);
    turnTo(*editor, 0);
    tapCell(10, 1);
    ASSERT_TRUE(editor->plan().exit);
    EXPECT_EQ(*editor->plan().exit, (PlanCell{9, 1}));

    // A guard far up the field, pacing a path drawn with the path tool.
    choose(*editor, EditorTool::Guard);
    tapCell(5, 15);
    choose(*editor, EditorTool::Path);
    tapCell(12, 15);
    ASSERT_EQ(editor->plan().zombies.size(), 1u);
    EXPECT_EQ(editor->plan().zombies[0].path, (std::vector<PlanCell>{{5, 15}, {12, 15}}));
    ASSERT_EQ(game.zombieGroups[0].size(), 3u);
    EXPECT_TRUE(game.zombieGroups[0][2]->isShown()) << "markers show in the edit view";

    // Keys: a countdown of two seconds, another look, and an edit undone.
    for (int i = 0; i < 3; ++i) key(SDLK_EQUALS);
    key(SDLK_MINUS);
    EXPECT_EQ(editor->plan().seconds, 2);
    const int look = game.tilesetNumber;
    key(SDLK_t);
    EXPECT_NE(game.tilesetNumber, look);
    const FloorPlan finished = editor->plan();
    key(SDLK_8); // the key tool
    EXPECT_EQ(editor->tool(), EditorTool::Key);
    tapCell(7, 7);
    EXPECT_NE(editor->plan(), finished);
    key(SDLK_z, KMOD_LCTRL);
    EXPECT_EQ(editor->plan(), finished);
    key(SDLK_y);
    EXPECT_NE(editor->plan(), finished);
    key(SDLK_z);
    EXPECT_EQ(editor->plan(), finished);
    EXPECT_EQ(game.pickupSprites[7 * 16 + 7], game.emptyCellSprite);

    EXPECT_EQ(editor->faults(), std::vector<std::string>{});
    EXPECT_NE(editor->panelText().find("Checks: no faults"), std::string::npos);
    key(SDLK_v);
    EXPECT_TRUE(editor->isSolving());
    EXPECT_NE(editor->panelText().find("Solver:\nsolving"), std::string::npos) << editor->panelText();
    ASSERT_TRUE(waitForVerdict(*editor));
    const std::vector<std::string>& solution = editor->solution();
    ASSERT_EQ(solution.size(), 2u);
    EXPECT_EQ(solution[0].rfind("Solved: the hero wins on all 10 test seeds, by a route of 1 command with ", 0), 0u)
        << solution[0];
    EXPECT_EQ(solution[1], "It begins: at 2,1 go right.");
    EXPECT_NE(editor->panelText().find("Solver:\nSolved: "), std::string::npos) << editor->panelText();

    // A test play is won, and the editor comes back with the progress unchanged.
    const int stored = PlatformCalls::getCurLevel();
    key(SDLK_p);
    EXPECT_TRUE(editor->isTestPlaying());
    EXPECT_FALSE(game.editorActive);
    EXPECT_FALSE(game.zombieGroups[0][2]->isShown()) << "markers hide in play";
    tick(0.5);
    engine::TouchDispatcher& touches = engine::Stage::instance().touches();
    const engine::Vec2 centre = General::centerPoint;
    touches.touchBegan(7, centre);
    touches.touchMoved(7, centre + engine::Vec2(60, 0));
    touches.touchEnded(7, centre + engine::Vec2(60, 0));
    tick(8);
    const std::vector<std::string> effects = audio->playedEffects();
    EXPECT_EQ(std::count(effects.begin(), effects.end(), "win.mp3"), 1);
    EXPECT_FALSE(editor->isTestPlaying());
    EXPECT_EQ(PlatformCalls::getCurLevel(), stored);
    EXPECT_EQ(game.floor, floorNumber);
    EXPECT_EQ(editor->plan(), finished);

    key(SDLK_s, KMOD_LCTRL);
    EXPECT_FALSE(editor->hasUnsavedEdits());
    const std::string saved = fileText(folder / "Level_016.xml");
    EXPECT_EQ(readFloorPlan(saved), finished);
    EXPECT_EQ(desktop::floorChecks(floorNumber, saved), std::vector<std::string>{});
    // The solver is stopped when it takes longer than it is given, waited
    // for or asked frame by frame: on the shipped floor of the longest
    // search (more than half a second), not on this one, which it solves in
    // less time than the asking takes.
    const int longFloor = 83;
    const std::optional<std::string> longSearch = replay::readText(replay::levelFile(replay::defaultPaths(), longFloor));
    ASSERT_TRUE(longSearch);
    const desktop::SolverVerdict hurried = desktop::trySolver(longFloor, *longSearch, 0.01);
    EXPECT_FALSE(hurried.solved);
    EXPECT_EQ(hurried.line.rfind("stopped after 0 s", 0), 0u) << hurried.line;
    desktop::SolverTrial asked(longFloor, *longSearch, 0.01);
    std::optional<desktop::SolverVerdict> late;
    while (!(late = asked.poll())) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(late->line.rfind("stopped after 0 s", 0), 0u) << late->line;
    const desktop::SolverVerdict solved = desktop::trySolver(floorNumber, saved);
    ASSERT_TRUE(solved.solved) << solved.line;
    const replay::RouteParse route = replay::parseRoute(solved.route);
    ASSERT_TRUE(route.route) << route.error;

    key(SDLK_ESCAPE);
    EXPECT_EQ(FloorEditor::current(), nullptr);
    tick(1);
    EXPECT_TRUE(game.inMainMenu);

    closeGame();
    replay::ReplayOptions options;
    options.floor = floorNumber;
    options.searchPaths = {folder.string()};
    options.timeout = 30;
    const replay::ReplayResult result = replay::replayFloor(*route.route, options);
    EXPECT_EQ(result.outcome, replay::ReplayResult::Outcome::Won) << replay::summary(result);
}

TEST_F(EditorFloor, TheSolverSaysHowFarItGotOnAFloorThatCannotBeWon)
{
    // The hero walks a closed room of three cells; the exit lies outside it.
    std::ofstream(folder / "Level_016.xml")
        << "<hero x='2' y='2'/><exit x='9' y='2'/><walls><w x='1' y='2'/><w x='5' y='2'/><w x='2' y='1'/>"
           "<w x='3' y='1'/><w x='4' y='1'/><w x='2' y='3'/><w x='3' y='3'/><w x='4' y='3'/></walls>";
    ASSERT_TRUE(desktop::openEditorAtStart(floorNumber));
    FloorEditor* editor = FloorEditor::current();
    ASSERT_NE(editor, nullptr);
    ASSERT_EQ(editor->plan().walls.size(), 8u);

    key(SDLK_F7);
    ASSERT_TRUE(waitForVerdict(*editor));
    const std::vector<std::string>& solution = editor->solution();
    ASSERT_EQ(solution.size(), 2u);
    EXPECT_EQ(solution[0], "Not solved: the solver tried every way the hero can go, and none wins.");
    EXPECT_EQ(solution[1].rfind("The try that got furthest had gathered ", 0), 0u) << solution[1];
    EXPECT_NE(solution[1].find("with no way left open to its next goal."), std::string::npos) << solution[1];
    for (const std::string& line : solution)
        for (const char* raw : {"-1", "tries", "short of"})
            EXPECT_EQ(line.find(raw), std::string::npos) << "the search's own figure '" << raw << "' in: " << line;
    EXPECT_NE(editor->panelText().find("Solver:\nNot solved: "), std::string::npos) << editor->panelText();
    // Wrapped within the panel, which stands 10 units in from each side.
    std::istringstream panel(editor->panelText());
    for (std::string line; std::getline(panel, line);)
        EXPECT_LE(engine::measureText(line, "Arial", 15, true).width, General::windowSize.width - 20) << line;
}

// While the solver works the window goes on: the panel says so, an edit or
// a test play waits with a word why instead of running later, a tool may
// still be chosen, and Escape cancels the solve (a second Escape would
// leave the editor).
TEST_F(EditorFloor, TheSolverRunsBesideTheWindowAndEscapeCancelsIt)
{
    std::ofstream(folder / "Level_016.xml") << "<hero x='2' y='2'/><exit x='9' y='2'/>";
    ASSERT_TRUE(desktop::openEditorAtStart(floorNumber));
    FloorEditor* editor = FloorEditor::current();
    ASSERT_NE(editor, nullptr);
    const FloorPlan before = editor->plan();

    // The keys come in the frame of V: the solver, a program of its own,
    // has not answered yet (the frames poll it).
    key(SDLK_v);
    ASSERT_TRUE(editor->isSolving());
    key(SDLK_p);
    EXPECT_FALSE(editor->isTestPlaying()) << "a test play started while the solver worked";
    EXPECT_NE(editor->statusText().find("edits wait"), std::string::npos) << editor->statusText();
    key(SDLK_EQUALS);
    tapCell(7, 7);
    EXPECT_EQ(editor->plan(), before) << "an edit went through while the solver worked";
    key(SDLK_8);
    EXPECT_EQ(editor->tool(), EditorTool::Key);

    key(SDLK_ESCAPE);
    EXPECT_FALSE(editor->isSolving());
    EXPECT_EQ(FloorEditor::current(), editor) << "Escape left the editor instead of cancelling";
    ASSERT_EQ(editor->solution().size(), 1u);
    EXPECT_NE(editor->solution()[0].find("cancelled"), std::string::npos);
    tick(1);
    EXPECT_FALSE(editor->isTestPlaying()) << "the refused test play ran afterwards";
    EXPECT_NE(editor->solution()[0].find("cancelled"), std::string::npos) << "the verdict was cleared";

    key(SDLK_v);
    ASSERT_TRUE(waitForVerdict(*editor));
    EXPECT_EQ(editor->solution()[0].rfind("Solved: ", 0), 0u) << editor->solution()[0];
}

// A test play that ends in a death leaves the settings as they were: the
// floor to continue from, the mines, and the advertisements' counts.
TEST_F(EditorFloor, ATestPlayLeavesNoMarkInTheSettings)
{
    std::ofstream(folder / "Level_016.xml") << "<hero x='2' y='2'/><holes><h x='1' y='2'/></holes>";
    engine::KeyValueStore& store = engine::KeyValueStore::instance();
    ASSERT_TRUE(store.open((folder / "settings.db").string()));
    ASSERT_TRUE(desktop::openEditorAtStart(floorNumber));
    FloorEditor* editor = FloorEditor::current();
    ASSERT_NE(editor, nullptr);
    const int floor = PlatformCalls::getCurLevel();
    const int mines = PlatformCalls::getBombsCount();
    const int storedFloor = store.getInt("curLevel", -1);

    key(SDLK_p);
    ASSERT_TRUE(editor->isTestPlaying());
    tick(0.5);
    engine::TouchDispatcher& touches = engine::Stage::instance().touches();
    const engine::Vec2 centre = General::centerPoint;
    touches.touchBegan(7, centre);
    touches.touchMoved(7, centre + engine::Vec2(-60, 0));
    touches.touchEnded(7, centre + engine::Vec2(-60, 0));
    ASSERT_TRUE(editor->isTestPlaying());
    tick(8);
    EXPECT_FALSE(editor->isTestPlaying()) << "the hero did not die and the editor did not come back";
    EXPECT_EQ(store.getInt("curLevel", -1), storedFloor);
    EXPECT_EQ(PlatformCalls::getCurLevel(), floor);
    EXPECT_EQ(PlatformCalls::getBombsCount(), mines);
    for (int threshold = 1; threshold <= 10; ++threshold)
        EXPECT_FALSE(store.has("chartboostCounter" + std::to_string(threshold))) << threshold;
    EXPECT_FALSE(PlatformCalls::areSettingsAside());
}

// A new floor's picture and its checks agree: no hero is drawn, and the
// checks say so in the floor's words, not the file's. The status line says
// where a door stands and which way it faces, and names the cell under the
// pointer as the checks and the solver's routes name cells.
TEST_F(EditorFloor, ANewFloorShowsNoHeroAndTheStatusSpeaksAsAPlayer)
{
    ASSERT_TRUE(desktop::openEditorAtStart(floorNumber));
    FloorEditor* editor = FloorEditor::current();
    ASSERT_NE(editor, nullptr);
    LevelEditor& game = *LevelEditor::getInstance();
    EXPECT_FALSE(editor->plan().hero);
    EXPECT_FALSE(game.heroSprite->isVisible()) << "a hero is drawn on a floor the checks say has none";
    const std::vector<std::string>& faults = editor->faults();
    EXPECT_NE(std::find(faults.begin(), faults.end(), "the floor has no hero"), faults.end());
    for (const std::string& fault : faults) EXPECT_EQ(fault.find('<'), std::string::npos) << fault;

    choose(*editor, EditorTool::Hero);
    tapCell(3, 4);
    EXPECT_TRUE(game.heroSprite->isVisible());

    choose(*editor, EditorTool::Lattice);
    turnTo(*editor, 2);
    EXPECT_NE(editor->statusText().find("in a left-hand wall, facing right"), std::string::npos)
        << editor->statusText();
    choose(*editor, EditorTool::Hunter);
    turnTo(*editor, 0);
    EXPECT_NE(editor->statusText().find("facing down"), std::string::npos) << editor->statusText();

    editor->pointAt(cellPoint(7, 12));
    EXPECT_NE(editor->statusText().find("cell (7, 12)"), std::string::npos) << editor->statusText();
    editor->pointAt(std::nullopt);
    EXPECT_EQ(editor->statusText().find("cell ("), std::string::npos);
}

TEST_F(EditorFloor, EOpensTheFloorInPlayAndTheEditorTakesEveryKey)
{
    std::ofstream(folder / "Level_006.xml") << "<hero x='2' y='2'/><walls><w x='6' y='6'/></walls>";
    tick(2);
    LevelEditor& game = *LevelEditor::getInstance();
    // A floor in play, as the level browser or the floor card starts one.
    game.inMainMenu = false;
    game.floor = 6;
    game.loadLevel(6);
    // Despite its name this does not open the authors' editor, as the check after it shows; that
    // is left to the E key.
    game.editorMode();
    ASSERT_FALSE(game.editorActive);

    key(SDLK_e);
    FloorEditor* editor = FloorEditor::current();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->floorNumber(), 6);
    EXPECT_TRUE(game.editorActive);
    ASSERT_EQ(editor->plan().walls.size(), 1u);

    // Play's keys do nothing to the floor while the editor shows.
    SDL_Keysym arrow{};
    arrow.sym = SDLK_LEFT;
    // True means the editor took the key, though an arrow does nothing in it.
    EXPECT_TRUE(desktop::editorKey(arrow));
    tick(0.5);
    EXPECT_EQ(editor->plan().walls.size(), 1u);
    // Column 2 is where the file puts the hero, so half a second after the arrow he has not moved.
    EXPECT_EQ(game.heroCol, 2);
}

TEST_F(EditorFloor, AFloorChosenInTheLevelBrowserOpensInTheEditorWithE)
{
    // This test needs the real floors for the browser to list, so the empty folder is replaced as
    // the search path.
    engine::Files::instance().setSearchPaths(desktop::resourceSearchPaths());
    tick(2);
    LevelEditor& game = *LevelEditor::getInstance();
    desktop::Keyboard().carryOut(desktop::commandForKey(SDLK_l));
    ASSERT_NE(game.fileListMenu, nullptr);
    ASSERT_TRUE(game.fileListMenu->isVisible());

    // The first name the list shows on the screen.
    engine::MenuLabelItem* chosen = nullptr;
    for (engine::Node* child : game.fileListMenu->getChildren()) {
        auto* item = dynamic_cast<engine::MenuLabelItem*>(child);
        if (!item) continue;
        const engine::Size size = item->getContentSize();
        const engine::Vec2 centre = item->convertToWorldSpace({size.width / 2, size.height / 2});
        // The list can run past the screen, so only an item whose centre lies more than 200 from
        // both the top and the bottom is taken, where a touch can reach it.
        if (centre.y > 200 && centre.y < General::windowSize.height - 200) {
            chosen = item;
            break;
        }
    }
    ASSERT_NE(chosen, nullptr);
    const std::string name = chosen->getLabel()->getString();
    // The three digits follow "Level_": "Level_016" gives "016", which stoi reads as decimal 16.
    const int floor = std::stoi(name.substr(6, 3));
    const engine::Size size = chosen->getContentSize();
    const engine::Vec2 centre = chosen->convertToWorldSpace({size.width / 2, size.height / 2});
    engine::TouchDispatcher& touches = engine::Stage::instance().touches();
    touches.touchBegan(1, {centre.x, General::windowSize.height - centre.y});
    touches.touchEnded(1, {centre.x, General::windowSize.height - centre.y});
    tick(0.1);
    ASSERT_EQ(game.floor, floor) << name;
    // Rests on which floor the browser shows first: if the list's order or the tutorial floors
    // change, this may fail with the editor still sound.
    EXPECT_TRUE(game.tutorialShowing) << name << " has a tutorial window, which the editor must put away";

    key(SDLK_e);
    FloorEditor* editor = FloorEditor::current();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->floorNumber(), floor);
    const std::string path = engine::Files::instance().fullPathForName(name + ".xml");
    // The editor's plan must equal the floor's own file, so opening a floor from play brings in
    // nothing that play changed.
    EXPECT_EQ(readFloorPlan(fileText(path)), editor->plan());
    EXPECT_FALSE(game.fileListMenu->isVisible());
    EXPECT_FALSE(game.tutorialShowing);
    EXPECT_TRUE(game.editorActive);
    key(SDLK_ESCAPE);
    EXPECT_EQ(FloorEditor::current(), nullptr);
}

namespace {

// The verdict lines the solve program prints, told as sentences: no count
// of tries past the budget, no -1, the unknown passed on whole.
TEST(SolverSentences, EachVerdictReadsAsPlainSentences)
{
    struct Case {
        bool solved;
        const char* line;
        std::vector<std::string> sentences;
    };
    const Case cases[] = {
        {true, "solved on 10 seeds in 0.23 s (60 tries), 19 commands, 1 decision points",
         {"Solved: the hero wins on all 10 test seeds, by a route of 19 commands with 1 place to choose a way "
          "(found in 0.2 s)."}},
        {false,
         "NOT SOLVED in 10.02 s: no route on 10 seeds (out of tries, 4002 tries): the furthest try gathered 3 "
         "things and stood at (4, 5) after 12.3 s, -1 steps short of its next goal",
         {"Not solved: no winning route turned up in the 4,000 tries the editor gives the solver; the floor may "
          "still be winnable.",
          "The try that got furthest had gathered 3 things and stood at (4, 5) after 12.3 s of play, with no way "
          "left open to its next goal."}},
        {false,
         "NOT SOLVED in 1.00 s: no route on 10 seeds (every way searched, 12 tries): the furthest try gathered 1 "
         "things and stood at (2, 2) after 0.5 s, 7 steps short of its next goal",
         {"Not solved: the solver tried every way the hero can go, and none wins.",
          "The try that got furthest had gathered 1 thing and stood at (2, 2) after 0.5 s of play, 7 steps from "
          "its next goal."}},
        {false, "NOT SOLVED in 0.10 s: no route (every way searched): lost before the first decision: caught",
         {"Not solved: the solver tried every way the hero can go, and none wins.",
          "The hero is lost before his first choice of way: caught."}},
        {false, "the solve program did not start", {"The solver could not run: the solve program did not start."}},
        {false, "stopped after 30 s, before its 4000 tries were done",
         {"Not solved: the solver was stopped after 30 s, before its 4,000 tries were done; the floor may still be "
          "winnable."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        desktop::SolverVerdict verdict;
        verdict.solved = c.solved;
        verdict.line = c.line;
        EXPECT_EQ(desktop::verdictSentences(16, verdict), c.sentences);
    }
}

} // namespace
