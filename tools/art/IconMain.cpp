// upstairs_icon: draws the game's icon for the web page.
//   upstairs_icon --out DIR   writes DIR/icon-192.png and DIR/icon-512.png
// Exits with 1 when an icon cannot be written, 2 on a usage error.
#include "art/Icon.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

int main(int argc, char** argv)
{
    if (argc != 3 || std::string(argv[1]) != "--out") {
        std::fprintf(stderr, "usage: %s --out DIR\n", argv[0]);
        return 2;
    }
    const std::string out = argv[2];
    std::error_code error;
    std::filesystem::create_directories(out, error);
    for (const int size : {192, 512})
        if (!art::writeIcon(out + "/icon-" + std::to_string(size) + ".png", size)) return 1;
    return 0;
}
