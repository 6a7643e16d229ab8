// Drawing runs on all cores: each worker draws a picture, writes its file
// and keeps the surface only when the atlas needs it. The atlas is
// composed afterwards on one thread, in the pack's order, so the output is
// the same on every run.
#include "art/Generate.h"

#include "art/Atlas.h"

#include <atomic>
#include <cstdio>
#include <fstream>
#include <set>
#include <thread>
#include <vector>

namespace art {
namespace {

// Everything runs from writePack: it makes the directory, warms up the fonts, draws on several
// threads, then composes the atlas and renews the manifest on the calling thread. Surfaces travel
// from drawAll to writeAtlas in `kept`, which has one slot per picture in pack order, null for a
// picture without a surface to pass on. writePack destroys those surfaces whether or not the steps
// before succeeded. A failure in drawing or in the atlas returns before the manifest is touched,
// so the old list still stands.
constexpr int atlasWidth = 1024;
constexpr int atlasPadding = 2;

// Returns a surface the caller must destroy, or null once the failure has been printed.
cairo_surface_t* drawPicture(const Picture& picture)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, picture.width, picture.height);
    cairo_t* cr = cairo_create(surface);
    picture.draw(cr);
    // A cairo context keeps its first error, so one check after drawing covers the whole picture.
    // It must come before cairo_destroy, which takes the status with it.
    const bool ok = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    if (!ok || cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "art: drawing %s failed\n", picture.name.c_str());
        cairo_surface_destroy(surface);
        return nullptr;
    }
    return surface;
}

bool writePng(cairo_surface_t* surface, const std::filesystem::path& path)
{
    const cairo_status_t status = cairo_surface_write_to_png(surface, path.c_str());
    if (status != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "art: cannot write %s: %s\n", path.c_str(), cairo_status_to_string(status));
        return false;
    }
    return true;
}

// Cairo's font machinery sets itself up on first use; do that before the
// workers start, so they only ever read it.
void warmUpFonts()
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 4, 4);
    cairo_t* cr = cairo_create(surface);
    for (cairo_font_weight_t weight : {CAIRO_FONT_WEIGHT_NORMAL, CAIRO_FONT_WEIGHT_BOLD}) {
        cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, weight);
        // Selecting a face does not load it; measuring a glyph does, so both weights are measured
        // here.
        cairo_text_extents_t ink;
        cairo_text_extents(cr, "A", &ink);
    }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

// On failure `kept` may still hold surfaces from pictures that succeeded, so the caller must
// release it either way.
bool drawAll(const Pack& pack, const std::filesystem::path& directory, std::vector<cairo_surface_t*>& kept)
{
    const std::vector<Picture>& pictures = pack.pictures();
    kept.assign(pictures.size(), nullptr);
    std::atomic<std::size_t> next{0};
    std::atomic<bool> ok{true};
    auto work = [&] {
        // The atomic increment gives each index to one worker. After a failure no worker starts
        // another picture, but those already being drawn are finished.
        for (std::size_t i = next++; i < pictures.size() && ok; i = next++) {
            cairo_surface_t* surface = drawPicture(pictures[i]);
            if (!surface || !writePng(surface, directory / pictures[i].name)) {
                ok = false;
            } else if (pictures[i].place == Place::Atlas) {
                // No lock is needed: each slot has one writer, and the vector keeps its size while
                // workers run. The `continue` skips the destroy below, handing the surface over to
                // `kept`.
                kept[i] = surface;
                continue;
            }
            if (surface) cairo_surface_destroy(surface);
        }
    };
    // hardware_concurrency may return 0 when the count is unknown, which becomes 1 here; 64 cores
    // become 16.
    const unsigned workers = std::max(1u, std::min(16u, std::thread::hardware_concurrency()));
    std::vector<std::thread> threads;
    // Counting starts at 1 because the calling thread is a worker too.
    for (unsigned i = 1; i < workers; ++i) threads.emplace_back(work);
    work();
    for (std::thread& thread : threads) thread.join();
    return ok;
}

