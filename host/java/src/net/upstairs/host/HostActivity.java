// The host activity as the game library sees it: the static service methods
// it calls (names and signatures are fixed; each hands the call to the
// installed HostServicesHandler), the audio engine's sound calls, the natives
// that run the game, and the natives through which the host reports back.
//
// Every native that touches the game runs on the GL thread, the thread that
// called nativeStart: nativeSetFrameSize, nativeStart, nativeTick,
// nativeTouch, nativeTouchInFrame, nativePause, nativeResume and the game
// callbacks. From any other thread the library refuses them with a log line.
package net.upstairs.host;

public class HostActivity {
    /** The name of the game library, for System.loadLibrary. */
    public static final String LIBRARY = "upstairs_jni";

    public static final int TOUCH_BEGAN = 0;
    public static final int TOUCH_MOVED = 1;
    public static final int TOUCH_ENDED = 2;
    public static final int TOUCH_CANCELLED = 3;

    private static final HostServicesHandler NEUTRAL = new HostServicesHandler() {};
    private static volatile HostServicesHandler handler = NEUTRAL;

    public static void loadLibrary() {
        System.loadLibrary(LIBRARY);
    }

    /** Installs the services; null puts back the neutral ones. */
    public static void setHandler(HostServicesHandler newHandler) {
        handler = newHandler != null ? newHandler : NEUTRAL;
    }

    public static HostServicesHandler getHandler() {
        return handler;
    }

    // ---- Services the game calls ----
    public static void openURL(String url) { handler.openURL(url); }
    public static void showAdMob() { handler.showAdMob(); }
    public static void hideAdMob() { handler.hideAdMob(); }
    public static void rateApp() { handler.rateApp(); }
    public static boolean showFlurry() { return handler.showFlurry(); }
    public static void showFlurry2() { handler.showFlurry2(); }
    public static boolean isRewardedVideoAvailable() { return handler.isRewardedVideoAvailable(); }
    public static boolean showRewardedVideo() { return handler.showRewardedVideo(); }
    public static boolean isAdcolonyVideoAvailable() { return handler.isAdcolonyVideoAvailable(); }
    public static boolean showAdcolonyVideo() { return handler.showAdcolonyVideo(); }
    public static void noRewardVideoAds() { handler.noRewardVideoAds(); }
    public static void fetchAd() { handler.fetchAd(); }
    public static boolean isPromoVersion() { return handler.isPromoVersion(); }
    public static void playBackgroundMusic() { handler.playBackgroundMusic(); }
    public static void stopBackgroundMusic() { handler.stopBackgroundMusic(); }
    public static void muteBackgroundMusic() { handler.muteBackgroundMusic(); }
    public static void unmuteBackgroundMusic() { handler.unmuteBackgroundMusic(); }
    public static void showShareDialog() { handler.showShareDialog(); }
    public static void shareResult(int result) { handler.shareResult(result); }
    public static void add500CoinsNotification(int value) { handler.add500CoinsNotification(value); }
    public static void canceladd500CoinsNotification() { handler.canceladd500CoinsNotification(); }
    public static void tryPlayAgainNotification() { handler.tryPlayAgainNotification(); }
    public static void cancelTryPlayAgainNotification() { handler.cancelTryPlayAgainNotification(); }
    public static void showProgressDialog() { handler.showProgressDialog(); }
    public static void hideProgressDialog() { handler.hideProgressDialog(); }
    public static boolean isLoggedIn() { return handler.isLoggedIn(); }
    public static void loginFacebook(boolean flag) { handler.loginFacebook(flag); }
    public static void logoutFacebook() { handler.logoutFacebook(); }
    public static void getMyFBID() { handler.getMyFBID(); }
    public static void sendRequest() { handler.sendRequest(); }
    public static void checkRequest() { handler.checkRequest(); }
    public static void sendInvite() { handler.sendInvite(); }
    public static void giveKey(String text, int number) { handler.giveKey(text, number); }
    public static void deleteRequestByID(String id) { handler.deleteRequestByID(id); }
    public static void getPhotoForLockUser(String id) { handler.getPhotoForLockUser(id); }
    public static void setMyScore(int first, int second) { handler.setMyScore(first, second); }
    public static void getScores() { handler.getScores(); }
    public static void checkInternetConnection() { handler.checkInternetConnection(); }
    public static void openURLWithFacebook() { handler.openURLWithFacebook(); }
    public static void openURLWithTwitter() { handler.openURLWithTwitter(); }
    public static String getLocalizationStr(String key) { return handler.getLocalizationStr(key); }

    // ---- The audio engine's calls (paths as the game's resource lookup found them) ----
    public static void preloadEffect(String path) { handler.preloadEffect(path); }
    public static void unloadEffect(String path) { handler.unloadEffect(path); }
    public static int playEffect(String path, boolean loop, float pitch, float pan, float gain) {
        return handler.playEffect(path, loop, pitch, pan, gain);
    }
    public static void stopEffect(int id) { handler.stopEffect(id); }
    public static void setEffectsVolume(float volume) { handler.setEffectsVolume(volume); }
    public static void pauseAllEffects() { handler.pauseAllEffects(); }
    public static void resumeAllEffects() { handler.resumeAllEffects(); }
    public static void preloadMusic(String path) { handler.preloadMusic(path); }
    public static void playMusic(String path, boolean loop) { handler.playMusic(path, loop); }
    public static void stopMusic() { handler.stopMusic(); }
    public static void pauseMusic() { handler.pauseMusic(); }
    public static void resumeMusic() { handler.resumeMusic(); }
    public static void setMusicVolume(float volume) { handler.setMusicVolume(volume); }

    // ---- Running the game ----
    /** The screen in physical pixels; before nativeStart. */
    public static native void nativeSetFrameSize(int width, int height);
    /** Where the settings file is kept (the app's files directory); before nativeStart. */
    public static native void nativeSetDataDirectory(String directory);
    /** A folder the game's art, sounds and level files are read from; before nativeStart. */
    public static native void nativeAddResourcePath(String directory);
    /** Starts the game once; the calling thread becomes the GL thread. */
    public static native void nativeStart(Object activity);
    /** Advances the game by dt seconds. */
    public static native void nativeTick(double dt);
    /** phase: one of TOUCH_*; x, y in design units, y down. */
    public static native void nativeTouch(int phase, int id, float x, float y);
    /**
     * phase: one of TOUCH_*; x, y in the frame's pixels, y down, as a view's MotionEvent reports them (the
     * frame of nativeSetFrameSize). The game maps them to design units, letterbox included.
     */
    public static native void nativeTouchInFrame(int phase, int id, float x, float y);
    public static native void nativePause();
    public static native void nativeResume();

    // ---- What the host reports back ----
    public static native void nativeRewardSuccessfully();
    public static native void nativeInterstitialDissmissed();
    public static native void nativeInterstitialDissmissedByClose();
    public static native void nativeCloseApp();
    public static native void nativeReceiveMyFBID(String id);
    public static native void nativeReceiveFriendPhoto(String id, byte[] photo, String name, int first, int second,
                                                       byte[] secondPhoto);
    public static native void nativeReceiveUserScore(String id, int first, int second);
    public static native void nativeLoginSuccessful();
    public static native void nativeSortFBUsers();
    public static native void nativeLoadingPhotosCompleted();
    public static native void nativeInternetStateChanged(boolean connected);
}
