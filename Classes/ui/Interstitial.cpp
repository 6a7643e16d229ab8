// The decision after a cleared floor (threshold 3) or a lost one (4, then
// 5): the rate prompt once per installation from floor 22, nothing on the
// first floors while extras are closed, the AdColony video on floor 5, and
// otherwise the stored occasion counter of the threshold decides whether
// the turn comes, with the rotation choosing among what the host has ready.
// Every choice whose host answers "nothing ready" falls through to the next;
// the last one is always the interstitial path.
#include "ui/Interstitial.h"

#include "app/LevelEditor.h"

#include "platform/HostServices.h"
#include "platform/PlatformCalls.h"

int interstitialRotation = -1;

bool LevelEditor::showInterstitial(int threshold)
{
    if (floor >= 22 && !PlatformCalls::isGameRated()) {
        jni_rateApp();
        PlatformCalls::setGameRated(true);
        return true;
    }
    const bool extrasOpen = PlatformCalls::isExtrasUnblocked();
    if (floor < 5 && !extrasOpen) return false;
    if (floor == 5 && PlatformCalls::isAdcolonyVideoAvailable()) {
        PlatformCalls::showAdcolonyVideo();
        return true;
    }
    if (PlatformCalls::getInterstitialApperance(threshold) < threshold) return false;
    if (floor >= 20) ++interstitialRotation;

    auto adColony = [] {
        if (!PlatformCalls::isAdcolonyVideoAvailable()) return false;
        PlatformCalls::showAdcolonyVideo();
        return true;
    };
    auto videoOffer = [this] {
        if (!PlatformCalls::isRewardedVideoAvailable()) return false;
        showWatchVideoWindow();
        return true;
    };
    if (!extrasOpen || interstitialRotation < 0) {
        PlatformCalls::showChartboostInterstitial(threshold);
    } else if (interstitialRotation % 8 == 0) {
        if (!adColony() && !videoOffer()) PlatformCalls::showChartboostInterstitial(threshold);
    } else if (interstitialRotation % 3 == 0) {
        if (!videoOffer() && !adColony()) PlatformCalls::showChartboostInterstitial(threshold);
    } else {
        PlatformCalls::showChartboostInterstitial(threshold);
    }
    return true;
}

void LevelEditor::showAdMob()
{
    PlatformCalls::showAdMobBanner(true);
}
