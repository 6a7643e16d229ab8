// The frame cache: plist atlases of every dict format, the texture each
// names, broken files that change nothing, and the bookkeeping of frames
// added, replaced and looked up by name.
#include "support/VisualFixture.h"

#include "engine/FrameCache.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <sys/stat.h>

namespace {

using engine::FrameCache;
using engine::Rect;
using engine::Size;
using engine::SpriteFrame;
using engine::Vec2;

// Writes small plists and images into a scratch folder, loads them through the shared frame cache,
// and checks the frames, textures and log lines that come out. The helpers here build the plist
// text: a frames dict and a metadata dict, each passed in as raw XML. Three parameterized suites
// run tables of dict formats, texture names and broken files through one test body each, and the
// plain tests cover rereading, links, missing images and reference counts. Checks on the cache's
// size rely on it being empty when a test begins.
std::string atlasText(const std::string& frames, const std::string& metadata)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
           "<key>frames</key><dict>" +
           frames + "</dict><key>metadata</key><dict>" + metadata + "</dict></dict></plist>\n";
}

// Takes an int, so the table entry with a format of 1e30 has to write its key out by hand.
std::string formatKey(int format) { return "<key>format</key><integer>" + std::to_string(format) + "</integer>"; }

// A bare file name, so the image is looked for in the plist's own folder.
const std::string kSheetName = "<key>textureFileName</key><string>sheet.png</string>";

class FrameCacheTest : public enginetest::VisualTest {
protected:
    // The one cache of the process, not a fresh one per test: its parse counter runs on from test
    // to test.
    FrameCache& cache = FrameCache::instance();
};

// The same trimmed picture, written in each format: 10 × 12 pixels at (2, 4)
// of the sheet, offset (1, −1) inside its untrimmed 14 × 16.
struct FormatCase {
    // Becomes the last part of the test's name, where GoogleTest takes only letters, digits and
    // underscores.
    const char* label;
    std::string frames;
    std::string metadata;
    // Changes the flag only: the rect is expected as 10 × 12 whether the frame is rotated or not.
    bool rotated;
};

class AtlasFormatTest : public FrameCacheTest, public testing::WithParamInterface<FormatCase> {};

TEST_P(AtlasFormatTest, ReadsTheFrameRectOffsetAndOriginalSize)
{
    // The frame ends at x = 2 + 10 = 12 and y = 4 + 12 = 16, so it touches the sheet's lower edge
    // exactly and must still be accepted.
    writePng("sheet.png", 32, 16);
    dir.write("hero.plist", atlasText(GetParam().frames, GetParam().metadata));

    ASSERT_TRUE(cache.addAtlas("hero.plist"));

    SpriteFrame* frame = cache.findFrame("hero.png");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->getName(), "hero.png");
    EXPECT_EQ(frame->getRect(), Rect(2, 4, 10, 12));
    EXPECT_EQ(frame->getOffset(), Vec2(1, -1));
    EXPECT_EQ(frame->getOriginalSize(), Size(14, 16));
    EXPECT_EQ(frame->isRotated(), GetParam().rotated);
    ASSERT_NE(frame->getTexture(), nullptr);
    // The size of the written image, together with the placeholder check, proves that the sheet
    // was found and read, since a missing one would still leave a texture here.
    EXPECT_EQ(frame->getTexture()->getSize(), Size(32, 16));
    EXPECT_FALSE(frame->getTexture()->isPlaceholder());
}

