// Keeps the hero's trail short: the footprints that every tracker alive has
// passed are dropped, and the trackers' indices move down by as many, so
// each tracker still points at the footprint it walks to.
#include "app/LevelEditor.h"

#include "zombies/ZombieChoice.h"

#include "world/FrameNames.h"

#include <algorithm>

void trimTrail(LevelEditor& game)
{
    int passed = 1000;
    for (const auto& group : game.zombieGroups)
        if (!group.empty() && group.front()->zombieKind == zombieTracker)
            passed = std::min(passed, group.front()->zombieTrailIndex);
    // Never more than the trail holds, whatever the indices say.
    const int kept = static_cast<int>(std::min(game.footstepCols.size(), game.footstepRows.size()));
    passed = std::clamp(passed, 0, kept);

    for (const auto& group : game.zombieGroups)
        if (!group.empty() && group.front()->zombieKind == zombieTracker) group.front()->zombieTrailIndex -= passed;
    game.footstepCols.erase(game.footstepCols.begin(), game.footstepCols.begin() + passed);
    game.footstepRows.erase(game.footstepRows.begin(), game.footstepRows.begin() + passed);
}
