// Pages open in a new tab without a way back to this one (noopener), and
// only http and https pages ever reach the opener (desktophost refuses the
// rest). The browser may block the tab (a pop-up blocker); the page cannot
// tell, so the notice says where it was sent.
#include "WebHost.h"

#include "host/DesktopHost.h"
#include "host/DesktopUrl.h"

#include <emscripten.h>

#include <string>

namespace {

EM_JS(void, openTab, (const char* url), {
    window.open(UTF8ToString(url), "_blank", "noopener,noreferrer");
});

} // namespace

bool desktophost::openWithSystem(const std::string& url)
{
    openTab(url.c_str());
    return true;
}

namespace web {

void installWebHost()
{
    desktophost::Wording& words = desktophost::wording();
    words.place = "in the browser";
    words.opening = "Opening the page in a new tab";
    words.cannotOpen = "The page could not be opened";
}

} // namespace web
