// The host services in a browser are the desktop's answers (a notice on
// screen for what only a phone has), with the browser's own words; pages
// open in a new tab (WebUrl.cpp).
#pragma once

namespace web {

void installWebHost();

} // namespace web
