// Arbitrary bytes as a sprite-frame atlas, loaded by the engine's frame
// cache over a cache that already holds one frame. Whatever the bytes:
// nothing crashes; an atlas that is refused adds nothing and keeps the frame
// that was there; one that is taken yields frames whose sizes are finite and
// not negative, and each of them can be shown by a sprite.
#include "HeadlessGame.h"

#include "engine/Counted.h"
#include "engine/FrameCache.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture.h"

#include <pugixml.hpp>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr char kKeptFrame[] = "kept.png";

[[noreturn]] void fail(const std::string& what)
{
    std::fprintf(stderr, "atlas fuzz: %s\n", what.c_str());
    std::abort();
}

bool finiteSize(engine::Size size)
{
    return std::isfinite(size.width) && std::isfinite(size.height) && size.width >= 0 && size.height >= 0;
}

// Empties the caches and the pending releases: each input starts from
// nothing and leaves nothing, so libFuzzer sees as many frees as mallocs (no
// leak re-runs) and nothing is left pending when the process exits (which
// LeakSanitizer reported as a leak under -merge).
void clearEverything()
{
    engine::FrameCache::instance().clear();
    engine::TextureCache::instance().clear();
    engine::PendingReleases::drain();
}

struct ClearedAtEnd {
    ~ClearedAtEnd() { clearEverything(); }
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzgame::quietEngine();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    clearEverything();
    const ClearedAtEnd clearedAtEnd;
    engine::FrameCache& cache = engine::FrameCache::instance();
    engine::Texture* texture = engine::TextureCache::instance().get("absent.png");
    cache.addFrame(engine::SpriteFrame::createFromTexture(texture, kKeptFrame), kKeptFrame);

    fuzzgame::writeFile("atlas.plist", data, size);
    const bool taken = cache.addAtlas(fuzzgame::scratchFolder() + "/atlas.plist");
    if (!taken) {
        if (cache.size() != 1 || !cache.findFrame(kKeptFrame)) fail("a refused atlas changed the cache");
        return 0;
    }
    if (cache.size() == 0) fail("an atlas emptied the cache");

    // The frames the atlas names, read the way a plist lists them.
    pugi::xml_document document;
    document.load_buffer(data, size);
    const pugi::xml_node root = document.child("plist").child("dict");
    for (pugi::xml_node key = root.child("key"); key; key = key.next_sibling("key")) {
        if (std::string(key.child_value()) != "frames") continue;
        const pugi::xml_node frames = key.next_sibling();
        for (pugi::xml_node name = frames.child("key"); name; name = name.next_sibling("key")) {
            engine::SpriteFrame* frame = cache.findFrame(name.child_value());
            if (!frame) fail(std::string("a taken atlas lost its frame '") + name.child_value() + "'");
            if (!finiteSize(frame->getRect().size) || !finiteSize(frame->getOriginalSize()))
                fail(std::string("frame '") + name.child_value() + "' has an impossible size");
            engine::KeepAlive keep(engine::Sprite::createWithFrame(frame));
        }
        break;
    }
    return 0;
}
