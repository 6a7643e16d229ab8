// Shutting the SDL backend down, caches first, libraries last.
#include "engine/sdl/Libraries.h"

#include "Images.h"

#include "engine/sdl/Fonts.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

namespace engine::sdl {

void shutdown()
{
    clearDecodedImages();
    FontLibrary::instance().closeAll();
    if (TTF_WasInit()) TTF_Quit();
    IMG_Quit();
    SDL_Quit();
}

} // namespace engine::sdl
