// The browser's own way to open a page, the host services' default opener
// (host/DesktopUrl.h): a new tab without a way back to this one (noopener).
// Only http and https pages ever reach it (desktophost refuses the rest).
// The browser may block the tab (a pop-up blocker); the page cannot tell,
// so the notice says where it was sent.
#include "host/DesktopUrl.h"

#include <emscripten.h>

#include <string>

namespace {

// False where there is no window to open a tab from (Node, a worker).
EM_JS(int, openTab, (const char* url), {
    if (typeof window === "undefined" || !window.open) return 0;
    window.open(UTF8ToString(url), "_blank", "noopener,noreferrer");
    return 1;
});

} // namespace

bool desktophost::openWithSystem(const std::string& url) { return openTab(url.c_str()) != 0; }

