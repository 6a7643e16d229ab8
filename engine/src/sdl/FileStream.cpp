/*
 * Opens a regular file and wraps it in an SDL stream, giving up its own hold only once the wrap
 * succeeds.
 */
#include "FileStream.h"

#include "engine/Files.h"

namespace engine::sdl {

SDL_RWops* openFileStream(const std::string& path)
{
    std::string why;
    OpenFile file = Files::instance().openRegularFile(path, &why);
    if (!file) {
        SDL_SetError("%s", why.c_str());
        return nullptr;
    }
    SDL_RWops* stream = SDL_RWFromFP(file.get(), SDL_TRUE);
    if (stream) file.release();
    return stream;
}

} // namespace engine::sdl