// Each entry spells the same frame its own way. The first gives its original height as −16, which
// must come out as 16. The second has no format key and must be read as format 0, with reals in
// place of integers. The rotated one has spaces inside its rect and a sourceColorRect that must
// not alter the result. Format 3 uses other key names throughout.
INSTANTIATE_TEST_SUITE_P(
    Formats, AtlasFormatTest,
    testing::Values(
        FormatCase{"format0",
                   "<key>hero.png</key><dict><key>x</key><integer>2</integer><key>y</key><integer>4</integer>"
                   "<key>width</key><integer>10</integer><key>height</key><integer>12</integer>"
                   "<key>offsetX</key><real>1</real><key>offsetY</key><real>-1</real>"
                   "<key>originalWidth</key><integer>14</integer><key>originalHeight</key><integer>-16</integer>"
                   "</dict>",
                   formatKey(0) + kSheetName, false},
        FormatCase{"format0_without_metadata_format",
                   "<key>hero.png</key><dict><key>x</key><real>2.0</real><key>y</key><real>4</real>"
                   "<key>width</key><real>10</real><key>height</key><real>12</real>"
                   "<key>offsetX</key><real>1</real><key>offsetY</key><real>-1</real>"
                   "<key>originalWidth</key><real>14</real><key>originalHeight</key><real>16</real></dict>",
                   kSheetName, false},
        FormatCase{"format1",
                   "<key>hero.png</key><dict><key>frame</key><string>{{2,4},{10,12}}</string>"
                   "<key>offset</key><string>{1,-1}</string><key>sourceSize</key><string>{14,16}</string></dict>",
                   formatKey(1) + kSheetName, false},
        FormatCase{"format2_rotated",
                   "<key>hero.png</key><dict><key>frame</key><string>{ {2, 4}, {10, 12} }</string>"
                   "<key>offset</key><string>{1,-1}</string><key>rotated</key><true/>"
                   "<key>sourceColorRect</key><string>{{3,1},{10,12}}</string>"
                   "<key>sourceSize</key><string>{14,16}</string></dict>",
                   formatKey(2) + kSheetName, true},
        FormatCase{"format3",
                   "<key>hero.png</key><dict><key>aliases</key><array/>"
                   "<key>spriteOffset</key><string>{1,-1}</string><key>spriteSize</key><string>{10,12}</string>"
                   "<key>spriteSourceSize</key><string>{14,16}</string>"
                   "<key>textureRect</key><string>{{2,4},{10,12}}</string>"
                   "<key>textureRotated</key><false/></dict>",
                   formatKey(3) + kSheetName, false}),
    [](const testing::TestParamInfo<FormatCase>& info) { return std::string(info.param.label); });

TEST_F(FrameCacheTest, LoadsTheHandWrittenAtlasWithItsAliases)
{
    // The path is relative, so it is found only when the working directory is the tests directory.
    std::ifstream fixture("engine/data/tiny_atlas.plist");
    ASSERT_TRUE(fixture) << "run from the tests directory";
    std::stringstream text;
    text << fixture.rdbuf();
    // Copied into the scratch folder so that the image written next can lie beside it.
    dir.write("tiny_atlas.plist", text.str());
    writePng("tiny_atlas.png", 16, 8);

    ASSERT_TRUE(cache.addAtlas("tiny_atlas.plist"));

    EXPECT_EQ(cache.size(), 3u);
    SpriteFrame* door = cache.findFrame("door_closed.png");
    ASSERT_NE(door, nullptr);
    // An alias gives the very same frame object, not an equal copy.
    EXPECT_EQ(cache.findFrame("door_locked.png"), door);
    SpriteFrame* key = cache.findFrame("key.png");
    ASSERT_NE(key, nullptr);
    EXPECT_TRUE(key->isRotated());
    EXPECT_EQ(key->getRect(), Rect(8, 0, 6, 4));
    EXPECT_EQ(key->getOriginalSize(), Size(8, 6));
    // Both frames share one texture object, so the sheet is loaded once for the whole atlas.
    EXPECT_EQ(key->getTexture(), door->getTexture());
    EXPECT_EQ(key->getTexture()->getPath(), dir / "tiny_atlas.png");
}

