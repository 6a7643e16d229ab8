// Saving floors: a level file read into a plan and written back loads to
// the same floor, for every shipped floor (saved by the editor into a
// scratch copy, where it comes out byte for byte) and for the odd files the
// loader accepts.
#include "FloorFixture.h"
#include "FloorSnapshot.h"

#include "authoring/FloorEditor.h"
#include "world/FloorPlan.h"

#include "engine/Random.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// A file that can't be opened gives an empty string instead of an error, so callers have to check
// for emptiness themselves. Binary mode keeps the line endings as they are on disk, which the byte
// comparison below depends on.
std::string readText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

class LevelWriter : public FloorTest {
protected:
    // The floor a load of this text builds, with the same random draws each time.
    std::string loaded(int n, const std::string& xml)
    {
        // The file has to be in place before loadLevel reads it, and the seed is set just before
        // the load. With the draws repeated, a difference between two snapshots comes from the
        // file's text and not from chance.
        writeFloor(n, xml);
        engine::seedRandom(7);
        game->floor = n;
        game->keepTheme = true;
        game->loadLevel(n);
        return floorSnapshot(*game);
    }
};

} // namespace

TEST_F(LevelWriter, EveryShippedFloorSavedUnchangedLoadsTheSame)
{
    for (int n = 1; n <= 100; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "/Level_%03d.xml", n);
        // An empty result here means that the shipped file is missing, and the test stops at that
        // floor.
        const std::string original = readText(std::string(UPSTAIRS_LEVELS) + name);
        ASSERT_FALSE(original.empty()) << n;
        // Besides taking the snapshot, this puts the original text where the editor opens it next,
        // so it must run before FloorEditor::open.
        const std::string before = loaded(n, original);

        // The tile set the first load ended with is put back before the second load, since an
        // editor session runs in between.
        const int look = game->tilesetNumber;
        FloorEditor* editor = FloorEditor::open(*game, n);
        ASSERT_NE(editor, nullptr) << n;
        editor->carryOut(FloorEditor::Command::Save);
        EXPECT_FALSE(editor->hasUnsavedEdits()) << n;
        // name + 1 drops the leading slash, so floor 7 is read from Level_007.xml in the scratch
        // directory.
        const std::string saved = readText(scratch / (name + 1));
        // Comparing the plans as well as the bytes tells a mere change of layout from a change of
        // content.
        EXPECT_EQ(readFloorPlan(saved), readFloorPlan(original)) << n;
        // The writer keeps the shipped layout: an unchanged floor saves byte for byte.
        EXPECT_TRUE(saved == original) << "floor " << n << " saved differently";

        // These are the steps of loaded() without its writeFloor. Calling loaded() here would
        // replace the file the editor has just saved, and the test would no longer load the
        // editor's output.
        engine::seedRandom(7);
        game->tilesetNumber = look;
        game->keepTheme = true;
        game->loadLevel(n);
        EXPECT_EQ(snapshotDifference(floorSnapshot(*game), before), "") << "floor " << n;
    }
}

TEST_F(LevelWriter, OddFilesTheLoaderAcceptsLoadTheSameAfterSaving)
{
    const struct {
        const char* what;
        const char* xml;
    } cases[] = {
        {"text in a group is a wall at (0, 0)", "<hero x='3' y='3'/><walls>junk<w x='5' y='5'/></walls>"},
        {"a second group of a name is ignored", "<walls><w x='1' y='1'/></walls><walls><w x='2' y='2'/></walls>"},
        {"objects outside the grid are skipped", "<walls><w x='16' y='0'/><w x='2' y='-1'/><w x='4' y='4'/></walls>"},
        {"missing attributes read as 0", "<hero/><doors><d type='2'/></doors><keys><k x='4'/></keys>"},
        {"kinds out of range are skipped", "<doors><d x='1' y='1' type='7' direction='1'/></doors>"
                                           "<zombies><z x='3' y='3' type='5'/></zombies>"},
        {"the same cell twice",
         "<doors><a x='4' y='4' type='2' direction='0'/><b x='4' y='4' type='2' direction='1'/></doors>"
         "<keys><k x='6' y='6' type='0'/></keys><bombs><m x='6' y='6' type='0'/></bombs>"},
        {"comments anywhere", "<!-- a --><walls><!-- b --><w x='3' y='3'/></walls>"},
        {"guard paths, and a tracker's path kept though unread",
         "<zombies><z x='2' y='2' type='0' direction='1'><pathes><p x='2' y='2'/><p x='2' y='8'/></pathes></z>"
         "<t x='9' y='9' type='1' direction='3'><pathes><p x='9' y='1'/></pathes></t></zombies>"},
        {"a switcher holding another kind, a card and a countdown",
         "<switcher x='8' y='0' type='0' direction='3'/><exit x='8' y='1'/><passcard x='5' y='5'/>"
         "<respawn><c x='5' y='5' type='1'/></respawn><time seconds='-5'/>"},
    };
    for (const auto& c : cases) {
        // The loader's own result for the odd text is the yardstick, so no row spells out the
        // expected floor.
        const std::string before = loaded(5, c.xml);
        const std::optional<FloorPlan> plan = readFloorPlan(c.xml);
        ASSERT_TRUE(plan) << c.what;
        const std::string written = writeFloorPlan(*plan);
        // Both sides are optionals: written text that fails to parse gives an empty one, which
        // can't equal the plan checked above.
        EXPECT_EQ(readFloorPlan(written), plan) << c.what;
        EXPECT_EQ(snapshotDifference(loaded(5, written), before), "") << c.what << "\n" << written;
    }
}

TEST_F(LevelWriter, TitleKeepsTheFileWellFormed)
{
    FloorPlan plan;
    // XML forbids a double hyphen inside a comment and a hyphen right before its end. The expected
    // title shows both repairs: "--" becomes "-", and a space follows the last hyphen. Such a
    // title does not come back exactly as it was given.
    plan.title = "a -- b -";
    const std::optional<FloorPlan> back = readFloorPlan(writeFloorPlan(plan));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->title, "a - b - ");
    // An unclosed element yields no plan, so the successful read above does show that the written
    // file is well formed.
    EXPECT_FALSE(readFloorPlan("<walls>"));
}
