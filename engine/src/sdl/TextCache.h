// Rendered lines of text of one output, as textures in the text's colour
// (SDL's software blitter blends an untinted picture several times faster
// than a tinted one), kept as RecentTexts keeps them.
#pragma once

#include "engine/RecentTexts.h"

#include <memory>
#include <string>

#include <SDL_pixels.h>

struct SDL_Renderer;
struct SDL_Surface;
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
    Text get(const std::string& text, const std::string& fontPath, float pointSize, int alignment, int wrapWidth,
             SDL_Color colour);
    // The same text's pixels (white, 32-bit ARGB), rendered anew each time:
    // for a stencil, which takes its alpha on the processor. Null when it
    // cannot be rendered.
    std::shared_ptr<const SDL_Surface> pixels(const std::string& text, const std::string& fontPath, float pointSize,
                                              int alignment, int wrapWidth) const;
    // Ends a frame: texts unused for a while are freed.
    void endFrame();

private:
    Text render(const std::string& text, const std::string& fontPath, float pointSize, int alignment, int wrapWidth,
                SDL_Color colour);
    // Null (logged) when the font or the text cannot be rendered.
    SDL_Surface* renderSurface(const std::string& text, const std::string& fontPath, float pointSize, int alignment,
                               int wrapWidth, SDL_Color colour) const;

    SDL_Renderer* output_;
    RecentTexts<Text> texts_;
};

} // namespace engine::sdl
