// The art generator's atlas: the packer keeps frames apart and inside the
// texture, and the plist it writes reads back through the engine's frame
// cache with every frame where it was packed.
#include "support/CapturedLog.h"
#include "support/TempDirectory.h"

#include "art/Atlas.h"

#include "engine/Counted.h"
#include "engine/Files.h"
#include "engine/FrameCache.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <fstream>

namespace {

// Only width and height are used as input. The widest, 200, still fits a 256-wide sheet with a gap
// of 2 on both sides, and the 1x1 entry is the smallest case. Index 3 gets a special name in the
// plist test.
const std::vector<art::Rect> sizes = {{0, 0, 40, 64}, {0, 0, 10, 10}, {0, 0, 200, 30}, {0, 0, 40, 40},
                                      {0, 0, 90, 64}, {0, 0, 1, 1},   {0, 0, 128, 12}, {0, 0, 64, 90}};

// Widens each rectangle by the gap and uses strict comparisons, so frames exactly a gap apart
// pass. With gap 2, a frame at x 2 of width 10 ends at 12; a neighbour at 14 is clear of it, one
// at 13 is not.
bool overlap(const art::Rect& a, const art::Rect& b, int gap)
{
    return a.x < b.x + b.width + gap && b.x < a.x + a.width + gap && a.y < b.y + b.height + gap &&
           b.y < a.y + a.height + gap;
}

} // namespace

TEST(AtlasPacker, KeepsFramesApartAndInsideTheTexture)
{
    const art::AtlasLayout layout = art::packShelves(sizes, 256, 2);
    // Must stop the test on failure, because the loop indexes both lists together.
    ASSERT_EQ(layout.rects.size(), sizes.size());
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        const art::Rect& r = layout.rects[i];
        EXPECT_EQ(r.width, sizes[i].width);
        EXPECT_EQ(r.height, sizes[i].height);
        // The gap is also kept along all four borders of the texture, not just between frames.
        EXPECT_GE(r.x, 2);
        EXPECT_GE(r.y, 2);
        EXPECT_LE(r.x + r.width + 2, layout.width);
        EXPECT_LE(r.y + r.height + 2, layout.height);
        // The overlap check is symmetric, so comparing with earlier frames covers every pair once.
        for (std::size_t j = 0; j < i; ++j) EXPECT_FALSE(overlap(r, layout.rects[j], 2)) << i << " and " << j;
    }
    // A width of 255 exceeds 256 once the gap is added on either side; the packer reports this
    // with an empty list.
    EXPECT_TRUE(art::packShelves({{0, 0, 255, 8}}, 256, 2).rects.empty()) << "a frame wider than the atlas";
}

TEST(AtlasPlist, ReadsBackThroughTheFrameCache)
{
    enginetest::CapturedLog log;
    enginetest::TempDirectory dir;
    const art::AtlasLayout layout = art::packShelves(sizes, 256, 2);
    std::vector<art::AtlasFrame> frames;
    // Frame 3 carries characters that XML reserves, so they must be escaped in the plist and come
    // back unchanged when the frame is looked up.
    for (std::size_t i = 0; i < sizes.size(); ++i)
        frames.push_back({"frame_" + std::to_string(i) + (i == 3 ? "_<&>.png" : ".png"), layout.rects[i]});

    cairo_surface_t* texture = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, layout.width, layout.height);
    ASSERT_EQ(cairo_surface_write_to_png(texture, (dir / "sheet.png").c_str()), CAIRO_STATUS_SUCCESS);
    cairo_surface_destroy(texture);
    // The temporary stream closes at the end of this statement, so the plist is fully on disk
    // before the cache reads it.
    std::ofstream(dir / "sheet.plist") << art::atlasPlist(frames, "sheet.png", layout.width, layout.height);

    engine::Files::instance().setSearchPaths({dir.path().string()});
    engine::FrameCache& cache = engine::FrameCache::instance();
    ASSERT_TRUE(cache.addAtlas("sheet.plist"));
    for (const art::AtlasFrame& written : frames) {
        SCOPED_TRACE(written.name);
        const engine::SpriteFrame* frame = cache.findFrame(written.name);
        ASSERT_NE(frame, nullptr);
        const art::Rect& r = written.rect;
        EXPECT_EQ(frame->getRect(), engine::Rect(r.x, r.y, r.width, r.height));
        EXPECT_EQ(frame->getOriginalSize(), engine::Size(r.width, r.height));
        EXPECT_EQ(frame->getOffset(), engine::Vec2(0, 0));
        EXPECT_FALSE(frame->isRotated());
        ASSERT_NE(frame->getTexture(), nullptr);
        EXPECT_FALSE(frame->getTexture()->isPlaceholder());
        EXPECT_EQ(frame->getTexture()->getSize(), engine::Size(layout.width, layout.height));
    }
    // Both caches are singletons, so entries for the temporary sheet would otherwise outlive this
    // test.
    cache.clear();
    engine::TextureCache::instance().clear();
    engine::PendingReleases::drain();
}
