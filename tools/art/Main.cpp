// upstairs_art: draws the game's art pack.
//   upstairs_art --out DIR   writes every picture, the atlas and its plist into DIR
//   upstairs_art --list      prints each picture's name, size and place, drawing nothing
// Exits with 1 when anything cannot be drawn or written, 2 on a usage error.
#include "art/Generate.h"
#include "art/Pack.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <chrono>
#include <cstdio>
#include <string>

namespace {

int usage(const char* program)
{
    std::fprintf(stderr, "usage: %s --out DIR | --list\n", program);
    return 2;
}

void list(const art::Pack& pack)
{
    for (const art::Picture& picture : pack.pictures())
        std::printf("%-34s %4dx%-4d %s\n", picture.name.c_str(), picture.width, picture.height,
                    picture.place == art::Place::Atlas ? "atlas" : "file");
}

} // namespace

int main(int argc, char** argv)
{
    std::string out;
    bool listOnly = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--out" && i + 1 < argc)
            out = argv[++i];
        else if (arg == "--list")
            listOnly = true;
        else
            return usage(argv[0]);
    }
    if (out.empty() == !listOnly) return usage(argv[0]);

    const art::Pack pack = art::gamePack();
    if (!pack.valid()) return 1;
    if (listOnly) {
        list(pack);
        return 0;
    }

    // Timing the tool itself, for its report line; nothing drawn depends on it.
    const auto start = std::chrono::steady_clock::now();
    art::Written written;
    const bool ok = art::writePack(pack, out, written);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Font caches live until told otherwise; release them so leak checks
    // see only the generator's own memory.
    cairo_debug_reset_static_data();
    FcFini();
    if (!ok) return 1;
    std::printf("art: %zu files (%zu frames in a %dx%d atlas), %.1f MB in %s, %.2f s\n", written.files,
                written.frames, written.atlasWidth, written.atlasHeight, written.bytes / 1e6, out.c_str(), seconds);
    return 0;
}
