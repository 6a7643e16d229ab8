// Pictures made once at the size a frame smaller than the design shows them.
// SDL's software renderer copies a picture at its own size several times
// faster than one it has to scale; a frame drawn at less than the design's
// scale keeps each picture that the design shows at its own size on that
// fast copy by drawing a copy of it already scaled to its place's size in
// pixels. A picture's place in pixels is 38 or 39 wide at 0.97 depending
// on where it lies (so that neighbours still meet), so a picture may have a
// few copies, one a size. A copy is made from the picture's texture (copied
// into a render target and read back), so no decoded image is kept; copies
// are kept for one scale, and another scale drops them.
#pragma once

#include "Images.h"

#include <SDL.h>

#include <cstdint>
#include <map>
#include <tuple>

namespace engine::sdl {

// `source` of `from` (ARGB8888) scaled to `width` × `height` by the frame
// scaler (engine/sdl/FrameScaler.h), as the design's frame would be, the
// colours weighed by their alpha so that no dark fringe shows where a
// picture fades out. Null when SDL cannot make the surface, or the source
// is not inside the image.
Surface scalePicture(const SDL_Surface& from, SDL_Rect source, int width, int height);

class ScaledPictures {
public:
    explicit ScaledPictures(SDL_Renderer* output) : output_(output) {}
    ~ScaledPictures();
    ScaledPictures(const ScaledPictures&) = delete;
    ScaledPictures& operator=(const ScaledPictures&) = delete;

    // A frame at `scale` starts: copies made for another scale go.
    void startFrame(float scale);
    // The copy of `source` of `texture`, `width` × `height` pixels; null
    // when it cannot be made (the caller draws the picture scaled instead).
    // `veil`: the texture has no alpha and is drawn with this one (see the
    // renderer).
    SDL_Texture* picture(SDL_Texture* texture, SDL_Rect source, int width, int height, std::uint8_t veil);
    // Frees every copy.
    void forget();

private:
    // Null when the output cannot read it back.
    Surface pixelsOf(SDL_Texture* texture, SDL_Rect source);

    using Key = std::tuple<SDL_Texture*, int, int, int, int, int, int>;
    SDL_Renderer* output_;
    float scale_ = 0;
    std::map<Key, SDL_Texture*> copies_; // null: could not be made
};

} // namespace engine::sdl
