// The editor on a running game: which files it opens and where it saves
// them (through links, beside the shipped floors, never over a file it
// could not read), a save that fails, what a killed save left, and leaving
// with unsaved edits.
#include "FloorFixture.h"

#include "app/General.h"
#include "authoring/FloorEditor.h"
#include "platform/PlatformCalls.h"

#include "engine/Log.h"

#include "engine/TouchDispatcher.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Matches a substring against every line captured so far, so a hit shows that the message was
// logged at some point, not which call logged it.
bool logged(const std::string& part)
{
    for (const std::string& line : engine::logcapture::lines())
        if (line.find(part) != std::string::npos) return true;
    return false;
}

std::string fileText(const fs::path& path)
{
    // Binary mode keeps the bytes as they are on disk, so tests can compare a file with the exact
    // text written to it. A file that cannot be opened reads as an empty string.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The leading comment becomes the plan's title. The wall at (5, 5) and the hero at (2, 2) leave
// (7, 7) and (8, 8) free for the tests to tap; a tap on an existing wall would take it away
// instead.
const char* const smallFloor = "<!-- Floor 4: small -->\n<hero x='2' y='2'/><walls><w x='5' y='5'/></walls>";

class FloorEditorTest : public FloorTest {
protected:
    // Adds a wall through the real touch dispatch.
    void tapCell(int col, int row)
    {
        // The window height cancels out: the touch lands at y = 940 - 40 * row whatever the
        // screen. Row 7 gives 1136 - (576 - 100) = 660 on a height of 1136, and 960 - (576 - 276)
        // = 660 on one of 960.
        const float lift = 100.0f + (1136.0f - General::windowSize.height);
        const engine::Vec2 at(20.0f + 40.0f * static_cast<float>(col),
                              General::windowSize.height - (296.0f + 40.0f * static_cast<float>(row) - lift));
        // Began and ended at the same point, with no move between, make a tap that touches one
        // cell.
        engine::Stage::instance().touches().touchBegan(3, at);
        engine::Stage::instance().touches().touchEnded(3, at);
    }
};

} // namespace

TEST_F(FloorEditorTest, RefusesFloorsOutsideTheBuildingAndFilesItCannotRead)
{
    // 0 and 101 lie just outside the floor numbers at either end.
    EXPECT_EQ(FloorEditor::open(*game, 0), nullptr);
    EXPECT_EQ(FloorEditor::open(*game, 101), nullptr);
    // The text breaks off inside an attribute. The refusal must leave these bytes on disk
    // untouched and no editor open.
    writeFloor(4, "<walls><w x='1'");
    EXPECT_EQ(FloorEditor::open(*game, 4), nullptr);
    EXPECT_TRUE(logged("cannot be read as a level file"));
    EXPECT_EQ(fileText(scratch / "Level_004.xml"), "<walls><w x='1'");
    EXPECT_EQ(FloorEditor::current(), nullptr);
}

TEST_F(FloorEditorTest, SavesThroughALinkIntoTheAuthorsFileAndNewFloorsBesideTheShippedOnes)
{
    // The layout of a run-time folder whose level files link to the authored ones.
    scratch.write("authored/Level_001.xml", "<hero x='1' y='1'/>");
    scratch.write("authored/Level_004.xml", smallFloor);
    fs::create_directories(scratch.path() / "run");
    for (const char* name : {"Level_001.xml", "Level_004.xml"})
        fs::create_symlink(scratch.path() / "authored" / name, scratch.path() / "run" / name);
    // Only the folder of links is searched, so the authored files can be reached through the links
    // alone. This has to be set before the floor is opened.
    engine::Files::instance().setSearchPaths({(scratch.path() / "run").string()});

    FloorEditor* editor = FloorEditor::open(*game, 4);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->plan().title, " Floor 4: small ");
    tapCell(7, 7);
    EXPECT_TRUE(editor->hasUnsavedEdits());
    editor->carryOut(FloorEditor::Command::Save);
    EXPECT_FALSE(editor->hasUnsavedEdits());
    // A save that renamed its new file over the link itself would turn the link into a plain file
    // and leave the authored one stale, so both the link and its target are checked.
    EXPECT_TRUE(fs::is_symlink(scratch.path() / "run/Level_004.xml"));
    const std::optional<FloorPlan> saved = readFloorPlan(fileText(scratch.path() / "authored/Level_004.xml"));
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->walls, (std::vector<PlanCell>{{5, 5}, {7, 7}}));

    // Floor 9 has no file in either folder. That opens as a new floor, unlike a file that exists
    // but cannot be parsed.
    ASSERT_NE(FloorEditor::open(*game, 9), nullptr);
    editor->carryOut(FloorEditor::Command::Save);
    // With no link of its own to follow, the new file must still land in the folder the other
    // floors' links lead to, not among the links.
    EXPECT_TRUE(fs::is_regular_file(scratch.path() / "authored/Level_009.xml"));
    EXPECT_FALSE(fs::exists(scratch.path() / "run/Level_009.xml"));
}

