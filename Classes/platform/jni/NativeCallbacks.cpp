// What the host reports back, exported under the JNI names of the native
// methods of the Java host classes (package net.upstairs.host). Each one
// converts its arguments and forwards one call; the game's statics do
// nothing while there is no game scene. Those that touch the game are
// refused off the GL thread (GlThread.h); those that only log or do nothing
// may come from any thread.
//
// Java strings may be null: a null id is parsed as 0 (logged), a null name
// is logged as "(null)". A name is logged cut to 200 bytes, whatever its
// length. The photo byte arrays are not read, so null ones
// are as good as any.
#include "FacebookId.h"
#include "GlThread.h"
#include "HostBridge.h"
#include "Natives.h"
#include "app/LevelEditor.h"
#include "engine/Log.h"


namespace {

unsigned long long idOf(JNIEnv* env, jstring string, const char* where)
{
    const hostbridge::JavaText id = hostbridge::textOf(env, string);
    return hostbridge::parseFacebookId(id.present ? id.text.c_str() : nullptr, where);
}

} // namespace

extern "C" {

JNIEXPORT void JNICALL Java_net_upstairs_host_HostActivity_nativeRewardSuccessfully(JNIEnv* env, jclass)
{
    if (!hostbridge::onGlThread("nativeRewardSuccessfully", env)) return;
    LevelEditor::didCompleteRewardedVideo(3);
}

JNIEXPORT void JNICALL Java_net_upstairs_host_HostActivity_nativeInterstitialDissmissed(JNIEnv* env, jclass)
{
    if (!hostbridge::onGlThread("nativeInterstitialDissmissed", env)) return;
    LevelEditor::interstitialDissmissed();
}

JNIEXPORT void JNICALL Java_net_upstairs_host_HostActivity_nativeInterstitialDissmissedByClose(JNIEnv* env, jclass)
{
    if (!hostbridge::onGlThread("nativeInterstitialDissmissedByClose", env)) return;
    LevelEditor::interstitialDissmissedByClose();
}

JNIEXPORT jboolean JNICALL Java_net_upstairs_host_HostSurfaceView_nativeInMainMenu(JNIEnv* env, jclass)
{
    if (!hostbridge::onGlThread("nativeInMainMenu", env)) return JNI_FALSE;
    return LevelEditor::backButtonPressed() ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL Java_net_upstairs_host_AppActivity_nativeGoogleLoginSuccsesful(JNIEnv* env, jclass)
{
    if (!hostbridge::onGlThread("nativeGoogleLoginSuccsesful", env)) return;
    LevelEditor::googleLoginSuccsesful();
}

JNIEXPORT void JNICALL Java_net_upstairs_host_HostActivity_nativeReceiveMyFBID(JNIEnv* env, jclass, jstring id)
{
    engine::log("USER NATIVE ID = %llu", idOf(env, id, "nativeReceiveMyFBID"));
}

JNIEXPORT void JNICALL Java_net_upstairs_host_HostActivity_nativeReceiveFriendPhoto(JNIEnv* env, jclass, jstring id,
                                                                                  jbyteArray, jstring name,
                                                                                  jint first, jint second, jbyteArray)
{
    const unsigned long long userId = idOf(env, id, "nativeReceiveFriendPhoto");
    const hostbridge::JavaText userName = hostbridge::textOf(env, name);
    engine::log("USER NATIVE RECEIVE PHOTO = %s = %llu = %d = %d", hostbridge::forLog(userName).c_str(), userId,
                static_cast<int>(first), static_cast<int>(second));
}

JNIEXPORT void JNICALL Java_net_upstairs_host_HostActivity_nativeReceiveUserScore(JNIEnv* env, jclass, jstring id,
                                                                                jint, jint)
{
    idOf(env, id, "nativeReceiveUserScore");
}

JNIEXPORT void JNICALL Java_net_upstairs_host_HostActivity_nativeLoginSuccessful(JNIEnv*, jclass) {}
JNIEXPORT void JNICALL Java_net_upstairs_host_HostActivity_nativeSortFBUsers(JNIEnv*, jclass) {}
JNIEXPORT void JNICALL Java_net_upstairs_host_HostActivity_nativeLoadingPhotosCompleted(JNIEnv*, jclass) {}
JNIEXPORT void JNICALL Java_net_upstairs_host_HostActivity_nativeInternetStateChanged(JNIEnv*, jclass, jboolean) {}
JNIEXPORT void JNICALL Java_net_upstairs_host_NetworkChangeReceiver_nativeCheckInternetConnection(JNIEnv*, jclass) {}

} // extern "C"
