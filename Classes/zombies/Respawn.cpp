// New zombies at the floor's respawn points, called every 5 s by the first
// point's timer while play runs. Never more than ten zombies alive for a
// respawn to happen; every third respawn of a floor is a hunter, the others
// trackers. A respawn the state forbids is skipped and the timer goes on.
#include "app/LevelEditor.h"

#include "world/FrameNames.h"

#include "engine/Random.h"

namespace {

constexpr std::size_t respawnLimit = 10;

} // namespace

void LevelEditor::respawnZombie()
{
    if (heroInDark || (tutorialShowing && !mineTutorialShowing) || playLocked || heroCaught) return;
    if (zombieGroups.size() >= respawnLimit || respawnPoints.empty()) return;

    const TaggedSprite* point = respawnPoints[engine::random32() % respawnPoints.size()];
    ++respawnCount;
    const int kind = respawnCount % 3 == 0 ? zombieHunter : zombieTracker;
    const int direction = static_cast<int>(engine::random32() & 3);
    createZombie2(point->respawnCol, point->respawnRow, kind, direction);
}
