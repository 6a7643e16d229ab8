// Making zombies at run time: createZombie2, which the respawn uses, on the
// record every zombie gets (ZombieRecord.h). A zombie made at run time starts walking at once; one made
// by the loader waits for play start.
//
// The respawn makes new zombies at the floor's respawn points, called every
// 5 s by the first point's timer while play runs. Never more than ten zombies
// alive for a respawn to happen; every third respawn of a floor is a hunter,
// the others trackers. A respawn the state forbids is skipped and the timer
// goes on.
#include "ui/ZOrderTable.h"
#include "zombies/ZombieRecord.h"

#include "app/LevelEditor.h"

#include "world/CellPositions.h"
#include "world/FrameNames.h"
#include "world/Grid.h"

#include "engine/Log.h"
#include "engine/Random.h"

void LevelEditor::createZombie2(int col, int row, int kind, int direction)
{
    if (!isInsideGrid(col, row) || kind < 0 || kind >= zombieKinds || direction < 0 || direction >= directions) {
        engine::log("createZombie2: no zombie of kind %d facing %d at (%d, %d)", kind, direction, col, row);
        return;
    }
    zombieStep(appendZombieRecord(*this, col, row, kind, direction));
}

namespace {

constexpr std::size_t respawnLimit = 10;

} // namespace

void LevelEditor::respawnZombie()
{
    if (!playGoesOn()) return;
    if (zombieGroups.size() >= respawnLimit || respawnPoints.empty()) return;

    const TaggedSprite* point = respawnPoints[engine::random32() % respawnPoints.size()];
    ++respawnCount;
    const int kind = respawnCount % 3 == 0 ? zombieHunter : zombieTracker;
    const int direction = static_cast<int>(engine::random32() & 3);
    createZombie2(point->respawnCol, point->respawnRow, kind, direction);
}
