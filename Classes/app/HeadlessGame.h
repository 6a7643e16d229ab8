// One game played headless on the virtual clock, for every harness without a
// window: the tests' fixtures, the floor replayer, the fuzzers, the benches
// and the desktop program's --seconds and --screenshot modes. Making one
// readies the process for a fresh game: a fresh stage on the headless
// backend, the shared tables at their start values, the settings in a file
// or in memory, the search paths and the random seed. Its end leaves the
// process as fresh: stage reset, settings closed, the frames the game added
// forgotten. What was read from files (atlases, image sizes, where each name
// was found) stays for the next game under the same search paths. One at a
// time in a process, as the engine's stage is one.
#pragma once

#include "world/BuildingFacts.h"

#include "engine/Geometry.h"
#include "engine/Scheduler.h"
#include "engine/Stage.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Node;
namespace headless {
class RecordingAudio;
}
} // namespace engine

class GameApplication;
class LevelEditor;
class TouchableSprite;

// One step of the virtual clock: the frame of the desktop's loop.
inline constexpr double frameSeconds = 1.0 / 60;
// The launch scene hands over to the game scene after this long.
inline constexpr double launchSceneSeconds = 1.5;

// Advances the stage by `seconds` in ticks of `step`; a stage that ends
// (the game closed itself) stops the clock.
void advanceStage(double seconds, double step = frameSeconds);

// A finger on the screen, through the engine's touch dispatch, in view
// units (y down): a tap, and a swipe of 60 units from `from` in a grid
// direction (rows grow up the screen).
void tapView(engine::Vec2 view);
void swipeView(engine::Vec2 from, int dirX, int dirY);
// A tap on a button's anchor, then a frame for its deferred call-back.
void pressButton(engine::Node* button);
// The main menu's button showing `picture`, or null.
TouchableSprite* mainMenuButton(const LevelEditor& game, const std::string& picture);

struct HeadlessSetup {
    engine::Size frame{designWidth, designHeight};
    std::uint32_t seed = 1;
    // Where the game finds its files; empty leaves the engine's paths alone.
    std::vector<std::string> searchPaths{};
    // The settings file; empty keeps the settings in memory.
    std::string settingsFile{};
    // Mutes the engine's log for the game's lifetime.
    bool muteLog = false;
    std::string title = "headless";
};

class HeadlessGame {
public:
    explicit HeadlessGame(const HeadlessSetup& setup = {});
    ~HeadlessGame();
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    // Start-up as a host runs it, without ticking: the launch scene shows.
    void start();
    // start(), then the launch scene's time: the game scene, or null when it
    // has not taken over.
    LevelEditor* launch();

    // For a harness that plays one floor many times on the scene it built
    // (the replay tools): the game started again without building anything.
    // What the last play left moving stops where it stands (the hero, the
    // zombies, every floor timer, the ends of a floor, the story); the
    // settings, which must live in memory, are a fresh game's but for the
    // stored floor; the scene's floor and mines are read from them again, as
    // a fresh game reads them; the recorded audio is cleared; and the floor
    // card shows as the main menu's PLAY shows it. Its PLAY takes taps once
    // the menu's fade is over.
    void showFloorCardAgain(int floor);

    // The clocks at a moment of a fresh game: the stage's time (play's times
    // are read off it, and their rounding depends on where it stands), the
    // beat of every repeating call, and where the game layer stands (a
    // catch shakes it). A game started again and put back to such a moment,
    // with the random source seeded as it was then, plays from there bit for
    // bit as the fresh game did.
    struct Moment {
        engine::Stage::Clock clock{};
        std::vector<engine::Scheduler::Phase> phases;
        engine::Vec2 scenePosition;
    };
    Moment noteMoment() const;
    // Also seeds the random source and puts the shared tables back.
    void returnTo(const Moment& moment, std::uint32_t seed);

    GameApplication& application() { return *app_; }
    engine::headless::RecordingAudio& audio() { return *audio_; }

private:
    std::unique_ptr<GameApplication> app_;
    engine::headless::RecordingAudio* audio_;
    bool mutedLog_;
};
