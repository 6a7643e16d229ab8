// What the scene does when the host reports back: a rewarded video watched,
// an interstitial closed, the leaderboard sign-in done. Every entry works on
// the scene instance and does nothing while there is none.
#include "app/LevelEditor.h"

#include "platform/HostServices.h"
#include "platform/PlatformCalls.h"
#include "widgets/TouchableSprite.h"

#include "engine/Label.h"
#include "engine/Log.h"

#include <string>

void LevelEditor::unblock()
{
    inputBlocked = false;
}

void LevelEditor::didCompleteRewardedVideo(int amount)
{
    LevelEditor* scene = getInstance();
    if (!scene) return;
    engine::log("Reward: %d", amount);
    // The reward is fixed; the host's amount is only logged.
    scene->minesOwned += 3;
    PlatformCalls::setBombsCount(scene->minesOwned);
    const int inHand = scene->minesFoundThisFloor + scene->minesOwned;
    if (scene->mineCountLabel) {
        scene->mineCountLabel->setString(std::to_string(inHand));
        scene->mineCountLabel->setVisible(true);
    }
    if (scene->mineButton) {
        // As the normal look, so a press of the button does not bring the old frame back.
        scene->mineButton->setNormalTexture(inHand != 0 ? "tnt_on.png" : "tnt_out.png");
        scene->mineButton->setVisible(true);
    }
}

void LevelEditor::didFailToLoadRewardedVideo() {}

void LevelEditor::interstitialDissmissed()
{
    if (LevelEditor* scene = getInstance()) scene->unblock();
}

void LevelEditor::interstitialDissmissedByClose()
{
    if (LevelEditor* scene = getInstance()) scene->unblock();
}

void LevelEditor::openLeaderboard()
{
    if (LevelEditor* scene = getInstance()) scene->leaderboardAfterLogin = true;
    jni_showLeaderboards();
}

void LevelEditor::googleLoginSuccsesful()
{
    LevelEditor* scene = getInstance();
    if (!scene) return;
    jni_updateTopScoreLeaderboard(scene->floor);
    if (scene->leaderboardAfterLogin) {
        openLeaderboard();
        scene->leaderboardAfterLogin = false;
    }
}
