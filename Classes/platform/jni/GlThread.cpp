// The first caller wins the GL thread with one compare-and-swap, so two
// threads racing to be first cannot both win.
#include "GlThread.h"

#include "engine/Log.h"

#include <atomic>
#include <thread>

namespace hostbridge {

namespace {
std::atomic<std::thread::id> glThread{};
}

bool onGlThread(const char* native)
{
    const std::thread::id self = std::this_thread::get_id();
    std::thread::id none{};
    if (glThread.compare_exchange_strong(none, self) || none == self) return true;
    engine::log("%s: called off the GL thread; refused", native);
    return false;
}

} // namespace hostbridge
