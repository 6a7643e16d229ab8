// The host services through the Java host classes: each function is one
// static call, with the method name and JNI signature the host declares.
// A null C string is refused with a log line rather than sent as null.
#include "platform/HostServices.h"

#include "FacebookId.h"
#include "HostBridge.h"
#include "engine/Log.h"

using hostbridge::appActivity;
using hostbridge::boolArg;
using hostbridge::callBool;
using hostbridge::callString;
using hostbridge::callVoid;
using hostbridge::hostActivity;
using hostbridge::intArg;
using hostbridge::JavaString;

// Passes the game's requests to the Java host and brings back the few answers it gives. Numbers
// and flags are packed as jvalues and text as a JavaString, then callVoid, callBool or callString
// makes the call. No state is kept here, but every call depends on the environment in mEnv and so
// belongs on the GL thread after start-up. Failures do not reach the caller as errors: a bool
// function answers false, the string function answers "", and a void function just returns.
void jni_openURL(const char* url)
{
    if (!url) {
        engine::log("jni_openURL: null url; nothing opened");
        return;
    }
    JavaString text(url);
    callVoid(hostActivity, "openURL", "(Ljava/lang/String;)V", {text.value()});
}

void jni_showAdMob() { callVoid(hostActivity, "showAdMob", "()V"); }
void jni_hideAdMob() { callVoid(hostActivity, "hideAdMob", "()V"); }
void jni_rateApp() { callVoid(hostActivity, "rateApp", "()V"); }
// False means either that the host showed nothing or that the call failed.
// PlatformCalls::showChartboostInterstitial then keeps its count: with threshold 3, a refusal at 3
// stores 3, and the next occasion counts 4 and asks again.
bool jni_showFlurry() { return callBool(hostActivity, "showFlurry", "()Z"); }
// Unlike jni_showFlurry this brings back no answer, so the caller cannot tell whether anything was
// shown.
void jni_showFlurry2() { callVoid(hostActivity, "showFlurry2", "()V"); }
bool jni_isRewardedVideoAvailable() { return callBool(hostActivity, "isRewardedVideoAvailable", "()Z"); }
bool jni_showRewardedVideo() { return callBool(hostActivity, "showRewardedVideo", "()Z"); }
bool jni_isAdcolonyVideoAvailable() { return callBool(hostActivity, "isAdcolonyVideoAvailable", "()Z"); }
bool jni_showAdcolonyVideo() { return callBool(hostActivity, "showAdcolonyVideo", "()Z"); }
void jni_noRewardVideoAds() { callVoid(hostActivity, "noRewardVideoAds", "()V"); }
void jni_fetchAd() { callVoid(hostActivity, "fetchAd", "()V"); }
bool jni_isPromoVersion() { return callBool(hostActivity, "isPromoVersion", "()Z"); }
// The four background music requests use other Java methods than HostAudio does, which calls
// playMusic, stopMusic, pauseMusic and resumeMusic.
void jni_playBackgroundMusic() { callVoid(hostActivity, "playBackgroundMusic", "()V"); }
void jni_stopBackgroundMusic() { callVoid(hostActivity, "stopBackgroundMusic", "()V"); }
void jni_muteBackgroundMusic() { callVoid(hostActivity, "muteBackgroundMusic", "()V"); }
void jni_unmuteBackgroundMusic() { callVoid(hostActivity, "unmuteBackgroundMusic", "()V"); }
void jni_showShareDialog() { callVoid(hostActivity, "showShareDialog", "()V"); }
void jni_shareResult(int result) { callVoid(hostActivity, "shareResult", "(I)V", {intArg(result)}); }

// The value is sent as given; the 500 in the name does not limit it.
void jni_add500CoinsNotification(int value)
{
    callVoid(hostActivity, "add500CoinsNotification", "(I)V", {intArg(value)});
}