// Every game of a process loads the atlas again: it is read once, until the
// file is rewritten or the search paths change.
TEST_F(FrameCacheTest, AnAtlasIsParsedOnceUntilItsFileOrTheSearchPathsChange)
{
    const std::string frame = "<key>a.png</key><dict><key>frame</key><string>{{0,0},{3,2}}</string></dict>";
    const std::string other = "<key>b.png</key><dict><key>frame</key><string>{{1,1},{2,2}}</string></dict>";
    writePng("sheet.png", 8, 8);
    dir.write("sheet.plist", atlasText(frame, formatKey(2)));
    // The counter belongs to the shared cache and may already stand above zero from other tests,
    // so the checks below use the difference.
    const std::size_t before = cache.atlasesParsed();

    ASSERT_TRUE(cache.addAtlas("sheet.plist"));
    for (int game = 0; game < 3; ++game) {
        // Clearing drops the frames but must not drop the parsed plist: the lookup shows the
        // frames come back, and the count below shows it took no new parse.
        cache.clear();
        ASSERT_TRUE(cache.addAtlas("sheet.plist"));
        ASSERT_NE(cache.findFrame("a.png"), nullptr);
        EXPECT_EQ(cache.findFrame("a.png")->getRect(), Rect(0, 0, 3, 2));
    }
    // Four loads so far, one before the loop and three in it, for a single parse.
    EXPECT_EQ(cache.atlasesParsed() - before, 1u);

    // Rewritten in place with other frames (and another size): read anew.
    dir.write("sheet.plist", atlasText(frame + other, formatKey(2)));
    cache.clear();
    ASSERT_TRUE(cache.addAtlas("sheet.plist"));
    EXPECT_EQ(cache.atlasesParsed() - before, 2u);
    EXPECT_NE(cache.findFrame("b.png"), nullptr);

    // The same name under other search paths is another file.
    enginetest::TempDirectory elsewhere;
    elsewhere.write("sheet.png", enginetest::pngBytes(8, 8));
    elsewhere.write("sheet.plist", atlasText(other, formatKey(2)));
    engine::Files::instance().setSearchPaths({elsewhere.path().string()});
    // Without this, a.png from the earlier file would still be in the cache and the check that it
    // is gone would fail.
    cache.clear();
    ASSERT_TRUE(cache.addAtlas("sheet.plist"));
    EXPECT_EQ(cache.atlasesParsed() - before, 3u);
    EXPECT_EQ(cache.findFrame("a.png"), nullptr);
    EXPECT_NE(cache.findFrame("b.png"), nullptr);

    // A file that went away is not loaded from memory.
    std::filesystem::remove(elsewhere / "sheet.plist");
    cache.clear();
    EXPECT_FALSE(cache.addAtlas("sheet.plist"));
    EXPECT_EQ(cache.findFrame("b.png"), nullptr);
}

// The texture lies beside the plist, whatever search path found the plist.
struct TextureNameCase {
    const char* label;
    // Placed after the format key in the metadata dict. Empty means that the atlas names no
    // texture at all.
    std::string metadata;
    const char* expectedTexture; // relative to the scratch directory
};

class AtlasTextureTest : public FrameCacheTest, public testing::WithParamInterface<TextureNameCase> {};

TEST_P(AtlasTextureTest, FindsTheTextureBesideThePlist)
{
    const std::string frame = "<key>a.png</key><dict><key>frame</key><string>{{0,0},{1,1}}</string></dict>";
    dir.write("atlas/tiles.plist", atlasText(frame, formatKey(2) + GetParam().metadata));
    // Only the expected file is written, so a loader that looked anywhere else would end up with a
    // placeholder.
    writePng(GetParam().expectedTexture, 2, 2);

    ASSERT_TRUE(cache.addAtlas("atlas/tiles.plist"));

    const engine::Texture* texture = cache.findFrame("a.png")->getTexture();
    EXPECT_EQ(texture->getPath(), dir / GetParam().expectedTexture);
    EXPECT_FALSE(texture->isPlaceholder());
}

