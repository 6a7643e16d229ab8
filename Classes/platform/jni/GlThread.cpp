// Which thread holds the GL thread is kept under one lock, so two threads
// racing for it cannot both win. A thread that took it leaves a lease in its
// thread-local storage; the lease's destructor runs as the thread ends and
// lets the GL thread go, which also makes a later thread that is handed the
// same id (the C library reuses the ids of ended threads) a stranger to it.
#include "GlThread.h"

#include "HostBridge.h"
#include "engine/Log.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace hostbridge {

namespace {

// An ending thread lets go within microseconds of its last call; a thread
// that still holds it after this long is alive and drawing.
constexpr std::chrono::seconds endingThreadWait{1};

struct Holder {
    std::mutex lock;
    std::condition_variable released;
    std::thread::id thread;
    bool everHeld = false;
};

// Never destroyed: a thread may end while the process exits.
Holder& holder()
{
    static auto* state = new Holder;
    return *state;
}

struct Lease {
    bool held = false;
    ~Lease()
    {
        if (!held) return;
        Holder& h = holder();
        const std::lock_guard<std::mutex> guard(h.lock);
        if (h.thread == std::this_thread::get_id()) h.thread = {};
        h.released.notify_all();
    }
};

thread_local Lease lease;

} // namespace

bool onGlThread(const char* native, JNIEnv* env, GlClaim claim)
{
    const std::thread::id self = std::this_thread::get_id();
    const std::thread::id none{};
    Holder& h = holder();
    std::unique_lock<std::mutex> guard(h.lock);
    if (claim == GlClaim::Surface && h.thread != self && h.thread != none)
        h.released.wait_for(guard, endingThreadWait, [&] { return h.thread == none; });
    bool tookOver = false;
    if (h.thread == none && (!h.everHeld || claim == GlClaim::Surface)) {
        tookOver = h.everHeld;
        h.thread = self;
        h.everHeld = true;
        lease.held = true;
    }
    const bool mine = h.thread == self;
    const bool vacant = h.thread == none;
    guard.unlock();

    if (mine) {
        mEnv = env;
        if (tookOver) engine::log("%s: a new GL thread takes over", native);
        return true;
    }
    if (vacant)
        engine::log("%s: no GL thread since the last one ended; refused until nativeSetFrameSize", native);
    else
        engine::log("%s: called off the GL thread; refused", native);
    return false;
}

} // namespace hostbridge
