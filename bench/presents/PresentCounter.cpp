// Counts the frames a window program shows, for the window bench: loaded
// with LD_PRELOAD, it stands in for SDL's two calls that show a frame (the
// SDL renderer's present and the GL swap), appends one byte to the file
// named by UPSTAIRS_PRESENT_LOG for each, and hands the call on to SDL. The
// bench reads the file's size before and after a stretch of time. Nothing
// of the program changes; without the variable it only passes calls on.
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>

struct SDL_Renderer;
struct SDL_Window;

namespace {

int logFile()
{
    static const int fd = [] {
        const char* path = std::getenv("UPSTAIRS_PRESENT_LOG");
        return path && *path ? ::open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644) : -1;
    }();
    return fd;
}

void count()
{
    if (logFile() < 0) return;
    const char mark = '.';
    // A lost byte only makes the count a frame short; the program goes on.
    [[maybe_unused]] const ssize_t written = ::write(logFile(), &mark, 1);
}

template <typename Function>
Function next(const char* name)
{
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

} // namespace

extern "C" void SDL_RenderPresent(SDL_Renderer* renderer)
{
    using Present = void (*)(SDL_Renderer*);
    static const Present real = next<Present>("SDL_RenderPresent");
    count();
    if (real) real(renderer);
}

extern "C" void SDL_GL_SwapWindow(SDL_Window* window)
{
    using Swap = void (*)(SDL_Window*);
    static const Swap real = next<Swap>("SDL_GL_SwapWindow");
    count();
    if (real) real(window);
}