// textureFileName wins even when realTextureFileName stands before it, and with neither,
// tiles.plist leads to tiles.png. For sub/../sheet.png no folder sub is made, so the name has to
// be reduced to atlas/sheet.png first; opened as written, it would not be found.
INSTANTIATE_TEST_SUITE_P(
    Names, AtlasTextureTest,
    testing::Values(
        TextureNameCase{"texture_file_name", "<key>textureFileName</key><string>sheet.png</string>",
                        "atlas/sheet.png"},
        TextureNameCase{"texture_file_name_first",
                        "<key>realTextureFileName</key><string>other.png</string>"
                        "<key>textureFileName</key><string>sheet.png</string>",
                        "atlas/sheet.png"},
        TextureNameCase{"real_texture_file_name", "<key>realTextureFileName</key><string>real.png</string>",
                        "atlas/real.png"},
        TextureNameCase{"below_the_folder", "<key>textureFileName</key><string>sub/sheet.png</string>",
                        "atlas/sub/sheet.png"},
        TextureNameCase{"back_into_the_folder", "<key>textureFileName</key><string>sub/../sheet.png</string>",
                        "atlas/sheet.png"},
        TextureNameCase{"plist_name", "", "atlas/tiles.png"}),
    [](const testing::TestParamInfo<TextureNameCase>& info) { return std::string(info.param.label); });

TEST_F(FrameCacheTest, AtlasWithAMissingTextureKeepsItsFramesOnAPlaceholder)
{
    dir.write("lost.plist",
              atlasText("<key>a.png</key><dict><key>frame</key><string>{{0,0},{5,6}}</string></dict>",
                        formatKey(2) + kSheetName));

    ASSERT_TRUE(cache.addAtlas("lost.plist"));

    SpriteFrame* frame = cache.findFrame("a.png");
    ASSERT_NE(frame, nullptr);
    // The plist gives no source size, so the original size is that of the frame's rect. It must
    // not be taken from the placeholder image.
    EXPECT_EQ(frame->getOriginalSize(), Size(5, 6));
    EXPECT_TRUE(frame->getTexture()->isPlaceholder());
    EXPECT_EQ(logCount("image not found: " + dir / "sheet.png"), 1);
}

// A texture named outside the atlas's folder is never opened: the atlas is
// refused whole, as a broken one is.
TEST_F(FrameCacheTest, AtlasWhoseTextureLeavesItsFolderIsRefused)
{
    // The image exists one level above the atlas folder, so a refusal is due to where it lies and
    // not to its being absent.
    writePng("secret.png", 2, 2);
    const std::string frame = "<key>a.png</key><dict><key>frame</key><string>{{0,0},{1,1}}</string></dict>";
    // Climbing out is caught wherever it sits in the name. In sub/../../secret.png the first pair
    // of dots only undoes sub, and the second leaves the atlas folder.
    for (const char* name : {"../secret.png", "../../../../etc/passwd", "/etc/passwd", "sub/../../secret.png",
                             "..", "./../secret.png"}) {
        SCOPED_TRACE(name);
        // Capture starts afresh for each name, so the count of one below belongs to this round
        // alone.
        engine::logcapture::start();
        dir.write("atlas/tiles.plist",
                  atlasText(frame, formatKey(2) + "<key>textureFileName</key><string>" + name + "</string>"));
        EXPECT_FALSE(cache.addAtlas("atlas/tiles.plist"));
        EXPECT_EQ(logCount("lies outside the atlas's folder"), 1);
        // The frame itself is well formed, so an empty cache shows that the texture is checked
        // before any frame is added.
        EXPECT_EQ(cache.size(), 0u);
    }
}

