// The GL thread: the one thread the game runs on. Nothing of the game is
// locked, so a call that touches it from any other thread is refused.
//
// The GL thread is the thread of the host's current surface. The first call
// into a native that touches the game takes it (the host's set-up calls come
// first, on that thread), and that thread holds it for as long as it lives.
// An activity made again in the same process draws on a new thread: once
// the old one has ended, the new thread's nativeSetFrameSize (the size of
// its new surface, the first thing it sends) takes the GL thread over. Until
// then nothing else takes it, so a stray call from, say, the host's UI
// thread cannot. A new thread that the system hands the ended one's id is
// a new thread all the same.
#pragma once

#include <jni.h>

namespace hostbridge {

// How a native may come to hold the GL thread when no live thread holds it.
enum class GlClaim {
    // Only before any thread ever held it.
    FirstCall,
    // The host's new surface: also after the GL thread's thread ended. A
    // thread of an old surface that is still ending is waited for a moment.
    Surface,
};

// True on the GL thread, after making `env` (the calling thread's own, as
// the JVM handed it to the native) the bridge's environment for this call;
// otherwise false after a log line that names `native`
// ("<native>: called off the GL thread; refused").
bool onGlThread(const char* native, JNIEnv* env, GlClaim claim = GlClaim::FirstCall);

} // namespace hostbridge
