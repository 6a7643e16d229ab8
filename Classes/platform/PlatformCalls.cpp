// The settings live in the engine's key-value store, whose every set is
// committed before it returns; so a setter here needs no flush of its own.
#include "platform/PlatformCalls.h"

#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "platform/HostServices.h"
#include "world/BuildingFacts.h"

#include <map>
#include <optional>
#include <string>

namespace {

// The values set while the settings are aside; none when they are not.
std::optional<std::map<std::string, int>>& asideValues()
{
    static std::optional<std::map<std::string, int>> values;
    return values;
}

// The store as the game sees it: through the values set aside, if any.
class Settings {
public:
    int getInt(const std::string& key, int defaultValue) const
    {
        if (const auto& aside = asideValues())
            if (const auto found = aside->find(key); found != aside->end()) return found->second;
        return engine::KeyValueStore::instance().getInt(key, defaultValue);
    }
    void setInt(const std::string& key, int value)
    {
        if (auto& aside = asideValues()) {
            (*aside)[key] = value;
            return;
        }
        engine::KeyValueStore::instance().setInt(key, value);
    }
    bool getBool(const std::string& key, bool defaultValue) const { return getInt(key, defaultValue ? 1 : 0) != 0; }
    void setBool(const std::string& key, bool value) { setInt(key, value ? 1 : 0); }
};

Settings& store()
{
    static Settings settings;
    return settings;
}

std::string counterKey(int threshold)
{
    return "chartboostCounter" + std::to_string(threshold);
}

// The settings file is outside input: a value no game wrote (a floor past
// the building, a negative or huge count) reads as the nearest one the game
// can hold, with a log line. Counts stop far below the int range, so the
// game's sums of them (mines found plus mines owned, a reward, one more
// occasion) never overflow.
constexpr int mostCounted = 1000000;

int storedInRange(const char* key, int defaultValue, int lowest, int highest)
{
    const int value = store().getInt(key, defaultValue);
    if (value >= lowest && value <= highest) return value;
    const int kept = value < lowest ? lowest : highest;
    engine::log("settings: %s %d is out of range; using %d", key, value, kept);
    return kept;
}

int storedCount(const std::string& key)
{
    return storedInRange(key.c_str(), 0, 0, mostCounted);
}

} // namespace

void PlatformCalls::setSettingsAside(bool aside)
{
    if (aside && !asideValues()) asideValues().emplace();
    if (!aside) asideValues().reset();
}

bool PlatformCalls::areSettingsAside()
{
    return asideValues().has_value();
}

int PlatformCalls::getCurLevel() { return storedInRange("curLevel", 1, 1, lastFloor); }
void PlatformCalls::setCurLevel(int level) { store().setInt("curLevel", level); }
int PlatformCalls::getBombsCount() { return storedCount("bombsCount"); }
void PlatformCalls::setBombsCount(int count) { store().setInt("bombsCount", count); }
bool PlatformCalls::isEffectVolume() { return store().getBool("effectVolume", true); }
void PlatformCalls::setEffectVolume(bool on) { store().setBool("effectVolume", on); }
bool PlatformCalls::isMusicVolume() { return store().getBool("musicVolume", true); }
void PlatformCalls::setMusicVolume(bool on) { store().setBool("musicVolume", on); }
bool PlatformCalls::isGameRated() { return store().getBool("gameRated", false); }
void PlatformCalls::setGameRated(bool rated) { store().setBool("gameRated", rated); }
bool PlatformCalls::isExtrasUnblocked() { return store().getBool("extrasUnblocked", false); }
void PlatformCalls::unblockExtras() { store().setBool("extrasUnblocked", true); }

int PlatformCalls::getInterstitialApperance(int threshold)
{
    const std::string key = counterKey(threshold);
    const int count = storedCount(key) + 1;
    store().setInt(key, count);
    return count;
}

void PlatformCalls::clearInterstitialApperance(int threshold)
{
    store().setInt(counterKey(threshold), 0);
}

bool PlatformCalls::showChartboostInterstitial(int threshold)
{
    const std::string key = counterKey(threshold);
    int count = storedCount(key) + 1;
    bool shown = false;
    if (count >= threshold) {
        shown = jni_showFlurry();
        if (shown)
            count = 0;
    }
    store().setInt(key, count);
    return shown;
}

int PlatformCalls::getTopScore() { return store().getInt("topScore", 0); }
void PlatformCalls::setTopScore(int score) { store().setInt("topScore", score); }
int PlatformCalls::getLessAdsCount() { return store().getInt("lessAds", 0); }
void PlatformCalls::setLessAdsCount(int count) { store().setInt("lessAds", count); }
int PlatformCalls::getUnlockedHeroesCount() { return store().getInt("maxHero", 1); }
void PlatformCalls::setUnlockedHeroesCount(int count) { store().setInt("maxHero", count); }
int PlatformCalls::getHighScoresCount() { return store().getInt("highScoresCount", 0); }
void PlatformCalls::setHighScoresCount(int count) { store().setInt("highScoresCount", count); }
int PlatformCalls::getCurHero() { return store().getInt("curHero", 1); }
void PlatformCalls::setCurHero(int hero) { store().setInt("curHero", hero); }
bool PlatformCalls::needToShowTutorial() { return store().getBool("showTutorial", true); }
void PlatformCalls::setTutorialIsShown(bool shown) { store().setBool("showTutorial", !shown); }

bool PlatformCalls::isRewardedVideoAvailable() { return jni_isRewardedVideoAvailable(); }
bool PlatformCalls::showRewardedVideo() { return jni_showRewardedVideo(); }
bool PlatformCalls::isAdcolonyVideoAvailable() { return jni_isAdcolonyVideoAvailable(); }
bool PlatformCalls::showAdcolonyVideo() { return jni_showAdcolonyVideo(); }
void PlatformCalls::showChartboostImmediately() { jni_showFlurry2(); }
void PlatformCalls::showAdMobBanner(bool) { jni_showAdMob(); }
void PlatformCalls::hideAdMobBanner(bool) { jni_hideAdMob(); }
void PlatformCalls::showLeaderboardForCategory(const char*) {}
bool PlatformCalls::isPromoVersion() { return jni_isPromoVersion(); }
void PlatformCalls::openURL(const char* url) { jni_openURL(url); }
