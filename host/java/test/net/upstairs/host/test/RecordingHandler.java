// Host services that write each call down as "name(arg,arg)" and answer
// from a table the test fills; one named service can be made to throw.
// Effects are numbered from nextEffectId on, unless effectAnswer is set.
package net.upstairs.host.test;

import net.upstairs.host.HostServicesHandler;

import java.util.ArrayList;
import java.util.HashMap;
import java.util.List;
import java.util.Map;

final class RecordingHandler implements HostServicesHandler {
    final List<String> calls = new ArrayList<>();
    final Map<String, Boolean> answers = new HashMap<>();
    final Map<String, String> strings = new HashMap<>();
    String throwIn = "";
    int nextEffectId = 9001;
    Integer effectAnswer = null;

    private void record(String name, Object... args) {
        StringBuilder line = new StringBuilder(name).append('(');
        for (int i = 0; i < args.length; i++) {
            if (i > 0) line.append(',');
            line.append(args[i]);
        }
        calls.add(line.append(')').toString());
        if (name.equals(throwIn)) throw new IllegalStateException("thrown by the test in " + name);
    }

    private boolean answer(String name) {
        record(name);
        return answers.getOrDefault(name, false);
    }

    @Override public void openURL(String url) { record("openURL", url); }
    @Override public void showAdMob() { record("showAdMob"); }
    @Override public void hideAdMob() { record("hideAdMob"); }
    @Override public void rateApp() { record("rateApp"); }
    @Override public boolean showFlurry() { return answer("showFlurry"); }
    @Override public void showFlurry2() { record("showFlurry2"); }
    @Override public boolean isRewardedVideoAvailable() { return answer("isRewardedVideoAvailable"); }
    @Override public boolean showRewardedVideo() { return answer("showRewardedVideo"); }
    @Override public boolean isAdcolonyVideoAvailable() { return answer("isAdcolonyVideoAvailable"); }
    @Override public boolean showAdcolonyVideo() { return answer("showAdcolonyVideo"); }
    @Override public void noRewardVideoAds() { record("noRewardVideoAds"); }
    @Override public void fetchAd() { record("fetchAd"); }
    @Override public boolean isPromoVersion() { return answer("isPromoVersion"); }
    @Override public void playBackgroundMusic() { record("playBackgroundMusic"); }
    @Override public void stopBackgroundMusic() { record("stopBackgroundMusic"); }
    @Override public void muteBackgroundMusic() { record("muteBackgroundMusic"); }
    @Override public void unmuteBackgroundMusic() { record("unmuteBackgroundMusic"); }
    @Override public void showShareDialog() { record("showShareDialog"); }
    @Override public void shareResult(int result) { record("shareResult", result); }
    @Override public void add500CoinsNotification(int value) { record("add500CoinsNotification", value); }
    @Override public void canceladd500CoinsNotification() { record("canceladd500CoinsNotification"); }
    @Override public void tryPlayAgainNotification() { record("tryPlayAgainNotification"); }
    @Override public void cancelTryPlayAgainNotification() { record("cancelTryPlayAgainNotification"); }
    @Override public void showProgressDialog() { record("showProgressDialog"); }
    @Override public void hideProgressDialog() { record("hideProgressDialog"); }
    @Override public boolean isLoggedIn() { return answer("isLoggedIn"); }
    @Override public void loginFacebook(boolean flag) { record("loginFacebook", flag); }
    @Override public void logoutFacebook() { record("logoutFacebook"); }
    @Override public void getMyFBID() { record("getMyFBID"); }
    @Override public void sendRequest() { record("sendRequest"); }
    @Override public void checkRequest() { record("checkRequest"); }
    @Override public void sendInvite() { record("sendInvite"); }
    @Override public void giveKey(String text, int number) { record("giveKey", text, number); }
    @Override public void deleteRequestByID(String id) { record("deleteRequestByID", id); }
    @Override public void getPhotoForLockUser(String id) { record("getPhotoForLockUser", id); }
    @Override public void setMyScore(int first, int second) { record("setMyScore", first, second); }
    @Override public void getScores() { record("getScores"); }
    @Override public void checkInternetConnection() { record("checkInternetConnection"); }
    @Override public void openURLWithFacebook() { record("openURLWithFacebook"); }
    @Override public void openURLWithTwitter() { record("openURLWithTwitter"); }

    @Override public String getLocalizationStr(String key) {
        record("getLocalizationStr", key);
        return strings.get(key);
    }

    @Override public void preloadEffect(String path) { record("preloadEffect", path); }
    @Override public void unloadEffect(String path) { record("unloadEffect", path); }

    @Override public int playEffect(String path, boolean loop, float pitch, float pan, float gain) {
        record("playEffect", path, loop, pitch, pan, gain);
        return effectAnswer != null ? effectAnswer : nextEffectId++;
    }

    @Override public void stopEffect(int id) { record("stopEffect", id); }
    @Override public void setEffectsVolume(float volume) { record("setEffectsVolume", volume); }
    @Override public void pauseAllEffects() { record("pauseAllEffects"); }
    @Override public void resumeAllEffects() { record("resumeAllEffects"); }
    @Override public void preloadMusic(String path) { record("preloadMusic", path); }
    @Override public void playMusic(String path, boolean loop) { record("playMusic", path, loop); }
    @Override public void stopMusic() { record("stopMusic"); }
    @Override public void pauseMusic() { record("pauseMusic"); }
    @Override public void resumeMusic() { record("resumeMusic"); }
    @Override public void setMusicVolume(float volume) { record("setMusicVolume", volume); }

    @Override public void showLeaderboards() { record("showLeaderboards"); }
    @Override public void updateTopScoreLeaderboard(int score) { record("updateTopScoreLeaderboard", score); }
}
