// Pack bookkeeping, numbered names, and the one list of families.
#include "art/Pack.h"

#include "art/Families.h"

#include <algorithm>
#include <cstdio>

namespace art {

// Vets each picture before storing it; one refusal leaves the pack invalid for good, yet later
// pictures are still checked, so one run reports them all before main exits with 1.
bool Pack::add(Picture picture)
{
    const bool named = std::any_of(pictures_.begin(), pictures_.end(),
                                   [&](const Picture& p) { return p.name == picture.name; });
    if (named || picture.name.empty() || picture.width <= 0 || picture.height <= 0 || !picture.draw) {
        std::fprintf(stderr, "art: refusing picture '%s' (%dx%d)%s\n", picture.name.c_str(), picture.width,
                     picture.height, named ? ": the name is taken" : "");
        valid_ = false;
        return false;
    }
    pictures_.push_back(std::move(picture));
    return true;
}

// The pattern must take exactly one int; names over 127 characters are cut. "tileset0_dark_%d.png"
// with 13 gives "tileset0_dark_13.png".
std::string numbered(const char* pattern, int n)
{
    char name[128];
    std::snprintf(name, sizeof name, pattern, n);
    return name;
}

Pack gamePack()
{
    Pack pack;
    // Call order sets the listing order, and the earlier family keeps a contested name.
    addTiles(pack);
    addField(pack);
    addCharacters(pack);
    addDoors(pack);
    addItems(pack);
    addEffects(pack);
    addMenu(pack);
    addWindows(pack);
    addHud(pack);
    addStory(pack);
    addEditorIcons(pack);
    return pack;
}

} // namespace art
