// Opening web pages on the desktop (the opener itself is set in
// DesktopHost.h). Only http and https URLs are opened: anything else could
// name a local file or a program, so it is refused with a log line.
#pragma once

#include <string>

namespace desktophost {

// The platform's own way to open a page, the default opener: xdg-open on
// the desktop (XdgOpen.cpp), a new tab in a browser (host/web).
bool openWithSystem(const std::string& url);

bool isWebUrl(const char* url);
// Returns whether the page was handed to the opener and it started.
bool openWebUrl(const char* url);

} // namespace desktophost
