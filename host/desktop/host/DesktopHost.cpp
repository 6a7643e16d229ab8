// The desktop implementation of the host services. Each function first
// writes its call to the journal, then does the desktop's part, which for
// most of them is nothing: the desktop has no advertisements, notifications
// or Facebook. The calls a player would see an answer to on a phone (the
// leaderboard, sharing, no video to watch, the rating prompt) get a notice
// on screen instead of silence.
#include "DesktopHost.h"

#include "DesktopUrl.h"
#include "Notice.h"
#include "engine/AudioEngine.h"
#include "engine/Log.h"
#include "platform/HostServices.h"
#include "platform/InternedStrings.h"
#include "platform/PlatformCalls.h"

#include <cstring>
#include <initializer_list>

namespace desktophost {

namespace {

const char* const musicFile = "music_zovor.mp3";

// The one journal behind record, calls and clearCalls. Being a function-local static, it is built
// at its first use, so even a service called while other statics are still being initialized finds
// it ready.
std::vector<Call>& journal()
{
    static std::vector<Call> entries;
    return entries;
}

// Arguments arrive already turned into text, in the order of the service's parameters, so tests
// compare plain strings: jni_setMyScore(3, 40) leaves the entry {"jni_setMyScore", {"3", "40"}}. A
// call without arguments has an empty list.
void record(const char* name, std::initializer_list<std::string> args = {})
{
    journal().push_back({name, args});
}

// For the yes/no services, none of which takes arguments. The caller reads the value from
// answers() and this passes it back unchanged, so the journal holds the question but not the
// answer given.
bool answer(const char* name, bool value)
{
    record(name);
    return value;
}

std::string text(const char* value) { return value ? value : "(null)"; }
std::string text(bool value) { return value ? "true" : "false"; }

} // namespace

// This is the live journal, not a snapshot: later service calls append to it and clearCalls
// empties it. Copy it to compare two moments, and keep no reference to an entry across a service
// call, since growth may move the entries.
const std::vector<Call>& calls() { return journal(); }
void clearCalls() { journal().clear(); }

// Changes made through this reference count from the next service call on and last until they are
// set back; clearCalls leaves them alone.
Answers& answers()
{
    static Answers current;
    return current;
}

// Read anew whenever a notice is composed, so a host must set its words before the first service
// that shows one.
Wording& wording()
{
    static Wording current;
    return current;
}

} // namespace desktophost

using desktophost::answers;
using desktophost::record;
using desktophost::text;

void jni_openURL(const char* url)
{
    // Journalled before the URL is checked, so a refused address is recorded too. Refusal and an
    // opener that fails to start both come back as false and show the same cannotOpen text.
    record("jni_openURL", {text(url)});
    // The browser may take a while to show, or be missing: say which.
    if (desktophost::openWebUrl(url))
        desktophost::showNotice(desktophost::wording().opening);
    else
        desktophost::showNotice(desktophost::wording().cannotOpen);
}

void jni_showAdMob() { record("jni_showAdMob"); }
void jni_hideAdMob() { record("jni_hideAdMob"); }
void jni_rateApp()
{
    record("jni_rateApp");
    desktophost::showNotice("Enjoying Upstairs? Thank you for playing!");
}
bool jni_showFlurry() { return desktophost::answer("jni_showFlurry", answers().showFlurry); }
void jni_showFlurry2() { record("jni_showFlurry2"); }
bool jni_isRewardedVideoAvailable()
{
    return desktophost::answer("jni_isRewardedVideoAvailable", answers().isRewardedVideoAvailable);
}
bool jni_showRewardedVideo() { return desktophost::answer("jni_showRewardedVideo", answers().showRewardedVideo); }
bool jni_isAdcolonyVideoAvailable()
{
    return desktophost::answer("jni_isAdcolonyVideoAvailable", answers().isAdcolonyVideoAvailable);
}
bool jni_showAdcolonyVideo() { return desktophost::answer("jni_showAdcolonyVideo", answers().showAdcolonyVideo); }
void jni_noRewardVideoAds()
{
    record("jni_noRewardVideoAds");
    desktophost::showNotice("No videos " + desktophost::wording().place);
}
void jni_fetchAd() { record("jni_fetchAd"); }
bool jni_isPromoVersion() { return desktophost::answer("jni_isPromoVersion", answers().isPromoVersion); }

void jni_playBackgroundMusic()
{
    record("jni_playBackgroundMusic");
    engine::AudioEngine::instance().playBackgroundMusic(desktophost::musicFile, true);
}

void jni_stopBackgroundMusic()
{
    record("jni_stopBackgroundMusic");
    engine::AudioEngine::instance().stopBackgroundMusic();
}

