// The texture cache: sizes read from PNG headers found through the search
// paths, one placeholder (and one log line) per unreadable name.
#include "support/VisualFixture.h"

#include "engine/Texture.h"

#include <cstdint>
#include <optional>

namespace {

using engine::Size;
using engine::Texture;
using engine::TextureCache;
using enginetest::pngBytes;

class TextureTest : public enginetest::VisualTest {};

TEST_F(TextureTest, ReadsTheSizeOfAnImageFoundInTheSearchPaths)
{
    const std::string path = writePng("art/wide.png", 7, 3);

    Texture* texture = TextureCache::instance().get("art/wide.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getSize(), Size(7, 3));
    EXPECT_FALSE(texture->isPlaceholder());
    // The texture reports the full path where the file was found, not the name asked for.
    EXPECT_EQ(texture->getPath(), path);
    EXPECT_TRUE(TextureCache::instance().has("art/wide.png"));
    // The same pointer shows that the second request was answered from the cache.
    EXPECT_EQ(TextureCache::instance().get("art/wide.png"), texture);
    EXPECT_TRUE(engine::logcapture::lines().empty());
}

struct BadImage {
    // Becomes the end of the test's name, so it may hold only letters, digits and underscores.
    const char* label;
    std::optional<std::string> content; // nothing: the file does not exist
    // The start of the expected log line; the file's name follows it.
    const char* logged;
};

std::string withByte(std::string bytes, std::size_t at, char value)
{
    bytes[at] = value;
    return bytes;
}

// A header of width x 2 pixels, the pixels of 2 x 2: the cache reads the
// header alone, and a backend never decodes a placeholder.
std::string claimingWidth(std::uint32_t width)
{
    std::string bytes = pngBytes(2, 2);
    // A PNG stores its width big-endian in bytes 16 to 19, after the 8-byte signature and the
    // length and type of the first chunk. 16000 is 0x3e80, so the bytes become 00 00 3e 80.
    for (int i = 0; i < 4; ++i) bytes[16 + static_cast<std::size_t>(i)] = static_cast<char>(width >> (24 - 8 * i));
    return bytes;
}

class UnreadableImageTest : public TextureTest, public testing::WithParamInterface<BadImage> {};

TEST_P(UnreadableImageTest, BecomesAPlaceholderLoggedOnce)
{
    const BadImage& bad = GetParam();
    // An empty string still writes a file, of no bytes; only a missing content leaves the name
    // without one.
    if (bad.content) dir.write("bad.png", *bad.content);

    Texture* first = TextureCache::instance().get("bad.png");
    // The failure is remembered, so this request neither reads nor logs again; the count of one at
    // the end depends on it.
    Texture* second = TextureCache::instance().get("bad.png");

    ASSERT_NE(first, nullptr);
    EXPECT_EQ(second, first);
    EXPECT_TRUE(first->isPlaceholder());
    EXPECT_EQ(first->getSize(), Size(40, 40));
    // A placeholder keeps the requested name as its path.
    EXPECT_EQ(first->getPath(), "bad.png");
    // has() denies a placeholder even though the cache holds one under that name.
    EXPECT_FALSE(TextureCache::instance().has("bad.png"));
    EXPECT_EQ(logCount(std::string(bad.logged) + "bad.png"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Files, UnreadableImageTest,
    testing::Values(BadImage{"missing", std::nullopt, "image not found: "},
                    BadImage{"empty", std::string(), "not a readable PNG: "},
                    BadImage{"text", std::string("GIF89a, not a png at all"), "not a readable PNG: "},
                    BadImage{"truncated", pngBytes(2, 2).substr(0, 20), "not a readable PNG: "},
                    BadImage{"bad_signature", withByte(pngBytes(2, 2), 1, 'Q'), "not a readable PNG: "},
                    BadImage{"first_chunk_not_ihdr", withByte(pngBytes(2, 2), 12, 'X'), "not a readable PNG: "},
                    BadImage{"zero_width", pngBytes(0, 3), "not a readable PNG: "},
                    BadImage{"too_large", claimingWidth(16000),
                             "image is larger than 4096 x 4096 pixels (16000 x 2), not loaded: "}),
    [](const testing::TestParamInfo<BadImage>& info) { return std::string(info.param.label); });

TEST_F(TextureTest, ClearForgetsPlaceholdersSoAFileAddedLaterIsRead)
{
    EXPECT_TRUE(TextureCache::instance().get("late.png")->isPlaceholder());
    writePng("late.png", 4, 4);
    // The file exists by now, but the remembered placeholder still answers until the cache is
    // cleared.
    EXPECT_TRUE(TextureCache::instance().get("late.png")->isPlaceholder());

    TextureCache::instance().clear();
    EXPECT_EQ(TextureCache::instance().get("late.png")->getSize(), Size(4, 4));
}

TEST_F(TextureTest, NewSearchPathsEmptyTheCacheAndTheSamePathsKeepIt)
{
    const std::string first = writePng("pic.png", 4, 4);
    Texture* texture = TextureCache::instance().get("pic.png");
    // Setting paths equal to the current ones must not empty the cache, so the pointer handed out
    // before is still the one returned.
    engine::Files::instance().setSearchPaths({dir.path().string()});
    EXPECT_EQ(TextureCache::instance().get("pic.png"), texture) << "the same paths keep what was read";

    enginetest::TempDirectory other;
    // The same name with another size, so the size read shows which directory it came from.
    other.write("pic.png", pngBytes(9, 2));
    engine::Files::instance().setSearchPaths({other.path().string()});
    // Checked before the next get, which would load the new file and make this true.
    EXPECT_FALSE(TextureCache::instance().has("pic.png"));
    EXPECT_EQ(TextureCache::instance().get("pic.png")->getSize(), Size(9, 2));
    EXPECT_EQ(TextureCache::instance().get("pic.png")->getPath(), other / "pic.png");
    // The two directories differ, so the path check above can't pass with the old file.
    EXPECT_NE(first, other / "pic.png");
}

} // namespace
