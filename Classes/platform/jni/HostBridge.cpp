// Each call looks its class and method up afresh, as the host may replace
// its classes between runs; the local references it makes are deleted before
// it returns, because a long native frame (a whole tick) may make many calls.
#include "HostBridge.h"

#include "engine/Log.h"
#include "platform/InternedStrings.h"

#include <string>

// Calls static Java methods by name through JNI and turns their answers into plain C++ values. The
// call functions build a StaticMethod from mEnv, stop if it found nothing, make the call, and ask
// threw() before they trust the result. A failure at any of these steps is logged and becomes
// false, 0 or "", so callers handle no Java errors. onGlThread sets mEnv per thread; on a thread
// where that has not happened it is null and no call is made.
thread_local JNIEnv* mEnv = nullptr;

namespace hostbridge {

namespace {

// A static method found by name and signature, with the class reference
// that must outlive the call. A failed lookup leaves NoClassDefFoundError or
// NoSuchMethodError pending; it is cleared and one line says what is missing.
class StaticMethod {
public:
    // Keeps the two name pointers without copying, so they must outlive the object. id_ is set
    // only when every step succeeded, which is why found() tests it alone.
    StaticMethod(const char* className, const char* method, const char* signature)
        : className_(className), method_(method)
    {
        env_ = mEnv;
        if (!env_) {
            engine::log("host bridge: no Java environment yet; %s.%s not called", className, method);
            return;
        }
        class_ = env_->FindClass(className);
        if (!class_) {
            env_->ExceptionClear();
            engine::log("host bridge: class %s not found; %s not called", className, method);
            return;
        }
        id_ = env_->GetStaticMethodID(class_, method, signature);
        if (!id_) {
            env_->ExceptionClear();
            engine::log("host bridge: static method %s.%s%s not found", className, method, signature);
        }
    }
    ~StaticMethod()
    {
        // The class can be held even though the method lookup failed, so this does not depend on
        // found().
        if (class_)
            env_->DeleteLocalRef(class_);
    }
    // A copy would delete the same local reference twice.
    StaticMethod(const StaticMethod&) = delete;
    StaticMethod& operator=(const StaticMethod&) = delete;

    bool found() const { return id_ != nullptr; }
    JNIEnv* env() const { return env_; }
    jclass javaClass() const { return class_; }
    jmethodID id() const { return id_; }

    // After the call: a thrown exception is logged and cleared.
    bool threw() const
    {
        const std::string what = std::string(className_) + "." + method_;
        return clearException(env_, what.c_str());
    }

private:
    const char* className_;
    const char* method_;
    JNIEnv* env_ = nullptr;
    jclass class_ = nullptr;
    jmethodID id_ = nullptr;
};

} // namespace

JavaString::JavaString(const char* text)
{
    if (!text || !mEnv)
        return;
    string_ = mEnv->NewStringUTF(text);
    if (!string_)
        clearException(mEnv, "NewStringUTF");
}

JavaString::~JavaString()
{
    if (string_)
        mEnv->DeleteLocalRef(string_);
}

// The jvalue only borrows the reference, so the JavaString must stay alive until the Java call has
// returned.
jvalue JavaString::value() const
{
    jvalue v;
    v.l = string_;
    return v;
}

// jvalue is a union: the member filled must match the letter in the signature, here I, with Z for
// boolArg and F for floatArg.
jvalue intArg(int value)
{
    jvalue v;
    v.i = value;
    return v;
}

jvalue boolArg(bool value)
{
    jvalue v;
    v.z = value ? JNI_TRUE : JNI_FALSE;
    return v;
}

jvalue floatArg(float value)
{
    jvalue v;
    v.f = value;
    return v;
}

bool clearException(JNIEnv* env, const char* what)
{
    if (!env->ExceptionCheck())
        return false;
    env->ExceptionClear();
    engine::log("host bridge: Java exception in %s; cleared", what);
    return true;
}

void callVoid(const char* className, const char* method, const char* signature, std::initializer_list<jvalue> args)
{
    StaticMethod target(className, method, signature);
    if (!target.found())
        return;
    // JNI does not check the array against the signature; the arguments must agree with it in
    // number, order and type.
    target.env()->CallStaticVoidMethodA(target.javaClass(), target.id(), args.begin());
    target.threw();
}

bool callBool(const char* className, const char* method, const char* signature, std::initializer_list<jvalue> args)
{
    StaticMethod target(className, method, signature);
    if (!target.found())
        return false;
    const jboolean result = target.env()->CallStaticBooleanMethodA(target.javaClass(), target.id(), args.begin());
    // threw() stands first so that it runs even when the result is false; otherwise the short
    // circuit could leave an exception pending for the next JNI call.
    return !target.threw() && result == JNI_TRUE;
}

int callInt(const char* className, const char* method, const char* signature, std::initializer_list<jvalue> args)
{
    StaticMethod target(className, method, signature);
    if (!target.found())
        return 0;
    const jint result = target.env()->CallStaticIntMethodA(target.javaClass(), target.id(), args.begin());
    // A caller cannot tell a failure from a Java method that answered 0.
    return target.threw() ? 0 : static_cast<int>(result);
}

const char* callString(const char* className, const char* method, const char* signature,
                       std::initializer_list<jvalue> args)
{
    StaticMethod target(className, method, signature);
    if (!target.found())
        return "";
    JNIEnv* env = target.env();
    auto result = static_cast<jstring>(env->CallStaticObjectMethodA(target.javaClass(), target.id(), args.begin()));
    if (target.threw() || !result)
        return "";
    const char* chars = env->GetStringUTFChars(result, nullptr);
    if (!chars) {
        clearException(env, "GetStringUTFChars");
        env->DeleteLocalRef(result);
        return "";
    }
    // The copy has to be made before the release, after which chars is no longer valid.
    const char* kept = platform::intern(chars);
    env->ReleaseStringUTFChars(result, chars);
    env->DeleteLocalRef(result);
    return kept;
}

// Leaves the reference to the caller. present tells an empty Java string from a null one.
JavaText textOf(JNIEnv* env, jstring string)
{
    JavaText out;
    if (!string) return out;
    const char* chars = env->GetStringUTFChars(string, nullptr);
    if (!chars) {
        clearException(env, "GetStringUTFChars");
        return out;
    }
    out.text = chars;
    out.present = true;
    env->ReleaseStringUTFChars(string, chars);
    return out;
}

std::string forLog(const JavaText& text, std::size_t most)
{
    if (!text.present) return "(null)";
    if (text.text.size() <= most) return text.text;
    // Steps back over UTF-8 continuation bytes so no character is split: for "aé!" (61 C3 A9 21)
    // and most 2, byte 2 is A9, so cut becomes 1 and the result is "a...".
    std::size_t cut = most;
    while (cut > 0 && (static_cast<unsigned char>(text.text[cut]) & 0xc0) == 0x80) --cut;
    return text.text.substr(0, cut) + "...";
}

} // namespace hostbridge
