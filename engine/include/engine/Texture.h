// An image file as the engine knows it: its name, its size in pixels and,
// where a backend has decoded it, the backend's handle.
//
// Textures are shared through the texture cache and live as long as a frame
// or sprite holds them.
#pragma once

#include "engine/Counted.h"
#include "engine/Geometry.h"

#include <cstddef>
#include <map>
#include <string>

namespace engine {

class Texture : public Counted {
public:
    Texture(std::string path, Size pixelSize, bool placeholder)
        : path_(std::move(path)), size_(pixelSize), placeholder_(placeholder) {}

    const std::string& getPath() const { return path_; }
    Size getSize() const { return size_; }
    // True when the file could not be read: the texture stands in for it.
    bool isPlaceholder() const { return placeholder_; }
    // True when every pixel of the image is at full alpha. Only a backend
    // that decodes the image can tell (a PNG's header does not), so it
    // stays false until one has noted it; a fact about the file, noted
    // through whichever texture of it the backend is handed.
    bool isOpaque() const { return opaque_; }
    void noteOpaque(bool opaque) const { opaque_ = opaque; }

    // Opaque handle owned by the backend that decoded the image.
    void* backendHandle = nullptr;

private:
    std::string path_;
    Size size_;
    bool placeholder_;
    mutable bool opaque_ = false;
};

// Texture of every image file loaded so far, by name, for as long as the
// search paths stay the same: every game a process builds finds its images
// here after the first. New search paths empty it, as clear() does.
class TextureCache {
public:
    static TextureCache& instance();

    // Resolves the name through the search paths and reads the image's size
    // (PNG). A missing or unreadable image is logged once by name and comes
    // back as a 40 × 40 placeholder texture, never null.
    Texture* get(const std::string& fileName);
    bool has(const std::string& fileName) const;
    void clear();

private:
    // Empties the cache when the search paths changed since it was filled.
    void followSearchPaths();

    std::map<std::string, Texture*> textures_; // each holds a reference
    std::size_t searchPathsVersion_ = 0;
};

} // namespace engine
