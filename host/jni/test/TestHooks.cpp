// Test-only natives for the JVM bridge test, built into their own small
// library beside the game library (never into it). They call every host
// service and every audio engine call with known arguments, provoke failed
// lookups, read the log, and read and set a few fields of the game scene,
// so the Java side can check both directions of the bridge.
#include "HostAudio.h"
#include "HostBridge.h"
#include "app/General.h"
#include "app/LevelEditor.h"
#include "engine/AudioEngine.h"
#include "engine/Log.h"
#include "engine/Stage.h"
#include "engine/View.h"
#include "platform/HostServices.h"
#include "platform/PlatformCalls.h"
#include "widgets/TouchableSprite.h"

#include <pthread.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

jobjectArray toJava(JNIEnv* env, const std::vector<std::string>& lines)
{
    jclass stringClass = env->FindClass("java/lang/String");
    jobjectArray array = env->NewObjectArray(static_cast<jsize>(lines.size()), stringClass, nullptr);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        jstring line = env->NewStringUTF(lines[i].c_str());
        env->SetObjectArrayElement(array, static_cast<jsize>(i), line);
        env->DeleteLocalRef(line);
    }
    env->DeleteLocalRef(stringClass);
    return array;
}

std::string yesNo(bool value) { return value ? "true" : "false"; }

} // namespace

