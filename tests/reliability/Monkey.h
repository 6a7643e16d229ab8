// A seeded random player for the soak: one gesture at a time, through the
// same doors a player and a host use. Fingers go through the engine's touch
// dispatch (taps on the buttons that show, taps and presses anywhere, swipes
// over the play field, two fingers, cancelled touches); the back key asks
// LevelEditor::backButtonPressed() and pauses play when it answers false,
// as the hosts do; trips to the background go through the application's
// handlers; host reports through the game's static callbacks.
//
// The monkey knows no screen of the game by name: it finds the buttons that
// show by walking the scene, so it keeps working as menus and windows
// change. It knows only the few buttons that lead back onto the floor, and
// favours them, so that its time goes into play rather than menus. The clock moves only in `tick`, which calls `afterTick` after
// every frame; the same seed and the same game give the same gestures.
#pragma once

#include "app/GameApplication.h"
#include "app/LevelEditor.h"

#include "engine/Geometry.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <random>
#include <string>

namespace reliability {

class Monkey {
public:
    static constexpr double kFrame = 1.0 / 60;

    enum class Outcome {
        Played,
        // The back key on the main menu: the host closes the game.
        LeftTheGame,
    };

    Monkey(std::uint32_t seed, std::function<void()> afterTick);

    // One gesture and the pause after it.
    Outcome act(LevelEditor& game, GameApplication& app);

    // Frames of kFrame, each followed by afterTick.
    void tick(double seconds);
    double playedSeconds() const { return playedSeconds_; }

    // How many gestures of each kind, and the last few, for a report.
    const std::map<std::string, long>& counts() const { return counts_; }
    std::string recentGestures() const;

private:
    engine::Vec2 toView(engine::Vec2 world) const;
    engine::Vec2 anywhere();
    engine::Vec2 onField();
    double between(double low, double high);
    int below(int n);
    void note(const std::string& gesture);

    void tapButton(LevelEditor& game);
    void tap(engine::Vec2 view);
    void swipe();
    void press();
    void twoFingers();
    void cancelled();
    Outcome backKey(LevelEditor& game);
    void background(GameApplication& app);
    void hostReport();

    std::mt19937 random_;
    std::function<void()> afterTick_;
    double playedSeconds_ = 0;
    int nextFinger_ = 1;
    std::map<std::string, long> counts_;
    std::deque<std::string> recent_;
};

} // namespace reliability
