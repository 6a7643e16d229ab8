// Moments of the real game, played headless on the virtual clock from a
// launched game: the intro, the main menu, floor 1's tutorial, a small floor
// in play (walls, darkness, doors, a key, a mine, zombies), the pause window
// and the game-over screen, each with the nodes it must show; and the
// fixture that launches the game for each moment with the real resources
// and the software canvas's font metrics, and puts them away after.
#pragma once

#include "RealArtFixture.h"

#include "platform/PlatformCalls.h"

#include "engine/Node.h"
#include "engine/Stage.h"
#include "widgets/TouchableSprite.h"

#include <cstdio>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace sdltest {
namespace {

// A node that must be visible, found on the game scene.
struct Region {
    const char* what;
    std::function<engine::Node*(LevelEditor&)> node;
};

struct Moment {
    const char* name;
    // The floor stored before the game starts: floor 1 plays the intro first.
    int storedFloor;
    // Brings the launched game to the moment; level files go to the scratch folder.
    std::function<void(LevelEditor&, const enginetest::TempDirectory&)> reach;
    std::vector<Region> regions;
};

const Region hudBar{"HUD bar", [](LevelEditor& game) -> engine::Node* { return game.hudBar; }};
const Region hero{"hero", [](LevelEditor& game) -> engine::Node* { return game.heroSprite; }};
const Region pauseWindow{"pause window", [](LevelEditor& game) { return game.pauseWindow; }};
const Region gameOverScreen{"game-over screen",
                            [](LevelEditor& game) -> engine::Node* { return game.gameOverBackground; }};

void play(double seconds)
{
    for (double t = 0; t < seconds - 1e-9; t += 1.0 / 60) engine::Stage::instance().tick(1.0 / 60);
}

// A small floor with walls, darkness, a door, a key, a mine and two zombies.
const char* const smallFloor = R"(<hero x="1" y="1"/>
<time seconds="30"/>
<walls><w x="0" y="5"/><w x="1" y="5"/><w x="2" y="5"/><w x="3" y="5"/><w x="6" y="8"/><w x="7" y="8"/></walls>
<darkness><d x="10" y="10"/><d x="11" y="10"/><d x="10" y="11"/><d x="11" y="11"/></darkness>
<doors><d x="15" y="18" type="0" direction="1"/><d x="1" y="0" type="1" direction="3"/></doors>
<exit x="15" y="17"/>
<keys><k x="5" y="3" type="0"/></keys>
<bombs><b x="2" y="2" type="2"/></bombs>
<zombies><z x="12" y="14" type="2" direction="0"/><z x="8" y="3" type="1" direction="3"/></zombies>)";

// Floor n as the player starts it: the floor file in the scratch folder,
// out of the main menu, then the floor card's play button.
void startFloor(LevelEditor& game, const enginetest::TempDirectory& scratch, int n)
{
    char name[32];
    std::snprintf(name, sizeof name, "Level_%03d.xml", n);
    scratch.write(name, smallFloor);
    game.floor = n;
    if (game.inMainMenu) {
        game.menuPlayPressed();
        play(0.35);
    }
    game.playPressed();
}

// Floor 3 shows no tutorial window: play starts at once.
void floorInPlay(LevelEditor& game, const enginetest::TempDirectory& scratch)
{
    play(4);
    startFloor(game, scratch, 3);
    play(2);
}

const Region intro{"intro picture", [](LevelEditor& game) -> engine::Node* { return game.introSprite; }};
const Region mainMenu{"main menu", [](LevelEditor& game) { return game.mainMenu; }};

const std::vector<Moment> moments{
    {"intro", 1, [](LevelEditor&, const enginetest::TempDirectory&) { play(4); }, {intro}},
    // The intro, the helicopter's flight and the menu's fade. The menu's
    // picture covers the HUD bar: the bar shows from the first floor on.
    {"mainMenuAfterTheIntro", 1, [](LevelEditor&, const enginetest::TempDirectory&) { play(14); }, {mainMenu}},
    {"mainMenu", 3, [](LevelEditor&, const enginetest::TempDirectory&) { play(4); }, {mainMenu}},
    {"floorOneTutorial", 3,
     [](LevelEditor& game, const enginetest::TempDirectory& scratch) {
         play(4);
         startFloor(game, scratch, 1);
         play(1.5);
     },
     {hudBar}},
    {"floorInPlay", 3, floorInPlay, {hudBar, hero}},
    {"pauseWindow", 3,
     [](LevelEditor& game, const enginetest::TempDirectory& scratch) {
         floorInPlay(game, scratch);
         game.pausePressed();
         play(1);
     },
     {hudBar, pauseWindow}},
    {"gameOver", 3,
     [](LevelEditor& game, const enginetest::TempDirectory& scratch) {
         floorInPlay(game, scratch);
         game.gameOver();
         play(3);
     },
     {gameOverScreen}},
};

// Test names carry the moment's name; so does GoogleTest's printout.
void PrintTo(const Moment& c, std::ostream* out) { *out << c.name; }

class MomentTest : public RealArtTest, public testing::WithParamInterface<Moment> {
protected:
    // The game launched on the moment's stored floor and played to the
    // moment; null when the game scene never took over from the launch scene.
    LevelEditor* reachMoment()
    {
        const Moment& moment = GetParam();
        PlatformCalls::setCurLevel(moment.storedFloor);
        LevelEditor* game = launch();
        if (game) moment.reach(*game, scratch);
        return game;
    }
};

} // namespace
} // namespace sdltest
