// The game in a browser: the page's canvas, touches, sound and storage
// stand where the phone's surface, touches, sound and files stand, and the
// game runs on the browser's animation frames. main() sets everything up,
// starts the game and returns; the browser calls back into the loop from
// then on. The random seed comes from the page's address or, as on the
// desktop, from the clock; the game itself never seeds.
#include "WebAudio.h"
#include "WebCanvas.h"
#include "WebHost.h"
#include "WebKeys.h"
#include "WebLoop.h"
#include "WebOptions.h"
#include "WebPointer.h"
#include "WebPresence.h"

#include "app/GameStart.h"
#include "platform/PlatformCalls.h"

#include "engine/Files.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Stage.h"
#include "engine/View.h"
#include "engine/gles/TrueTypeFonts.h"

#include <emscripten.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

// Where the data pack puts the game's files: one folder, as a phone's assets.
constexpr const char* kResources = "/resources";
// The name the settings are kept under in the page's storage.
constexpr const char* kStore = "upstairs";

EM_JS(void, tellThePage, (const char* text), {
    if (Module["upstairsFailed"]) Module["upstairsFailed"](UTF8ToString(text));
});

std::uint32_t clockSeed()
{
    return static_cast<std::uint32_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

} // namespace

int main(int argc, char** argv)
{
    const web::WebOptions options = web::parseWebOptions(std::vector<std::string>(argv + 1, argv + argc));
    std::unique_ptr<web::WebCanvas> canvas = web::WebCanvas::open();
    if (!canvas) {
        tellThePage("This browser cannot draw the game: it gives no WebGL.");
        return 1;
    }
    // The design resolution is chosen from the page's first size; later
    // sizes letterbox it.
    engine::Stage::instance().setView(std::make_unique<engine::View>("Upstairs", canvas->pixelSize()));
    web::installWebAudio();
    engine::gles::installTrueTypeMetrics();
    web::installWebHost();
    engine::seedRandom(options.seed.value_or(clockSeed()));
    engine::Files::instance().setSearchPaths({kResources});
    engine::KeyValueStore::instance().open(kStore);
    if (options.floor) PlatformCalls::setCurLevel(*options.floor);
    engine::platformLog(engine::LogPriority::Debug, "main", "web start-up");
    startGame();

    web::listenToPointers(*canvas, [] {
        web::audioPressed();
        return web::keysPointerDown();
    });
    web::listenToKeys();
    web::listenToVisibility();
    web::runLoop(std::move(canvas), options.manualClock, {.afterTick = {}, .beforeDraw = web::updateKeys});
    return 0;
}
