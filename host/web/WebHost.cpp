// The browser's words for the desktop's notices.
#include "WebHost.h"

#include "host/DesktopHost.h"

namespace web {

void installWebHost()
{
    desktophost::Wording& words = desktophost::wording();
    words.place = "in the browser";
    words.opening = "Opening the page in a new tab";
    words.cannotOpen = "The page could not be opened";
}

} // namespace web