// A texture name inside the folder that a symbolic link carries out of it
// (the texture itself, or a folder on its way) is refused as one that
// climbs out; a link that stays inside is followed.
TEST_F(FrameCacheTest, AtlasWhoseTextureLinksOutOfItsFolderIsRefused)
{
    namespace fs = std::filesystem;
    writePng("secret.png", 2, 2);
    writePng("atlas/real/sheet.png", 4, 4);
    fs::create_directories(dir.path() / "atlas");
    fs::create_symlink(dir.path() / "secret.png", dir.path() / "atlas/secret-link.png");
    // A link to the scratch folder itself, so up/secret.png names the same file as secret.png
    // above the atlas.
    fs::create_symlink(dir.path(), dir.path() / "atlas/up");
    // A relative link is resolved from the folder that holds it, so this one leads to
    // atlas/real/sheet.png and stays inside.
    fs::create_symlink("real/sheet.png", dir.path() / "atlas/inside.png");
    const std::string frame = "<key>a.png</key><dict><key>frame</key><string>{{0,0},{1,1}}</string></dict>";
    struct Case {
        const char* texture;
        bool accepted;
    };
    // up/missing.png leads to no file, yet it must be refused for leaving the folder, not accepted
    // with a placeholder as a missing image inside it would be.
    for (const Case& c : {Case{"secret-link.png", false}, Case{"up/secret.png", false}, Case{"up/missing.png", false},
                          Case{"inside.png", true}, Case{"real/sheet.png", true}}) {
        SCOPED_TRACE(c.texture);
        engine::logcapture::start();
        dir.write("atlas/tiles.plist", atlasText(frame, formatKey(2) + "<key>textureFileName</key><string>" +
                                                            c.texture + "</string>"));
        EXPECT_EQ(cache.addAtlas("atlas/tiles.plist"), c.accepted);
        // The wording differs from that for names that climb out by their text: here the name
        // looks fine, and only following the links shows where it goes.
        EXPECT_EQ(logCount("leads out of the atlas's folder"), c.accepted ? 0 : 1);
        if (c.accepted) {
            ASSERT_NE(cache.findFrame("a.png"), nullptr);
            // The inner sheet is 4 × 4 and the outside image 2 × 2, so the size tells which of
            // them was loaded.
            EXPECT_EQ(cache.findFrame("a.png")->getTexture()->getSize(), Size(4, 4));
        }
        // Two accepted cases follow each other, and without this the second could pass on the
        // frame left by the first.
        cache.clear();
    }
}

// A FIFO in the texture's place would block the open until something writes
// to it; it is not opened and the frames stand on a placeholder.
TEST_F(FrameCacheTest, AtlasWhoseTextureIsNoRegularFileKeepsItsFramesOnAPlaceholder)
{
    dir.write("piped.plist",
              atlasText("<key>a.png</key><dict><key>frame</key><string>{{0,0},{5,6}}</string></dict>",
                        formatKey(2) + kSheetName));
    // Nothing ever writes to the pipe, so if the loader did open it for reading, this test would
    // hang instead of failing.
    ASSERT_EQ(mkfifo((dir / "sheet.png").c_str(), 0600), 0);

    ASSERT_TRUE(cache.addAtlas("piped.plist"));

    EXPECT_TRUE(cache.findFrame("a.png")->getTexture()->isPlaceholder());
    EXPECT_EQ(logCount("image is not a regular file: " + dir / "sheet.png"), 1);
}

// Every broken file is refused whole: not even its good frames come in.
struct BrokenAtlas {
    const char* label;
    std::optional<std::string> content; // nothing: the file does not exist
};

// Stands before the bad frame in the broken texts that use it, so a loader that added frames as it
// read them would leave this one behind.
const std::string kGoodFrame = "<key>good.png</key><dict><key>frame</key><string>{{0,0},{1,1}}</string></dict>";

class BrokenAtlasTest : public FrameCacheTest, public testing::WithParamInterface<BrokenAtlas> {};

TEST_P(BrokenAtlasTest, IsRefusedWithALogLineAndChangesNothing)
{
    // A frame from before the load. A size of one afterwards means both that this one survived and
    // that nothing from the broken file joined it.
    cache.addFrame(SpriteFrame::createFromTexture(nullptr, "keep.png"), "keep.png");
    if (GetParam().content) dir.write("broken.plist", *GetParam().content);

    EXPECT_FALSE(cache.addAtlas("broken.plist"));

    // Counts the lines that name the file, so a second message about the same failure would fail
    // the test too.
    EXPECT_EQ(logCount("broken.plist"), 1);
    EXPECT_EQ(cache.size(), 1u);
    EXPECT_NE(cache.findFrame("keep.png"), nullptr);
}

