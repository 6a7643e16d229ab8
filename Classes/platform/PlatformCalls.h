// Everything that outlives a run of the game, and the advertising and URL
// requests the game forwards to the host.
//
// Every stored value lives in the engine's key-value store under the fixed
// key named beside its accessors; nothing else in the game touches the
// store. Getters only read (except getInterstitialApperance, which counts),
// and every setter is durable once it returns.
#pragma once

class PlatformCalls {
public:
    PlatformCalls() = delete;

    // Settings set aside: from `setSettingsAside(true)` until
    // `setSettingsAside(false)`, what the game stores is kept for the
    // stretch only (read back as it was set) and then dropped, and the store
    // is not written at all. The authors' test play runs so: it leaves no
    // mark in the player's settings, not even an advertisement's count.
    static void setSettingsAside(bool aside);
    static bool areSettingsAside();

    // "curLevel", default 1: the floor the player continues from.
    static int getCurLevel();
    static void setCurLevel(int level);
    // "bombsCount", default 0: the z-mines the player holds.
    static int getBombsCount();
    static void setBombsCount(int count);
    // "effectVolume", default on.
    static bool isEffectVolume();
    static void setEffectVolume(bool on);
    // "musicVolume", default on.
    static bool isMusicVolume();
    static void setMusicVolume(bool on);
    // "gameRated", default false: the rate prompt has been used.
    static bool isGameRated();
    static void setGameRated(bool rated);
    // "extrasUnblocked", default false.
    static bool isExtrasUnblocked();
    static void unblockExtras();

    // Interstitial pacing: one counter per threshold, under "chartboostCounter"
    // followed by the threshold in decimal.
    // Counts one more occasion and returns the new count.
    static int getInterstitialApperance(int threshold);
    static void clearInterstitialApperance(int threshold);
    // Counts one occasion; once the count has reached the threshold, asks
    // the host for an interstitial, and starts counting again only when one
    // was shown. Returns whether one was shown.
    static bool showChartboostInterstitial(int threshold);

    // "topScore", default 0.
    static int getTopScore();
    static void setTopScore(int score);
    // "lessAds", default 0.
    static int getLessAdsCount();
    static void setLessAdsCount(int count);
    // "maxHero", default 1.
    static int getUnlockedHeroesCount();
    static void setUnlockedHeroesCount(int count);
    // "highScoresCount", default 0.
    static int getHighScoresCount();
    static void setHighScoresCount(int count);
    // "curHero", default 1.
    static int getCurHero();
    static void setCurHero(int hero);
    // "showTutorial", default true; stores the negation of `shown`.
    static bool needToShowTutorial();
    static void setTutorialIsShown(bool shown);

    // Forwarded to the host.
    static bool isRewardedVideoAvailable();
    static bool showRewardedVideo();
    static bool isAdcolonyVideoAvailable();
    static bool showAdcolonyVideo();
    static void showChartboostImmediately();
    // The flag is not passed on.
    static void showAdMobBanner(bool flag);
    static void hideAdMobBanner(bool flag);
    // Does nothing: the leaderboard is opened through the host directly.
    static void showLeaderboardForCategory(const char* category);
    static bool isPromoVersion();
    static void openURL(const char* url);
};
