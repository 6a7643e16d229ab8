// Sprite frames by name: the frames of loaded atlases and frames registered
// by the game (for instance a whole image file registered under its name).
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace engine {

class SpriteFrame;

class FrameCache {
public:
    static FrameCache& instance();
    FrameCache();
    ~FrameCache();

    // Loads a plist atlas (the property-list format of texture packers,
    // formats 0 to 3): its frames, and the texture named in its metadata (or
    // the plist's name with .png). Returns false, with a log line naming the
    // file, when it cannot be read or parsed; frames already loaded stay.
    // An atlas is read and parsed once: loading it again, even after clear(),
    // adds its frames from what was parsed, for as long as the search paths
    // and the file (its size, time and inode) stay the same.
    bool addAtlas(const std::string& plistFile);
    // The cache holds a reference; a frame of the same name is replaced.
    void addFrame(SpriteFrame* frame, const std::string& name);
    // Null when absent; each missing name is logged once.
    SpriteFrame* getFrame(const std::string& name);
    // Like getFrame but silent, for "is there a frame of that name".
    SpriteFrame* findFrame(const std::string& name) const;
    // Makes a frame of the whole image file and adds it under the file's
    // name, unless a frame of that name exists; returns the frame.
    SpriteFrame* addFrameFromFile(const std::string& fileName);
    void removeFrame(const std::string& name);
    void clear();
    std::size_t size() const { return frames_.size(); }
    // How many times an atlas file has been read and parsed, for measuring.
    std::size_t atlasesParsed() const { return parsed_; }

private:
    struct KnownAtlas;
    bool addParsed(const std::string& plistFile, const std::string& path, const KnownAtlas& atlas);

    // Hashed: a floor's build looks a frame up for every sprite it makes.
    std::unordered_map<std::string, SpriteFrame*> frames_; // each holds a reference
    std::unordered_set<std::string> reportedMissing_;
    // By the plist's full path; kept by clear(), which forgets frames, not files.
    std::unordered_map<std::string, std::unique_ptr<KnownAtlas>> atlases_;
    std::size_t parsed_ = 0;
};

} // namespace engine
