// The desktop's opener starts xdg-open with the URL as its only argument,
// through posix_spawnp: no shell sees the URL, so nothing in it is run. The
// child is reaped by a detached thread so the GL thread never waits for it
// (xdg-open may stay until the browser exits).
#include "DesktopUrl.h"

#include "engine/Log.h"

#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace desktophost {

bool openWithSystem(const std::string& url)
{
    std::string program = "xdg-open";
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t child = 0;
    const int error = posix_spawnp(&child, "xdg-open", nullptr, nullptr, argv, environ);
    if (error != 0) {
        engine::log("openURL: cannot start xdg-open (error %d)", error);
        return false;
    }
    std::thread([child] { waitpid(child, nullptr, 0); }).detach();
    return true;
}

} // namespace desktophost
