// Rendered lines of text of one output, as white textures that draws tint.
// A text is rendered once per (text, font, size, alignment, wrap width) and
// dropped after some frames without use, so a countdown that changes every
// second does not pile up textures.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine::sdl {

class TextCache {
public:
    explicit TextCache(SDL_Renderer* output) : output_(output) {}
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    struct Text {
        SDL_Texture* texture = nullptr; // null: nothing to draw
        int width = 0;
        int height = 0;
    };
    // `alignment` 0 left, 1 centre, 2 right, for the lines among themselves;
    // lines wrap at `wrapWidth` pixels (0: only at line breaks).
    Text get(const std::string& text, const std::string& fontPath, float pointSize, int alignment, int wrapWidth);
    // Ends a frame: texts unused for a while are freed.
    void endFrame();

private:
    struct Entry {
        Text text;
        std::uint64_t lastUsed = 0;
    };
    Text render(const std::string& text, const std::string& fontPath, float pointSize, int alignment,
                int wrapWidth);

    SDL_Renderer* output_;
    std::unordered_map<std::string, Entry> entries_;
    std::uint64_t frame_ = 0;
};

} // namespace engine::sdl
