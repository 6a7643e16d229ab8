// Leaving the page for good (pagehide) flushes the settings too.
#include "WebPresence.h"

#include "window/Presence.h"

#include "engine/KeyValueStore.h"

#include <emscripten.h>
#include <emscripten/html5.h>

namespace web {
namespace {

desktop::Presence& presence()
{
    // One object for the page's life, so back() meets the state that away() left.
    static desktop::Presence state;
    return state;
}

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* event, void*)
{
    if (event->hidden) {
        presence().away();
        engine::KeyValueStore::instance().flush();
    } else {
        presence().back();
    }
    return EM_FALSE;
}

// The handler looks the export up by name when the event fires, so the string must stay the C name
// with a leading underscore.
EM_JS(void, listenToPageHide, (), {
    window.addEventListener("pagehide", function() { Module["_upstairs_pageHide"](); });
});

} // namespace

void listenToVisibility()
{
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, onVisibility);
    listenToPageHide();
}

} // namespace web

// C linkage keeps the name unmangled and KEEPALIVE keeps the function from being dropped, as no
// C++ code calls it.
extern "C" EMSCRIPTEN_KEEPALIVE void upstairs_pageHide() { engine::KeyValueStore::instance().flush(); }