void jni_muteBackgroundMusic()
{
    record("jni_muteBackgroundMusic");
    // Only the volume changes; the engine is not told to stop, so unmuting does not have to start
    // the music again.
    engine::AudioEngine::instance().setBackgroundMusicVolume(0);
}

void jni_unmuteBackgroundMusic()
{
    record("jni_unmuteBackgroundMusic");
    // Goes to 1 whatever the volume was before muting, because no earlier volume is kept.
    engine::AudioEngine::instance().setBackgroundMusicVolume(1);
}

void jni_showShareDialog()
{
    record("jni_showShareDialog");
    desktophost::showNotice("Sharing is not available " + desktophost::wording().place);
}

void jni_shareResult(int result) { record("jni_shareResult", {std::to_string(result)}); }
void jni_add500CoinsNotification(int value) { record("jni_add500CoinsNotification", {std::to_string(value)}); }
void jni_canceladd500CoinsNotification() { record("jni_canceladd500CoinsNotification"); }
void jni_tryPlayAgainNotification() { record("jni_tryPlayAgainNotification"); }
void jni_cancelTryPlayAgainNotification() { record("jni_cancelTryPlayAgainNotification"); }
void jni_showProgressDialog() { record("jni_showProgressDialog"); }
void jni_hideProgressDialog() { record("jni_hideProgressDialog"); }
bool jni_isLoggedIn() { return desktophost::answer("jni_isLoggedIn", answers().isLoggedIn); }

void jni_loginFacebook(bool flag)
{
    engine::log("jni_loginFacebook");
    record("jni_loginFacebook", {text(flag)});
}

void jni_logoutFacebook() { record("jni_logoutFacebook"); }
void jni_getMYFBID() { record("jni_getMYFBID"); }
void jni_sendRequest() { record("jni_sendRequest"); }
void jni_checkRequest() { record("jni_checkRequest"); }
void jni_sendInvite() { record("jni_sendInvite"); }
void jni_giveKey(const char* keyText, int number) { record("jni_giveKey", {text(keyText), std::to_string(number)}); }
void jni_deleteRequestByID(unsigned long long id) { record("jni_deleteRequestByID", {std::to_string(id)}); }
void jni_getPhotoForLockUser(unsigned long long id) { record("jni_getPhotoForLockUser", {std::to_string(id)}); }

void jni_setMyScore(int first, int second)
{
    record("jni_setMyScore", {std::to_string(first), std::to_string(second)});
}

void jni_getScores() { record("jni_getScores"); }
void jni_checkInternetConnection() { record("jni_checkInternetConnection"); }
void jni_openURLWithFacebook() { record("jni_openURLWithFacebook"); }
void jni_openURLWithTwitter() { record("jni_openURLWithTwitter"); }

// Looks in three places, first match wins: a string set in answers(), then the environment's
// language for "LANGUAGE_ISO", then the key itself. With LANG=ru_RU.UTF-8 and the other locale
// variables unset, "LANGUAGE_ISO" gives "RU", unless answers().strings holds its own entry for it;
// an unlisted key "PLAY" gives "PLAY".
const char* jni_getLocalizationStr(const char* key)
{
    record("jni_getLocalizationStr", {text(key)});
    // Must come before the lookup, which builds a std::string from the key. The caller gets an
    // empty string, not a null pointer.
    if (!key) {
        engine::log("jni_getLocalizationStr: null key");
        return "";
    }
    const auto set = answers().strings.find(key);
    if (set != answers().strings.end())
        return platform::intern(set->second);
    // languageIso returns a temporary string, and a pointer into it would dangle once this
    // function returns; intern supplies the pointer that is handed out.
    if (std::strcmp(key, "LANGUAGE_ISO") == 0)
        return platform::intern(desktophost::languageIso());
    return platform::intern(key);
}

void jni_showLeaderboards()
{
    record("jni_showLeaderboards");
    // No online ranking here: the player's own best is the floor reached.
    desktophost::showNotice("No online ranking " + desktophost::wording().place + ". You have reached floor " +
                            std::to_string(PlatformCalls::getCurLevel()));
}

void jni_updateTopScoreLeaderboard(int score)
{
    record("jni_updateTopScoreLeaderboard", {std::to_string(score)});
    // Unlike jni_showLeaderboards this puts nothing on screen; the score goes to the journal and
    // the log only.
    engine::log("desktop host: no leaderboard %s; top score %d not sent", desktophost::wording().place.c_str(), score);
}

void jni_gameServicesSignIn() { record("jni_gameServicesSignIn"); }