// The entries run from files that cannot be read as a plist, through wrong structure, to single
// bad values. 1e30 fits no integer type, so it must be rejected before any conversion. {{1,2},{3}}
// has three numbers where four are needed, and {1} is an offset without its y. The last entry goes
// without the good frame, which has no width key of its own and so would not be good in format 0.
INSTANTIATE_TEST_SUITE_P(
    Files, BrokenAtlasTest,
    testing::Values(
        BrokenAtlas{"missing", std::nullopt},
        BrokenAtlas{"empty", std::string()},
        BrokenAtlas{"unclosed_xml", std::string("<plist><dict><key>frames</key><dict>")},
        BrokenAtlas{"not_a_plist", std::string("<dict><key>frames</key><dict/></dict>")},
        BrokenAtlas{"no_frames", "<plist><dict><key>metadata</key><dict>" + formatKey(2) + "</dict></dict></plist>"},
        BrokenAtlas{"frames_not_a_dict",
                    std::string("<plist><dict><key>frames</key><array/><key>metadata</key><dict/></dict></plist>")},
        BrokenAtlas{"unknown_format", atlasText(kGoodFrame, formatKey(9))},
        BrokenAtlas{"huge_format", atlasText(kGoodFrame, "<key>format</key><real>1e30</real>")},
        BrokenAtlas{"short_rect", atlasText(kGoodFrame + "<key>bad.png</key><dict><key>frame</key>"
                                                         "<string>{{1,2},{3}}</string></dict>",
                                            formatKey(2))},
        BrokenAtlas{"words_for_numbers", atlasText(kGoodFrame + "<key>bad.png</key><dict><key>frame</key>"
                                                                "<string>{{a,b},{c,d}}</string></dict>",
                                                   formatKey(2))},
        BrokenAtlas{"negative_size", atlasText(kGoodFrame + "<key>bad.png</key><dict><key>frame</key>"
                                                            "<string>{{0,0},{-4,4}}</string></dict>",
                                               formatKey(2))},
        BrokenAtlas{"bad_offset", atlasText(kGoodFrame + "<key>bad.png</key><dict><key>frame</key>"
                                                         "<string>{{0,0},{4,4}}</string><key>offset</key>"
                                                         "<string>{1}</string></dict>",
                                            formatKey(2))},
        BrokenAtlas{"frame_not_a_dict",
                    atlasText(kGoodFrame + "<key>bad.png</key><string>{{0,0},{4,4}}</string>", formatKey(2))},
        BrokenAtlas{"format0_without_width",
                    atlasText("<key>bad.png</key><dict><key>x</key><integer>0</integer><key>y</key>"
                              "<integer>0</integer><key>height</key><integer>3</integer></dict>",
                              formatKey(0))}),
    [](const testing::TestParamInfo<BrokenAtlas>& info) { return std::string(info.param.label); });

TEST_F(FrameCacheTest, MissingFramesAreLoggedOncePerNameUntilCleared)
{
    EXPECT_EQ(cache.getFrame("ghost.png"), nullptr);
    EXPECT_EQ(cache.getFrame("ghost.png"), nullptr);
    EXPECT_EQ(cache.getFrame("other.png"), nullptr);
    // findFrame is the quiet lookup: it returns null as getFrame does, but leaves no log line.
    EXPECT_EQ(cache.findFrame("silent.png"), nullptr);
    EXPECT_EQ(logCount("ghost.png"), 1);
    EXPECT_EQ(logCount("other.png"), 1);
    EXPECT_EQ(logCount("silent.png"), 0);

    // Clearing also forgets which names were reported, so the next miss of the same name is logged
    // again and its total reaches two.
    cache.clear();
    cache.getFrame("ghost.png");
    EXPECT_EQ(logCount("ghost.png"), 2);
}

