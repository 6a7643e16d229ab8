// The JNI side of the host bridge: the Java environment of the GL thread and
// the one calling procedure every outgoing host call follows: find the
// class by name, find its static method by name and signature, call it,
// convert the result.
//
// A lookup or call that fails never leaves a Java exception pending: it is
// logged (with class and method), cleared, and the call answers false, 0 or "".
// On a thread without `mEnv` every call is refused the same way.
#pragma once

#include <jni.h>

#include <cstddef>
#include <initializer_list>
#include <string>

// The Java environment of the calling thread: each native that touches the
// game sets it from the environment the JVM hands it (GlThread.h), so a call
// never uses the environment of another thread, or of one that has ended.
// Null on a thread that has made no such call.
extern thread_local JNIEnv* mEnv;

namespace hostbridge {

inline constexpr const char* hostActivity = "net/upstairs/host/HostActivity";
inline constexpr const char* appActivity = "net/upstairs/host/AppActivity";

// A Java string made from a C string for the length of one call; a null C
// string gives a null Java string.
class JavaString {
public:
    explicit JavaString(const char* text);
    ~JavaString();
    JavaString(const JavaString&) = delete;
    JavaString& operator=(const JavaString&) = delete;
    jvalue value() const;

private:
    jstring string_ = nullptr;
};

// The text of a Java string handed in; `present` tells a null one apart.
struct JavaText {
    std::string text;
    bool present = false;
};
JavaText textOf(JNIEnv* env, jstring string);
// A host's text as a log line shows it: at most `most` bytes, cut at a
// character boundary and marked with "..." when cut; "(null)" when absent.
std::string forLog(const JavaText& text, std::size_t most = 200);

jvalue intArg(int value);
jvalue boolArg(bool value);
jvalue floatArg(float value);

void callVoid(const char* className, const char* method, const char* signature,
              std::initializer_list<jvalue> args = {});
bool callBool(const char* className, const char* method, const char* signature,
              std::initializer_list<jvalue> args = {});
int callInt(const char* className, const char* method, const char* signature,
            std::initializer_list<jvalue> args = {});
// The Java string result, valid for the rest of the run (see
// platform/InternedStrings.h); "" when the method answers null or fails.
const char* callString(const char* className, const char* method, const char* signature,
                       std::initializer_list<jvalue> args = {});

// Clears a pending Java exception; true (and a log line naming `what`) if
// there was one.
bool clearException(JNIEnv* env, const char* what);

} // namespace hostbridge