// Java method names are matched exactly, so the lower-case "add" in this string has to agree with
// the host's declaration.
void jni_canceladd500CoinsNotification() { callVoid(hostActivity, "canceladd500CoinsNotification", "()V"); }
void jni_tryPlayAgainNotification() { callVoid(hostActivity, "tryPlayAgainNotification", "()V"); }
void jni_cancelTryPlayAgainNotification() { callVoid(hostActivity, "cancelTryPlayAgainNotification", "()V"); }
void jni_showProgressDialog() { callVoid(hostActivity, "showProgressDialog", "()V"); }
void jni_hideProgressDialog() { callVoid(hostActivity, "hideProgressDialog", "()V"); }
// False also when the call fails, so it does not prove that the player is logged out.
bool jni_isLoggedIn() { return callBool(hostActivity, "isLoggedIn", "()Z"); }

void jni_loginFacebook(bool flag)
{
    // Logged before the call, so the request shows in the log even when the host method is
    // missing.
    engine::log("jni_loginFacebook");
    callVoid(hostActivity, "loginFacebook", "(Z)V", {boolArg(flag)});
}

void jni_logoutFacebook() { callVoid(hostActivity, "logoutFacebook", "()V"); }
// The Java name is spelled getMyFBID, unlike the C++ one. No identifier is returned by this call.
void jni_getMYFBID() { callVoid(hostActivity, "getMyFBID", "()V"); }
void jni_sendRequest() { callVoid(hostActivity, "sendRequest", "()V"); }
void jni_checkRequest() { callVoid(hostActivity, "checkRequest", "()V"); }
void jni_sendInvite() { callVoid(hostActivity, "sendInvite", "()V"); }

void jni_giveKey(const char* text, int number)
{
    if (!text) {
        engine::log("jni_giveKey: null text; not sent");
        return;
    }
    // A named local, because the reference in the argument list must stay alive until callVoid
    // returns.
    JavaString javaText(text);
    callVoid(hostActivity, "giveKey", "(Ljava/lang/String;I)V", {javaText.value(), intArg(number)});
}

void jni_deleteRequestByID(unsigned long long id)
{
    // The formatted buffer is a temporary that lasts to the end of this statement, long enough for
    // JavaString to make its own Java string from it. Text keeps the whole unsigned range:
    // 18446744073709551615 would read as -1 in Java's signed long.
    JavaString text(hostbridge::formatFacebookId(id).text);
    callVoid(hostActivity, "deleteRequestByID", "(Ljava/lang/String;)V", {text.value()});
}

void jni_getPhotoForLockUser(unsigned long long id)
{
    JavaString text(hostbridge::formatFacebookId(id).text);
    callVoid(hostActivity, "getPhotoForLockUser", "(Ljava/lang/String;)V", {text.value()});
}

void jni_setMyScore(int first, int second)
{
    // Both arguments are ints, so swapping them would still match "(II)V" and go unnoticed.
    callVoid(hostActivity, "setMyScore", "(II)V", {intArg(first), intArg(second)});
}

void jni_getScores() { callVoid(hostActivity, "getScores", "()V"); }
void jni_checkInternetConnection() { callVoid(hostActivity, "checkInternetConnection", "()V"); }
void jni_openURLWithFacebook() { callVoid(hostActivity, "openURLWithFacebook", "()V"); }
void jni_openURLWithTwitter() { callVoid(hostActivity, "openURLWithTwitter", "()V"); }

// An empty answer can mean a null key, a failed call or a null from Java. Any other result is an
// interned string, which the caller may keep and must not free.
const char* jni_getLocalizationStr(const char* key)
{
    if (!key) {
        engine::log("jni_getLocalizationStr: null key");
        return "";
    }
    JavaString javaKey(key);
    return callString(hostActivity, "getLocalizationStr", "(Ljava/lang/String;)Ljava/lang/String;",
                      {javaKey.value()});
}

// This and the score update below go to appActivity; the other calls in the file go to
// hostActivity.
void jni_showLeaderboards() { callVoid(appActivity, "showLeaderboards", "()V"); }

void jni_updateTopScoreLeaderboard(int score)
{
    callVoid(appActivity, "updateTopScoreLeaderboard", "(I)V", {intArg(score)});
}

void jni_gameServicesSignIn() {}
