// The floor's clock: once a second the exit countdown moves, its three
// labels follow, and at zero the exit doors open unless a pass card still
// lies on the floor. A floor without a countdown never ticks.
#include "app/LevelEditor.h"

#include "ui/ZOrderTable.h"
#include "world/FrameNames.h"
#include "world/Grid.h"

#include "engine/Actions.h"
#include "engine/Animation.h"
#include "engine/AudioEngine.h"
#include "engine/Sprite.h"

#include <string>
#include <vector>

namespace {

constexpr int doorOpeningFrames = 4;
constexpr float doorOpeningDelay = 0.033f;

} // namespace

void LevelEditor::oneSecGame(float)
{
    // A timeLeft of 0 stands both for a floor without a countdown and for one that has run out, so
    // the doors open on a single tick, the one from 1 to 0.
    if (editorActive || timeLeft == 0 || heroCaught || windowOpen) return;
    // Tested before the subtraction, so the sound plays at 5, 4, 3, 2 and 1.
    if (timeLeft <= 5) engine::AudioEngine::instance().playEffect("timer_tick.mp3", false, 1.0f, 0.0f, 1.0f);
    timeLeft -= 1;
    writeCountdownLabels();
    if (hasPassCard || timeLeft >= 1) return;
    for (TaggedSprite* door : doorSprites)
        if (door != emptyCellSprite && door->doorKind == doorExit) openExitDoor(door);
}

void LevelEditor::openExitDoor(TaggedSprite* door)
{
    // The light also marks a door as opened: a second call finds it and starts nothing again.
    if (door->getChildByTag(doorLightTag)) return;
    const int d = door->doorDirection;
    // Checked before d indexes doorx and doory, which have four entries.
    if (d < 0 || d >= directions) return;

    std::vector<std::string> frames;
    for (int i = 0; i < doorOpeningFrames; ++i) frames.push_back(doorFrameName(doorExit, d, i));
    engine::Animation* opening = engine::Animation::createFromNames(frames, doorOpeningDelay, 1);
    // 4 frames of 0.033 s make 0.132 s, so the light is fully lit as the animation ends.
    const double duration = doorOpeningFrames * static_cast<double>(doorOpeningDelay);

    engine::Sprite* light = engine::Sprite::createWithFrameName("tiles_dorlight.png");
    light->setOpacity(0);
    const engine::Size size = door->getContentSize();
    // One 40-unit cell from the door's middle, towards the cell it is used from: direction 0
    // shifts x by -40, direction 2 by 40 - 9 = 31.
    light->setPosition(size.width / 2 - 40.0f * static_cast<float>(doorx[d]) - (d == 2 ? 9.0f : 0.0f),
                       size.height / 2 - 40.0f * static_cast<float>(doory[d]));
    door->addChild(light, 1, doorLightTag);
    light->setRotation(90.0f * static_cast<float>(d + 1));
    light->runAction(engine::act::fadeTo(duration, 255));
    door->runAction(engine::act::animate(opening));
    engine::AudioEngine::instance().playEffect("door_open.mp3", false, 1.0f, 0.0f, 1.0f);
}
