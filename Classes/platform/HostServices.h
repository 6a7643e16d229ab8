// The services only the host can provide, as plain functions named after the
// host's Java methods. Two hosts implement them: the JNI bridge (jni/) calls
// the Java host classes, the desktop host (host/desktop/host/) answers
// natively. Game code reaches the host through these functions only, so it
// cannot tell the hosts apart.
//
// All of them run on the GL thread. A string handed in is only read during
// the call. A string handed back stays valid for the rest of the run and is
// never freed by the caller; it is never null.
#pragma once

// HostActivity
void jni_openURL(const char* url);
void jni_showAdMob();
void jni_hideAdMob();
void jni_rateApp();
// True when an interstitial was actually shown.
bool jni_showFlurry();
void jni_showFlurry2();
bool jni_isRewardedVideoAvailable();
// True when the video started.
bool jni_showRewardedVideo();
bool jni_isAdcolonyVideoAvailable();
bool jni_showAdcolonyVideo();
// The host tells the player that no video is available.
void jni_noRewardVideoAds();
void jni_fetchAd();
bool jni_isPromoVersion();
void jni_playBackgroundMusic();
void jni_stopBackgroundMusic();
void jni_muteBackgroundMusic();
void jni_unmuteBackgroundMusic();
void jni_showShareDialog();
void jni_shareResult(int result);
void jni_add500CoinsNotification(int value);
void jni_canceladd500CoinsNotification();
void jni_tryPlayAgainNotification();
void jni_cancelTryPlayAgainNotification();
void jni_showProgressDialog();
void jni_hideProgressDialog();
bool jni_isLoggedIn();
void jni_loginFacebook(bool flag);
void jni_logoutFacebook();
// The answer comes back through the host's "my id" callback.
void jni_getMYFBID();
void jni_sendRequest();
void jni_checkRequest();
void jni_sendInvite();
void jni_giveKey(const char* text, int number);
// Identifiers cross to the host as decimal text.
void jni_deleteRequestByID(unsigned long long id);
void jni_getPhotoForLockUser(unsigned long long id);
void jni_setMyScore(int first, int second);
void jni_getScores();
void jni_checkInternetConnection();
void jni_openURLWithFacebook();
void jni_openURLWithTwitter();
const char* jni_getLocalizationStr(const char* key);

// AppActivity
void jni_showLeaderboards();
void jni_updateTopScoreLeaderboard(int score);

// Kept for the host's sign-in flow; the sign-in itself is the host's.
void jni_gameServicesSignIn();
