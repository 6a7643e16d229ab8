// The opener is the platform's own (openWithSystem) unless a test sets
// another. Only http and https URLs ever reach it.
#include "DesktopUrl.h"

#include "DesktopHost.h"
#include "engine/Log.h"

#include <strings.h>

namespace desktophost {

namespace {

UrlOpener& opener()
{
    static UrlOpener current = openWithSystem;
    return current;
}

} // namespace

void setUrlOpener(UrlOpener newOpener)
{
    opener() = newOpener ? std::move(newOpener) : UrlOpener(openWithSystem);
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