// A save killed before its rename leaves its hidden temporary file beside
// the floor's; the next save of that floor clears it.
TEST_F(FloorEditorTest, ASaveClearsTheTemporaryFileAKilledSaveLeft)
{
    writeFloor(4, smallFloor);
    const std::string left = scratch.write(".Level_004.xml.k1LLed", "<hero x='2' y='2'/><walls><w");
    FloorEditor* editor = FloorEditor::open(*game, 4);
    ASSERT_NE(editor, nullptr);
    tapCell(7, 7);
    editor->carryOut(FloorEditor::Command::Save);
    EXPECT_FALSE(editor->hasUnsavedEdits());
    EXPECT_FALSE(fs::exists(left));
    // The save's own temporary file must be gone too, whatever its suffix. rfind with position 0
    // only tests whether the name starts with the prefix.
    for (const auto& entry : fs::directory_iterator(scratch.path()))
        EXPECT_NE(entry.path().filename().string().rfind(".Level_004.xml.", 0), 0u) << entry.path();
}

TEST_F(FloorEditorTest, AFailedSaveSaysSoAndKeepsTheEditsUnsaved)
{
    writeFloor(4, smallFloor);
    FloorEditor* editor = FloorEditor::open(*game, 4);
    ASSERT_NE(editor, nullptr);
    tapCell(8, 8);
    // The file is replaced by a folder behind the editor's back.
    fs::remove(scratch.path() / "Level_004.xml");
    // A file cannot be renamed over a folder, and the inner folder keeps this one from being
    // empty, so a plain remove would not clear the way either.
    fs::create_directories(scratch.path() / "Level_004.xml" / "in-the-way");
    editor->carryOut(FloorEditor::Command::Save);
    EXPECT_TRUE(editor->hasUnsavedEdits());
    EXPECT_NE(editor->statusText().find("NOT saved"), std::string::npos) << editor->statusText();
    EXPECT_TRUE(logged("was not saved"));
}

TEST_F(FloorEditorTest, LeavingWithUnsavedEditsTakesASecondEscapeAndUndoAllowsTheFirst)
{
    writeFloor(4, smallFloor);
    FloorEditor* editor = FloorEditor::open(*game, 4);
    ASSERT_NE(editor, nullptr);
    tapCell(8, 8);
    // The first Leave only warns: the editor stays current and the status line asks for a second
    // one.
    editor->carryOut(FloorEditor::Command::Leave);
    ASSERT_EQ(FloorEditor::current(), editor);
    EXPECT_NE(editor->statusText().find("Escape again"), std::string::npos);
    // Undoing the only edit brings the plan back to what is on disk, so the next Leave goes
    // through at once and the file keeps its text.
    editor->carryOut(FloorEditor::Command::Undo);
    EXPECT_FALSE(editor->hasUnsavedEdits());
    editor->carryOut(FloorEditor::Command::Leave);
    EXPECT_EQ(FloorEditor::current(), nullptr);
    EXPECT_TRUE(game->inMainMenu);
    EXPECT_EQ(fileText(scratch / "Level_004.xml"), smallFloor);
}

TEST_F(FloorEditorTest, ATestPlayLostInAHoleLeavesNothingOfItselfInTheEditView)
{
    writeFloor(6, "<hero x='2' y='2'/><holes><h x='5' y='2'/></holes>");
    // The count in the running game and the stored one both start at 1, so the checks at the end
    // can tell that the mine spent in the test play came back in both.
    game->minesOwned = 1;
    PlatformCalls::setBombsCount(1);
    FloorEditor* editor = FloorEditor::open(*game, 6);
    ASSERT_NE(editor, nullptr);
    const FloorPlan plan = editor->plan();

    editor->carryOut(FloorEditor::Command::TestPlay);
    ASSERT_TRUE(editor->isTestPlaying());
    tick(1);
    engine::TouchDispatcher& touches = engine::Stage::instance().touches();
    const engine::Vec2 centre = General::centerPoint;
    touches.touchBegan(5, centre); // a tap: the mine goes down on the hero's cell
    touches.touchEnded(5, centre);
    EXPECT_EQ(game->placedMineSprites.size(), 1u);
    touches.touchBegan(5, centre);
    // A drag of 60 to the right sends the hero from column 2 along row 2 into the hole at column
    // 5.
    touches.touchMoved(5, centre + engine::Vec2(60, 0));
    touches.touchEnded(5, centre + engine::Vec2(60, 0));
    // Long enough for the walk, the fall and the return to the edit view, which comes without any
    // further command.
    tick(6);

    ASSERT_FALSE(editor->isTestPlaying());
    EXPECT_EQ(editor->plan(), plan);
    EXPECT_TRUE(game->placedMineSprites.empty());
    EXPECT_TRUE(game->heroSprite->isShown());
    EXPECT_FLOAT_EQ(game->heroSprite->getScale(), 1.0f);
    EXPECT_EQ(game->heroSprite->getOpacity(), 255);
    EXPECT_EQ(game->heroCol, 2);
    EXPECT_EQ(game->minesOwned, 1);
    EXPECT_EQ(PlatformCalls::getBombsCount(), 1);
    EXPECT_EQ(game->gameOverBackground->getOpacity(), 0);
}

