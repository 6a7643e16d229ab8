// The list of pictures that make the art pack: each has the exact name the
// game asks for, a size in pixels, where it goes (a frame of the atlas, or
// an image file of its own) and the function that draws it.
//
// Names are unique in a pack; `add` refuses a second picture of a name, so
// two families can never silently overwrite each other's art.
#pragma once

#include <cairo.h>

#include <functional>
#include <string>
#include <vector>

namespace art {

enum class Place { Atlas, File };

struct Picture {
    std::string name;
    int width = 0;
    int height = 0;
    Place place = Place::Atlas;
    // Draws on a cleared, transparent surface of width × height.
    std::function<void(cairo_t*)> draw;
};

class Pack {
public:
    // False, with a message on stderr, when the name is taken or the size is empty.
    bool add(Picture picture);
    bool frame(std::string name, int width, int height, std::function<void(cairo_t*)> draw)
    {
        return add({std::move(name), width, height, Place::Atlas, std::move(draw)});
    }
    bool file(std::string name, int width, int height, std::function<void(cairo_t*)> draw)
    {
        return add({std::move(name), width, height, Place::File, std::move(draw)});
    }

    const std::vector<Picture>& pictures() const { return pictures_; }
    // True while every add so far succeeded.
    bool valid() const { return valid_; }

private:
    std::vector<Picture> pictures_;
    bool valid_ = true;
};

// printf-style names of numbered frames: numbered("zombie_boom_%02d.png", 3).
std::string numbered(const char* pattern, int n);

// The whole pack of the game, family by family.
Pack gamePack();

} // namespace art