bool writeAtlas(const Pack& pack, const std::vector<cairo_surface_t*>& kept, const std::filesystem::path& directory,
                Written& written)
{
    // These three lists grow together, so one index means the same picture in each of them and in
    // layout.rects.
    std::vector<Rect> sizes;
    std::vector<AtlasFrame> frames;
    std::vector<cairo_surface_t*> surfaces;
    for (std::size_t i = 0; i < kept.size(); ++i) {
        if (!kept[i]) continue;
        const Picture& picture = pack.pictures()[i];
        sizes.push_back({0, 0, picture.width, picture.height});
        frames.push_back({picture.name, {}});
        surfaces.push_back(kept[i]);
    }
    const AtlasLayout layout = packShelves(sizes, atlasWidth, atlasPadding);
    if (layout.rects.size() != sizes.size()) {
        std::fprintf(stderr, "art: a frame is wider than the %d-pixel atlas\n", atlasWidth);
        return false;
    }

    cairo_surface_t* atlas = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, layout.width, layout.height);
    cairo_t* cr = cairo_create(atlas);
    for (std::size_t i = 0; i < surfaces.size(); ++i) {
        frames[i].rect = layout.rects[i];
        // The offset puts the picture's top left corner at its rectangle. Outside its own bounds
        // the source is transparent, so painting the whole atlas leaves earlier frames as they
        // were.
        cairo_set_source_surface(cr, surfaces[i], layout.rects[i].x, layout.rects[i].y);
        cairo_paint(cr);
    }
    cairo_destroy(cr);
    const bool ok = writePng(atlas, directory / atlasTextureName);
    cairo_surface_destroy(atlas);
    if (!ok) return false;

    std::ofstream plist(directory / atlasPlistName, std::ios::binary | std::ios::trunc);
    plist << atlasPlist(frames, atlasTextureName, layout.width, layout.height);
    // Flushing here brings a failed open or write to light while it can still be reported; the
    // destructor would swallow it.
    if (!plist.flush()) {
        std::fprintf(stderr, "art: cannot write %s\n", (directory / atlasPlistName).c_str());
        return false;
    }
    written.frames = frames.size();
    written.atlasWidth = layout.width;
    written.atlasHeight = layout.height;
    return true;
}

// A missing manifest gives an empty set, so a first run deletes nothing.
std::set<std::string> readManifest(const std::filesystem::path& path)
{
    std::set<std::string> names;
    std::ifstream in(path);
    for (std::string name; std::getline(in, name);)
        if (!name.empty() && name.find('/') == std::string::npos) names.insert(name);
    return names;
}

// Replaces the manifest and deletes what only the old one lists.
bool updateManifest(const std::filesystem::path& directory, const std::set<std::string>& names)
{
    const std::filesystem::path path = directory / manifestName;
    // The old list must be read in full before the stream below truncates the same file.
    for (const std::string& old : readManifest(path)) {
        if (names.count(old)) continue;
        std::error_code error;
        // The error is not examined, so a file that is already gone does not stop the run.
        std::filesystem::remove(directory / old, error);
    }
    std::ofstream out(path, std::ios::trunc);
    for (const std::string& name : names) out << name << '\n';
    return static_cast<bool>(out.flush());
}

} // namespace

bool writePack(const Pack& pack, const std::filesystem::path& directory, Written& written)
{
    if (!pack.valid()) return false;
    std::error_code error;
    std::filesystem::create_directories(directory, error);
    if (error) {
        std::fprintf(stderr, "art: cannot create %s: %s\n", directory.c_str(), error.message().c_str());
        return false;
    }

    warmUpFonts();
    std::vector<cairo_surface_t*> kept;
    bool ok = drawAll(pack, directory, kept);
    if (ok) ok = writeAtlas(pack, kept, directory, written);
    for (cairo_surface_t* surface : kept)
        if (surface) cairo_surface_destroy(surface);
    if (!ok) return false;

    // The set sorts the names and drops duplicates, so the same pack gives the same manifest text.
    std::set<std::string> names{atlasPlistName, atlasTextureName};
    for (const Picture& picture : pack.pictures()) names.insert(picture.name);
    if (!updateManifest(directory, names)) {
        std::fprintf(stderr, "art: cannot write the manifest in %s\n", directory.c_str());
        return false;
    }
    written.files = names.size() - 1; // the plist is not an image
    for (const std::string& name : names) {
        // Sizes are added to what `written` already holds, so callers pass a fresh one. A file
        // whose size cannot be read is left out of the sum.
        const std::uintmax_t size = std::filesystem::file_size(directory / name, error);
        if (!error) written.bytes += size;
    }
    return true;
}

} // namespace art