TEST_F(FloorEditorTest, BackFromATestPlayLeftForTheMainMenuTheEditViewShowsAlone)
{
    writeFloor(6, "<hero x='2' y='2'/><walls><w x='9' y='9'/></walls>");
    FloorEditor* editor = FloorEditor::open(*game, 6);
    ASSERT_NE(editor, nullptr);
    editor->carryOut(FloorEditor::Command::TestPlay);
    tick(1);
    game->pausePressed();
    tick(1);
    game->menuPressed();
    tick(1);
    ASSERT_TRUE(game->inMainMenu);

    // The test play still counts as running behind the main menu, so the same command now ends it
    // instead of starting another.
    editor->carryOut(FloorEditor::Command::TestPlay);
    EXPECT_FALSE(editor->isTestPlaying());
    EXPECT_FALSE(game->inMainMenu);
    EXPECT_FALSE(game->windowOpen);
    EXPECT_TRUE(game->editorActive);
    for (engine::Node* child : game->mainMenu->getChildren()) EXPECT_EQ(child->getOpacity(), 0);
    // Checked again after two seconds, since a menu fade still running would pass the first check
    // and bring the items back later.
    tick(2);
    for (engine::Node* child : game->mainMenu->getChildren()) EXPECT_EQ(child->getOpacity(), 0);
}

// A file may hold any int and any amount of trouble: the countdown's keys
// stay in range at the int's ends, and the panel and the status line stay
// short enough to draw whatever the checks and the solver say.
TEST_F(FloorEditorTest, AHostileFloorKeepsTheCountdownInRangeAndTheTextsShort)
{
    writeFloor(4, "<hero x='2' y='2'/><time seconds='2147483647'/>");
    FloorEditor* editor = FloorEditor::open(*game, 4);
    ASSERT_NE(editor, nullptr);
    // The countdown is already at the largest int, so both steps up must leave it there. As
    // nothing changes, no unsaved edit is recorded either.
    editor->carryOut(FloorEditor::Command::TimeUp);
    editor->carryOut(FloorEditor::Command::TimeUpMore);
    EXPECT_EQ(editor->plan().seconds, 2147483647);
    EXPECT_FALSE(editor->hasUnsavedEdits());
    editor->carryOut(FloorEditor::Command::TimeDown);
    EXPECT_EQ(editor->plan().seconds, 2147483646);

    const std::string long_(100000, 'x');
    // 5000 lines of 100000 characters come to 500 million, far beyond what the panel may show. The
    // lambda holds long_ by reference.
    FloorEditor::setChecks([&](int, const FloorPlan&) { return std::vector<std::string>(5000, long_); });
    struct Told : FloorEditor::SolveRun {
        // Hands over its lines on the first poll, so one short tick after Solve is enough for the
        // result to arrive.
        std::optional<std::vector<std::string>> poll() override { return lines; }
        std::vector<std::string> lines;
    };
    FloorEditor::setSolver([&](int, const std::string&) {
        auto run = std::make_unique<Told>();
        run->lines = {long_ + "\n" + long_, long_};
        return run;
    });
    editor->carryOut(FloorEditor::Command::Undo);
    editor->carryOut(FloorEditor::Command::Solve);
    tick(0.1);
    EXPECT_FALSE(editor->solution().empty());
    EXPECT_LE(editor->panelText().size(), 1000u);
    // The text must be cut from its end, so that the heading survives.
    EXPECT_EQ(editor->panelText().rfind("Solver:", 0), 0u);
    EXPECT_LE(editor->statusText().size(), 240u);
    // The checks and the solver are set on the class, not on this editor, and would outlive the
    // local string they refer to, so both are cleared before the test returns.
    FloorEditor::setChecks(nullptr);
    FloorEditor::setSolver(nullptr);
}
