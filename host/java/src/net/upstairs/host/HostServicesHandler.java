// What stands behind the static service methods of the host classes. The
// game library calls those static methods by name and JNI signature; they
// hand each call to the one installed handler. An Android app installs a
// handler that talks to its SDKs; the bridge tests install one that records
// calls and chooses answers. Every method has a neutral default (nothing
// happens, "no", an empty string), so a handler overrides only what it serves.
package net.upstairs.host;

public interface HostServicesHandler {
    // HostActivity
    default void openURL(String url) {}
    default void showAdMob() {}
    default void hideAdMob() {}
    default void rateApp() {}
    /** True when an interstitial was actually shown. */
    default boolean showFlurry() { return false; }
    default void showFlurry2() {}
    default boolean isRewardedVideoAvailable() { return false; }
    /** True when the video started. */
    default boolean showRewardedVideo() { return false; }
    default boolean isAdcolonyVideoAvailable() { return false; }
    default boolean showAdcolonyVideo() { return false; }
    /** Tell the player that no video is available. */
    default void noRewardVideoAds() {}
    default void fetchAd() {}
    default boolean isPromoVersion() { return false; }
    default void playBackgroundMusic() {}
    default void stopBackgroundMusic() {}
    default void muteBackgroundMusic() {}
    default void unmuteBackgroundMusic() {}
    default void showShareDialog() {}
    default void shareResult(int result) {}
    default void add500CoinsNotification(int value) {}
    default void canceladd500CoinsNotification() {}
    default void tryPlayAgainNotification() {}
    default void cancelTryPlayAgainNotification() {}
    default void showProgressDialog() {}
    default void hideProgressDialog() {}
    default boolean isLoggedIn() { return false; }
    default void loginFacebook(boolean flag) {}
    default void logoutFacebook() {}
    /** The answer goes back through HostActivity.nativeReceiveMyFBID. */
    default void getMyFBID() {}
    default void sendRequest() {}
    default void checkRequest() {}
    default void sendInvite() {}
    default void giveKey(String text, int number) {}
    /** Facebook ids arrive as unsigned 64-bit decimal text. */
    default void deleteRequestByID(String id) {}
    default void getPhotoForLockUser(String id) {}
    default void setMyScore(int first, int second) {}
    default void getScores() {}
    default void checkInternetConnection() {}
    default void openURLWithFacebook() {}
    default void openURLWithTwitter() {}
    /** The key "LANGUAGE_ISO" is answered with an upper-case code: "EN", "RU", ... */
    default String getLocalizationStr(String key) { return ""; }

    // HostActivity: the audio engine. Effects are short files kept loaded
    // between preload and unload; the music is one long file that streams.
    // Paths name unpacked resource files (or, when the game found none, the
    // name it asked for). These run on the GL thread: do not block in them.
    default void preloadEffect(String path) {}
    default void unloadEffect(String path) {}
    /**
     * Starts an effect; pitch 1 is the file's own, pan -1 left to 1 right, gain 0 to 1.
     * Returns the id stopEffect will name it by (greater than 0), or 0 when nothing started.
     */
    default int playEffect(String path, boolean loop, float pitch, float pan, float gain) { return 0; }
    default void stopEffect(int id) {}
    /** 0 (silent) to 1, for every effect, the ones playing too. */
    default void setEffectsVolume(float volume) {}
    default void pauseAllEffects() {}
    default void resumeAllEffects() {}
    default void preloadMusic(String path) {}
    default void playMusic(String path, boolean loop) {}
    default void stopMusic() {}
    default void pauseMusic() {}
    default void resumeMusic() {}
    /** 0 (silent) to 1. */
    default void setMusicVolume(float volume) {}

    // AppActivity
    default void showLeaderboards() {}
    default void updateTopScoreLeaderboard(int score) {}
}