extern "C" {

// Every outgoing service in the order of the host's method table; the
// answers come back as "name=value".
JNIEXPORT jobjectArray JNICALL Java_net_upstairs_host_test_TestHooks_callAllHostMethods(JNIEnv* env, jclass)
{
    mEnv = env;
    std::vector<std::string> answers;
    jni_openURL("https://example.org/a b?c=\xc3\xbc");
    jni_showAdMob();
    jni_hideAdMob();
    jni_rateApp();
    answers.push_back("showFlurry=" + yesNo(jni_showFlurry()));
    jni_showFlurry2();
    answers.push_back("isRewardedVideoAvailable=" + yesNo(jni_isRewardedVideoAvailable()));
    answers.push_back("showRewardedVideo=" + yesNo(jni_showRewardedVideo()));
    answers.push_back("isAdcolonyVideoAvailable=" + yesNo(jni_isAdcolonyVideoAvailable()));
    answers.push_back("showAdcolonyVideo=" + yesNo(jni_showAdcolonyVideo()));
    jni_noRewardVideoAds();
    jni_fetchAd();
    answers.push_back("isPromoVersion=" + yesNo(jni_isPromoVersion()));
    jni_playBackgroundMusic();
    jni_stopBackgroundMusic();
    jni_muteBackgroundMusic();
    jni_unmuteBackgroundMusic();
    jni_showShareDialog();
    jni_shareResult(-7);
    jni_add500CoinsNotification(500);
    jni_canceladd500CoinsNotification();
    jni_tryPlayAgainNotification();
    jni_cancelTryPlayAgainNotification();
    jni_showProgressDialog();
    jni_hideProgressDialog();
    answers.push_back("isLoggedIn=" + yesNo(jni_isLoggedIn()));
    jni_loginFacebook(true);
    jni_loginFacebook(false);
    jni_logoutFacebook();
    jni_getMYFBID();
    jni_sendRequest();
    jni_checkRequest();
    jni_sendInvite();
    jni_giveKey("key \xd0\xba", 2147483647);
    jni_deleteRequestByID(18446744073709551615ull);
    jni_getPhotoForLockUser(0);
    jni_setMyScore(12, -3);
    jni_getScores();
    jni_checkInternetConnection();
    jni_openURLWithFacebook();
    jni_openURLWithTwitter();
    // Both answers are read only after both calls: each must stay valid.
    const char* language = jni_getLocalizationStr("LANGUAGE_ISO");
    const char* title = jni_getLocalizationStr("TITLE");
    const char* none = jni_getLocalizationStr("NO_SUCH_TEXT");
    answers.push_back(std::string("LANGUAGE_ISO=") + language);
    answers.push_back(std::string("TITLE=") + title);
    answers.push_back(std::string("NO_SUCH_TEXT=") + (none ? none : "(null pointer)"));
    jni_showLeaderboards();
    jni_updateTopScoreLeaderboard(100);
    jni_gameServicesSignIn();
    // Null strings are refused before they reach Java.
    jni_openURL(nullptr);
    jni_giveKey(nullptr, 1);
    answers.push_back(std::string("null key=") + jni_getLocalizationStr(nullptr));
    return toJava(env, answers);
}

// Every call of the audio engine, through the output the JNI library
// installs; the ids the host answered come back as "name=id".
JNIEXPORT jobjectArray JNICALL Java_net_upstairs_host_test_TestHooks_callAllAudioMethods(JNIEnv* env, jclass)
{
    mEnv = env;
    hostbridge::installHostAudio();
    engine::AudioEngine& audio = engine::AudioEngine::instance();
    audio.preloadEffect("tap.mp3");
    const unsigned tap = audio.playEffect("tap.mp3");
    const unsigned loop = audio.playEffect("helicopter.mp3", true, 1.5f, -0.5f, 0.25f);
    audio.stopEffect(loop);
    audio.setEffectsVolume(0.5f);
    audio.pauseAllEffects();
    audio.resumeAllEffects();
    audio.preloadBackgroundMusic("music_zovor.mp3");
    audio.playBackgroundMusic("music_zovor.mp3", true);
    audio.pauseBackgroundMusic();
    audio.resumeBackgroundMusic();
    audio.setBackgroundMusicVolume(0.25f);
    audio.stopBackgroundMusic();
    audio.unloadEffect("tap.mp3");
    // The engine's volumes stand as the game found them.
    audio.setEffectsVolume(1);
    audio.setBackgroundMusicVolume(1);
    return toJava(env, {"tap=" + std::to_string(tap), "loop=" + std::to_string(loop)});
}

// Where the main menu's play button is, in the view coordinates nativeTouch
// takes; empty without a game scene.
JNIEXPORT jfloatArray JNICALL Java_net_upstairs_host_test_TestHooks_menuPlayPoint(JNIEnv* env, jclass)
{
    std::vector<jfloat> point;
    // The face (app/GameFace.h) is not in the phone's library, which links
    // only what the natives use: the scene's kept pointer instead.
    if (const LevelEditor* scene = LevelEditor::getInstance())
        if (const TouchableSprite* button = scene->menuPlayButton) {
            const engine::Vec2 world = button->convertToWorldSpaceAR({});
            point = {world.x, General::windowSize.height - world.y};
        }
    jfloatArray array = env->NewFloatArray(static_cast<jsize>(point.size()));
    env->SetFloatArrayRegion(array, 0, static_cast<jsize>(point.size()), point.data());
    return array;
}

// The design resolution {width, height}; empty before a view exists.
JNIEXPORT jfloatArray JNICALL Java_net_upstairs_host_test_TestHooks_designSize(JNIEnv* env, jclass)
{
    std::vector<jfloat> size;
    if (engine::Stage::instance().getView()) {
        const engine::Size design = engine::Stage::instance().getWinSize();
        size = {design.width, design.height};
    }
    jfloatArray array = env->NewFloatArray(static_cast<jsize>(size.size()));
    env->SetFloatArrayRegion(array, 0, static_cast<jsize>(size.size()), size.data());
    return array;
}

// Lookups that fail, and a call before start-up: neutral answers, a log
// line each, and no exception left pending.
JNIEXPORT jobjectArray JNICALL Java_net_upstairs_host_test_TestHooks_callMissing(JNIEnv* env, jclass)
{
    mEnv = env;
    std::vector<std::string> answers;
    answers.push_back("noSuchMethod=" + yesNo(hostbridge::callBool(hostbridge::hostActivity, "noSuchMethod", "()Z")));
    hostbridge::callVoid("net/upstairs/host/NoSuchClass", "openURL", "()V");
    answers.push_back(std::string("wrongSignature=") +
                      hostbridge::callString(hostbridge::hostActivity, "getLocalizationStr", "(I)Ljava/lang/String;",
                                             {hostbridge::intArg(1)}));
    mEnv = nullptr;
    answers.push_back("noEnvironment=" + yesNo(jni_showFlurry()));
    mEnv = env;
    return toJava(env, answers);
}

// Captured lines are kept from stderr; the checks print them when they fail.
JNIEXPORT void JNICALL Java_net_upstairs_host_test_TestHooks_startLogCapture(JNIEnv*, jclass)
{
    engine::logcapture::start();
    engine::logcapture::setMuted(true);
}

JNIEXPORT jobjectArray JNICALL Java_net_upstairs_host_test_TestHooks_logLines(JNIEnv* env, jclass)
{
    return toJava(env, engine::logcapture::lines());
}

// The calling thread's id as the C library numbers threads: an ended
// thread's id goes to a later thread.
JNIEXPORT jlong JNICALL Java_net_upstairs_host_test_TestHooks_threadId(JNIEnv*, jclass)
{
    return static_cast<jlong>(pthread_self());
}

// "none" while there is no game scene.
JNIEXPORT jstring JNICALL Java_net_upstairs_host_test_TestHooks_sceneState(JNIEnv* env, jclass)
{
    std::string state = "none";
    if (LevelEditor* scene = LevelEditor::getInstance()) {
        state = "floor=" + std::to_string(scene->floor) + " mines=" + std::to_string(scene->minesOwned) +
                " stored=" + std::to_string(PlatformCalls::getBombsCount()) +
                " inputBlocked=" + yesNo(scene->inputBlocked) +
                " loopingEffectId=" + std::to_string(scene->loopingEffectId);
    }
    const engine::Stage& stage = engine::Stage::instance();
    state += " animating=" + yesNo(stage.isAnimating()) + " ending=" + yesNo(stage.isEnding()) +
             " timeMs=" + std::to_string(std::lround(stage.getTime() * 1000));
    if (const engine::View* view = stage.getView())
        state += " frameWidth=" + std::to_string(std::lround(view->getFrameSize().width));
    return env->NewStringUTF(state.c_str());
}

JNIEXPORT void JNICALL Java_net_upstairs_host_test_TestHooks_setSceneFlags(JNIEnv*, jclass, jboolean inMainMenu,
                                                                          jboolean windowOpen, jboolean inputBlocked)
{
    if (LevelEditor* scene = LevelEditor::getInstance()) {
        scene->inMainMenu = inMainMenu;
        scene->windowOpen = windowOpen;
        scene->inputBlocked = inputBlocked;
    }
}

} // extern "C"
