// A test play from the editor: the floor as it stands, started as the floor
// card's play button starts a floor, and the editor back once the floor is
// won or lost (or at the author's key). A test play is no progress: it runs
// with the settings set aside (PlatformCalls), so nothing it stores, the
// floor, the mines or an advertisement's count, reaches the settings.
#include "authoring/FloorEditor.h"

#include "app/LevelEditor.h"
#include "platform/PlatformCalls.h"

#include "engine/Stage.h"

namespace {

// A test play's end stays on screen this long before the editor returns.
constexpr double testPlayEndShown = 2.0;

} // namespace

void FloorEditor::startTestPlay()
{
    PlatformCalls::setSettingsAside(true);
    minesOwned_ = game_.minesOwned;
    testPlaying_ = true;
    testPlayEnded_ = -1;
    showEditView(false);
    build();
    game_.editorMode();
}

void FloorEditor::watchTestPlay(float)
{
    if (!testPlaying_) return;
    const double now = engine::Stage::instance().getTime();
    if (testPlayEnded_ < 0) {
        if (game_.floor != floor_ || game_.heroCaught) testPlayEnded_ = now;
        return;
    }
    if (now - testPlayEnded_ >= testPlayEndShown) endTestPlay();
}

void FloorEditor::endTestPlay()
{
    testPlaying_ = false;
    PlatformCalls::setSettingsAside(false);
    game_.minesOwned = minesOwned_;
    game_.heroCaught = false;
    game_.inputBlocked = false;
    hideOtherScreens();
    build();
    showEditView(true);
}
