// The native methods of the Java host classes (package net.upstairs.host),
// under their JNI names: one list, included by the files that define them so
// that the compiler holds each definition to it, and by the tests that call
// them as a Java host would. NativeLifecycle.cpp and NativeCallbacks.cpp say
// what each one does.
#pragma once

#include <jni.h>

extern "C" {
// NativeLifecycle.cpp: the frame, the start, the frame loop, touches, the background, the close.
JNIEXPORT void JNICALL Java_net_upstairs_host_HostActivity_nativeSetFrameSize(JNIEnv*, jclass, jint, jint);
JNIEXPORT void JNICALL Java_net_upstairs_host_HostActivity_nativeSetDataDirectory(JNIEnv*, jclass, jstring);
JNIEXPORT void JNICALL Java_net_upstairs_host_HostActivity_nativeAddResourcePath(JNIEnv*, jclass, jstring);
JNIEXPORT void JNICALL Java_net_upstairs_host_HostActivity_nativeStart(JNIEnv*, jclass, jobject);
JNIEXPORT void JNICALL Java_net_upstairs_host_HostActivity_nativeTick(JNIEnv*, jclass, jdouble);
JNIEXPORT void JNICALL Java_net_upstairs_host_HostActivity_nativeTouch(JNIEnv*, jclass, jint, jint, jfloat, jfloat);
JNIEXPORT void JNICALL Java_net_upstairs_host_HostActivity_nativeTouchInFrame(JNIEnv*, jclass, jint, jint, jfloat,
                                                                             jfloat);
JNIEXPORT void JNICALL Java_net_upstairs_host_HostActivity_nativePause(JNIEnv*, jclass);
JNIEXPORT void JNICALL Java_net_upstairs_host_HostActivity_nativeResume(JNIEnv*, jclass);
JNIEXPORT void JNICALL Java_net_upstairs_host_HostActivity_nativeCloseApp(JNIEnv*, jclass);

// NativeCallbacks.cpp: what the host reports back.
JNIEXPORT void JNICALL Java_net_upstairs_host_HostActivity_nativeRewardSuccessfully(JNIEnv*, jclass);
JNIEXPORT void JNICALL Java_net_upstairs_host_HostActivity_nativeInterstitialDissmissed(JNIEnv*, jclass);
JNIEXPORT void JNICALL Java_net_upstairs_host_HostActivity_nativeInterstitialDissmissedByClose(JNIEnv*, jclass);
JNIEXPORT jboolean JNICALL Java_net_upstairs_host_HostSurfaceView_nativeInMainMenu(JNIEnv*, jclass);
JNIEXPORT void JNICALL Java_net_upstairs_host_AppActivity_nativeGoogleLoginSuccsesful(JNIEnv*, jclass);
JNIEXPORT void JNICALL Java_net_upstairs_host_HostActivity_nativeReceiveMyFBID(JNIEnv*, jclass, jstring);
JNIEXPORT void JNICALL Java_net_upstairs_host_HostActivity_nativeReceiveFriendPhoto(JNIEnv*, jclass, jstring, jbyteArray,
                                                                                  jstring, jint, jint, jbyteArray);
JNIEXPORT void JNICALL Java_net_upstairs_host_HostActivity_nativeReceiveUserScore(JNIEnv*, jclass, jstring, jint, jint);
JNIEXPORT void JNICALL Java_net_upstairs_host_HostActivity_nativeLoginSuccessful(JNIEnv*, jclass);
JNIEXPORT void JNICALL Java_net_upstairs_host_HostActivity_nativeSortFBUsers(JNIEnv*, jclass);
JNIEXPORT void JNICALL Java_net_upstairs_host_HostActivity_nativeLoadingPhotosCompleted(JNIEnv*, jclass);
JNIEXPORT void JNICALL Java_net_upstairs_host_HostActivity_nativeInternetStateChanged(JNIEnv*, jclass, jboolean);
JNIEXPORT void JNICALL Java_net_upstairs_host_NetworkChangeReceiver_nativeCheckInternetConnection(JNIEnv*, jclass);
}
