// The default opener starts xdg-open with the URL as its only argument,
// through posix_spawnp: no shell sees the URL, so nothing in it is run. The
// child is reaped by a detached thread so the GL thread never waits for it
// (xdg-open may stay until the browser exits).
#include "DesktopUrl.h"

#include "DesktopHost.h"
#include "engine/Log.h"

#include <spawn.h>
#include <strings.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace desktophost {

namespace {

bool spawnXdgOpen(const std::string& url)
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

UrlOpener& opener()
{
    static UrlOpener current = spawnXdgOpen;
    return current;
}

} // namespace

void setUrlOpener(UrlOpener newOpener)
{
    opener() = newOpener ? std::move(newOpener) : UrlOpener(spawnXdgOpen);
}

bool isWebUrl(const char* url)
{
    return url && (strncasecmp(url, "http://", 7) == 0 || strncasecmp(url, "https://", 8) == 0);
}

bool openWebUrl(const char* url)
{
    if (!isWebUrl(url)) {
        engine::log("openURL: refusing \"%.200s\": only http and https pages are opened", url ? url : "(null)");
        return false;
    }
    return opener()(url);
}

} // namespace desktophost
