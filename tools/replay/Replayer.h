// Plays one floor of the real game, headless on the virtual clock, the way a
// player does: the main menu's play button, the floor card's play button,
// the tutorial window's play button when the floor has one, then the
// route's swipes and taps through the engine's touch dispatch at the moments
// it names. The same floor, route and seed always give the same result.
//
// A replay owns the process's stage, store and random source while it runs
// and leaves them reset; replays run one after the other, never together.
// While a KeptScene lives, replays of one floor on one screen share one
// built game instead (see there), and the stage is the kept game's until
// the KeptScene ends.
#pragma once

#include "Route.h"

#include "world/BuildingFacts.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace replay {

struct ReplayOptions {
    int floor = 1;
    std::uint32_t seed = 1;
    int width = designWidth, height = designHeight;
    // Where the game finds its files; the level files must be among them.
    std::vector<std::string> searchPaths;
    // Seconds of play after which a floor that is neither won nor lost counts as lost.
    double timeout = 240;
    // Called once, as soon as play has begun; when it answers false the
    // replay ends there (with the outcome Broken and no reason).
    std::function<bool()> atStart;
    // Called every frame of play, after the route's commands for that frame,
    // with the seconds of play so far and whether the route has run out; it
    // may steer with sendSwipe and sendTap. When it answers false the replay
    // ends there (with the outcome Broken and the reason "stopped").
    std::function<bool(double now, bool routeDone)> everyFrame;
};

struct ReplayResult {
    enum class Outcome { Won, Lost, Ending, Broken };
    Outcome outcome = Outcome::Broken;
    double seconds = 0;  // of play, from its start to the walk out (or the loss)
    int steps = 0;       // cells the hero walked
    std::string why;     // a loss or a broken start: what happened, and where
    bool mineWindow = false; // the z-mine tutorial window opened
    int blasts = 0;          // mines that went off under zombies
    int storedFloor = 0;     // the floor the settings hold at the end
    bool backInMenu = false; // the main menu shows at the end

    // Walked out of the floor, or floor 100's ending played.
    bool won() const { return outcome == Outcome::Won || outcome == Outcome::Ending; }
};

ReplayResult replayFloor(const Route& route, const ReplayOptions& options);

// While one lives, replays reuse one built game: the first replay of a floor
// (on a screen, with search paths) builds it and plays as a fresh game does;
// each next one stops what the last left moving, puts the settings, floor
// and mines back as a fresh game has them, shows the floor card the way the
// main menu's play button does and, at the card's play press, gives the
// random source its seed again and the game's clocks the beat a fresh game
// has there. From that press on its play is bit for bit a freshly built
// game's (the suite's KeptScene tests hash every frame of both); only what
// play never reads differs, such as where the menu's helicopter hovers
// behind the floor or the numbers the audio engine gives its sounds. A
// replay of another floor, size or search paths builds anew.
// Tools that replay a floor many times (the solver, the difficulty measures,
// the validator) keep one; a KeptScene made while another lives adds
// nothing, and its end leaves the process as a one-shot replay does.
class KeptScene {
public:
    KeptScene();
    ~KeptScene();
    KeptScene(const KeptScene&) = delete;
    KeptScene& operator=(const KeptScene&) = delete;

    // Games built and replays that reused one, while this one has lived.
    static int builds();
    static int reuses();

    struct Game;

private:
    bool owner_;
};

// The touches a route sends, for an everyFrame hook that steers by itself.
void sendSwipe(Direction direction);
void sendTap();
// The hero is on the cell and standing there or more than half way into it:
// the moment a route's "at" command fires.
bool heroReached(const Cell& cell);

// One line: "won in 23.4 s, 91 steps", "lost after 12.0 s: caught by a hunter at (4, 7)".
std::string summary(const ReplayResult& result);

} // namespace replay