TEST_F(FrameCacheTest, AddingUnderATakenNameReplacesAndReleasesTheOldFrame)
{
    SpriteFrame* first = SpriteFrame::createFromTexture(nullptr, "first");
    // The test's own reference, which keeps the frame alive so that its count can still be read
    // after the cache has let it go.
    first->retain();
    cache.addFrame(first, "slot");
    cache.addFrame(first, "slot"); // the same frame again must not drop it
    // Drops the reference still pending from creation. The two left are the test's and the
    // cache's, so adding the same frame twice did not make the cache hold it twice.
    engine::PendingReleases::drain();
    EXPECT_EQ(first->referenceCount(), 2);

    SpriteFrame* second = SpriteFrame::createFromTexture(nullptr, "second");
    cache.addFrame(second, "slot");
    EXPECT_EQ(cache.getFrame("slot"), second);
    // Only the test's reference remains: replacing the frame released the cache's at once, with no
    // drain needed.
    EXPECT_EQ(first->referenceCount(), 1);
    first->release();

    // A null frame is ignored. It neither empties the slot nor replaces what is there.
    cache.addFrame(nullptr, "slot");
    EXPECT_EQ(cache.getFrame("slot"), second);
    cache.removeFrame("slot");
    EXPECT_EQ(cache.findFrame("slot"), nullptr);
    EXPECT_EQ(cache.size(), 0u);
}

TEST_F(FrameCacheTest, AddFrameFromFileMakesAWholeImageFrameOnce)
{
    writePng("button.png", 12, 9);

    SpriteFrame* frame = cache.addFrameFromFile("button.png");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->getName(), "button.png");
    EXPECT_EQ(frame->getRect(), Rect(0, 0, 12, 9));
    EXPECT_EQ(frame->getOriginalSize(), Size(12, 9));
    EXPECT_EQ(cache.findFrame("button.png"), frame);
    // The second call hands back the cached frame and does not build another from the file.
    EXPECT_EQ(cache.addFrameFromFile("button.png"), frame);
}

TEST_F(FrameCacheTest, AddFrameFromFileKeepsAnExistingFrameOfThatName)
{
    // The frame is 3 × 3 and the image of the same name 50 × 50, so the two cannot be confused.
    // The name is looked up first, and a frame found there wins over the file.
    SpriteFrame* atlasFrame = SpriteFrame::create(nullptr, Rect(1, 1, 3, 3), false, Vec2(), Size(3, 3), "b.png");
    cache.addFrame(atlasFrame, "b.png");
    writePng("b.png", 50, 50);

    EXPECT_EQ(cache.addFrameFromFile("b.png"), atlasFrame);
}

TEST_F(FrameCacheTest, AddFrameFromAMissingFileGivesAPlaceholderFrame)
{
    SpriteFrame* frame = cache.addFrameFromFile("nowhere.png");

    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->getTexture()->isPlaceholder());
    // No plist gives a size here, so the frame takes that of the placeholder image, unlike an
    // atlas frame, which keeps its own.
    EXPECT_EQ(frame->getOriginalSize(), Size(40, 40));
    // The message has the bare name, since no search path led to a file. For an atlas's missing
    // texture it has the full path beside the plist.
    EXPECT_EQ(logCount("image not found: nowhere.png"), 1);
}

TEST_F(FrameCacheTest, FramesKeepTheirTextureAfterTheTextureCacheIsCleared)
{
    writePng("held.png", 6, 6);
    SpriteFrame* frame = cache.addFrameFromFile("held.png");

    // Drops the texture cache's hold on the image. The frame has its own reference, so the texture
    // must outlive this and still report its size.
    engine::TextureCache::instance().clear();

    EXPECT_EQ(frame->getTexture()->getSize(), Size(6, 6));
}

} // namespace
