// The shelf packer and the plist writer (pugixml builds the document, so
// names are escaped as XML wants).
#include "art/Atlas.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cstdio>
#include <numeric>
#include <sstream>

namespace art {

// Turns a list of frame sizes into an atlas layout, and a list of named rects into the property
// list that describes it. The two halves share no state: packShelves sees only sizes and hands its
// rects back in input order, so that a caller can pair them with names again before atlasPlist
// writes them out. Packing is greedy, one pass over the frames from tallest to shortest. The width
// is fixed by the caller, while the height grows to whatever the shelves need.
AtlasLayout packShelves(const std::vector<Rect>& sizes, int atlasWidth, int padding)
{
    std::vector<std::size_t> order(sizes.size());
    std::iota(order.begin(), order.end(), 0);
    // Stable, so that frames of equal height keep their input order and the same input gives the
    // same layout.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return sizes[a].height > sizes[b].height; });

    AtlasLayout layout;
    layout.width = atlasWidth;
    layout.rects.resize(sizes.size());
    int x = padding, y = padding, shelfHeight = 0;
    for (std::size_t index : order) {
        const Rect& size = sizes[index];
        // Tested before the wrap, because a new shelf would not help such a frame. With an atlas
        // 64 wide and padding 2, a width of 60 fits exactly and 61 fails.
        if (size.width + 2 * padding > atlasWidth) return {};
        // With width 100 and padding 2, a frame 60 wide leaves x at 64; a following one of 40
        // would need 106, so it opens a new shelf.
        if (x + size.width + padding > atlasWidth) {
            y += shelfHeight + padding;
            x = padding;
            shelfHeight = 0;
        }
        layout.rects[index] = {x, y, size.width, size.height};
        x += size.width + padding;
        shelfHeight = std::max(shelfHeight, size.height);
    }
    // The last shelf is still open here and is added now. An empty list gives a height of twice
    // the padding.
    layout.height = y + shelfHeight + padding;
    return layout;
}

namespace {

std::string braced(int a, int b)
{
    char text[48];
    std::snprintf(text, sizeof text, "{%d,%d}", a, b);
    return text;
}

std::string braced(const Rect& r)
{
    char text[96];
    std::snprintf(text, sizeof text, "{{%d,%d},{%d,%d}}", r.x, r.y, r.width, r.height);
    return text;
}

// A plist dict pairs each key with the element right after it, so the value must be appended next,
// before another key.
void addKey(pugi::xml_node dict, const char* key) { dict.append_child("key").text().set(key); }

void addString(pugi::xml_node dict, const char* key, const std::string& value)
{
    addKey(dict, key);
    dict.append_child("string").text().set(value.c_str());
}

} // namespace

std::string atlasPlist(const std::vector<AtlasFrame>& frames, const std::string& textureFile, int textureWidth,
                       int textureHeight)
{
    pugi::xml_document doc;
    pugi::xml_node declaration = doc.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "UTF-8";
    pugi::xml_node plist = doc.append_child("plist");
    plist.append_attribute("version") = "1.0";
    pugi::xml_node root = plist.append_child("dict");

    addKey(root, "frames");
    pugi::xml_node all = root.append_child("dict");
    for (const AtlasFrame& frame : frames) {
        addKey(all, frame.name.c_str());
        pugi::xml_node dict = all.append_child("dict");
        const Rect& r = frame.rect;
        addString(dict, "frame", braced(r));
        addString(dict, "offset", braced(0, 0));
        addKey(dict, "rotated");
        dict.append_child("false");
        addString(dict, "sourceColorRect", braced(Rect{0, 0, r.width, r.height}));
        addString(dict, "sourceSize", braced(r.width, r.height));
    }

    addKey(root, "metadata");
    pugi::xml_node metadata = root.append_child("dict");
    addKey(metadata, "format");
    metadata.append_child("integer").text().set(2);
    addString(metadata, "size", braced(textureWidth, textureHeight));
    addString(metadata, "textureFileName", textureFile);

    std::ostringstream out;
    doc.save(out, "  ");
    return out.str();
}

} // namespace art
