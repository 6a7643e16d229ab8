// What a renderer makes of a text (its texture), kept by every input of the
// making (text, font, size, alignment, wrap width, and the colour for a
// renderer that bakes it into the texture), so that a hit is always
// the same picture: made on the first ask, and handed to `drop` after
// some frames without use, so a countdown that changes every second does not
// pile up textures. A text that cannot be drawn is kept as such too.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>

namespace engine {

template <class Value>
class RecentTexts {
public:
    // Frames a text may go unused before it is dropped.
    static constexpr std::uint64_t kKeepFrames = 120;

    template <class Make>
    const Value& get(const std::string& text, const std::string& fontPath, float size, int alignment, int wrapWidth,
                     Make make, std::uint32_t colour = 0)
    {
        std::string key = text;
        key += '\0';
        key += fontPath;
        key += '\0';
        key += std::to_string(std::lround(size)) + ':' + std::to_string(alignment) + ':' + std::to_string(wrapWidth) +
               ':' + std::to_string(colour);
        auto found = entries_.find(key);
        if (found == entries_.end()) found = entries_.emplace(std::move(key), Entry{make(), 0}).first;
        found->second.lastUsed = frame_;
        return found->second.value;
    }

    // Ends a frame: texts unused for a while go to `drop`.
    template <class Drop>
    void endFrame(Drop drop)
    {
        ++frame_;
        for (auto it = entries_.begin(); it != entries_.end();) {
            if (frame_ - it->second.lastUsed > kKeepFrames) {
                drop(it->second.value);
                it = entries_.erase(it);
            } else {
                ++it;
            }
        }
    }

    // Every text to `drop`, and none kept.
    template <class Drop>
    void dropAll(Drop drop)
    {
        for (auto& [key, entry] : entries_) drop(entry.value);
        entries_.clear();
    }

    // None kept, nothing dropped: for values that are gone already.
    void forget() { entries_.clear(); }

private:
    struct Entry {
        Value value;
        std::uint64_t lastUsed = 0;
    };
    std::unordered_map<std::string, Entry> entries_;
    std::uint64_t frame_ = 0;
};

} // namespace engine
