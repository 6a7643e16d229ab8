// A busy floor played headless on the virtual clock: ten zombies of all
// kinds (guards on patrol) and two respawn points in a yard with four gates,
// and the hero walking laps round it on his own step chain, steered by
// swipes through the touch dispatch at the corners and dropping a z-mine by
// a tap every second, so zombies chase, trail, die and respawn all the time.
// A caught hero restarts the floor. Reports simulated seconds per second of
// computing ("sim_x", the aim is 2000 or more on one core).
#include "app/General.h"
#include "app/HeadlessGame.h"
#include "app/LevelEditor.h"
#include "widgets/TouchableSprite.h"
#include "world/CellPositions.h"

#include "engine/Actions.h"
#include "engine/Animation.h"
#include "engine/FrameCache.h"
#include "engine/SpriteFrame.h"
#include "engine/Stage.h"
#include "engine/Texture.h"
#include "engine/TouchDispatcher.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr double tickSeconds = frameSeconds;

std::string busyFloor()
{
    std::ostringstream xml;
    xml << "<hero x=\"1\" y=\"1\"/>\n<walls>";
    // A walled yard inside the ring the hero walks, with one gate a side:
    // the zombies come out a few at a time.
    for (int k = 3; k <= 12; ++k) {
        if (k != 7) xml << "<w x=\"" << k << "\" y=\"3\"/>";
        if (k != 8) xml << "<w x=\"" << k << "\" y=\"16\"/>";
    }
    for (int row = 4; row <= 15; ++row) {
        if (row != 10) xml << "<w x=\"3\" y=\"" << row << "\"/>";
        if (row != 9) xml << "<w x=\"12\" y=\"" << row << "\"/>";
    }
    xml << "</walls>\n<respawn><r x=\"5\" y=\"5\" type=\"3\"/><r x=\"10\" y=\"14\" type=\"3\"/></respawn>\n<zombies>";
    const int cells[10][2] = {{4, 6}, {9, 11}, {10, 5}, {5, 13}, {11, 8}, {6, 14}, {8, 4}, {9, 15}, {10, 12}, {6, 9}};
    for (int i = 0; i < 10; ++i) {
        const int kind = i < 3 ? 0 : (i < 7 ? 1 : 2);
        xml << "<z x=\"" << cells[i][0] << "\" y=\"" << cells[i][1] << "\" type=\"" << kind << "\" direction=\""
            << i % 4 << "\">";
        if (kind == 0)
            xml << "<pathes><p x=\"" << cells[i][0] << "\" y=\"" << cells[i][1] << "\"/><p x=\"" << cells[i][0]
                << "\" y=\"" << cells[i][1] + 2 << "\"/><p x=\"" << cells[i][0] + 1 << "\" y=\"" << cells[i][1] + 2
                << "\"/></pathes>";
        xml << "</z>";
    }
    xml << "</zombies>\n";
    return xml.str();
}

// Every frame the walks, the explosion and the mines show, so steps take
// their real time; the art itself does not matter here.
void registerFrames()
{
    engine::Texture* texture = engine::TextureCache::instance().get("bench-art.png");
    std::vector<std::string> names = {"bomb_midle_on1.png", "bomb_midle_on2.png"};
    for (const char* kind : {"brain", "green", "naked"})
        for (const char* facing : {"front", "side", "back"})
            for (int i = 0; i < 8; ++i) {
                char name[48];
                std::snprintf(name, sizeof name, "%s_z_%s%02d.png", kind, facing, i);
                names.push_back(name);
            }
    for (int i = 1; i <= 10; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "zombie_boom_%02d.png", i);
        names.push_back(name);
    }
    for (const std::string& name : names)
        engine::FrameCache::instance().addFrame(engine::SpriteFrame::createFromTexture(texture, name), name);
}

// The corners of the ring the hero walks, and the way on from each.
struct Corner {
    int col, row, dirX, dirY;
};
constexpr Corner corners[] = {{1, 1, 1, 0}, {14, 1, 0, 1}, {14, 18, -1, 0}, {1, 18, 0, -1}};

void touch(engine::Vec2 from, engine::Vec2 to)
{
    engine::TouchDispatcher& touches = engine::Stage::instance().touches();
    touches.touchBegan(1, from);
    if (to != from) touches.touchMoved(1, to);
    touches.touchEnded(1, to);
}

// Once a tick: a swipe once the hero is more than halfway into a corner
// cell (earlier, the late turn would pull him back to the cell before it),
// and a restart once the game-over screen shows.
int restarts = 0;

void steer(LevelEditor& game)
{
    if (game.heroCaught || game.playLocked) {
        if (game.restartButton->getOpacity() == 255) {
            ++restarts;
            game.restartPressed();
        }
        return;
    }
    for (const Corner& corner : corners)
        if (game.heroCol == corner.col && game.heroRow == corner.row &&
            (game.wantedDirX != corner.dirX || game.wantedDirY != corner.dirY) &&
            General::distWithoutSqrt(game.heroSprite->getPositionX(), game.heroSprite->getPositionY(),
                                     characterPosition(corner.col, corner.row).x,
                                     characterPosition(corner.col, corner.row).y) < 400) {
            const engine::Vec2 from(320, 700);
            touch(from, from + engine::Vec2(60.0f * static_cast<float>(corner.dirX), -60.0f * static_cast<float>(corner.dirY)));
        }
}

HeadlessSetup busySetup(const std::filesystem::path& folder)
{
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "Level_003.xml") << busyFloor();
    HeadlessSetup setup;
    setup.seed = 7;
    setup.searchPaths = {folder.string()};
    setup.settingsFile = (folder / "settings.db").string();
    setup.muteLog = true;
    return setup;
}

LevelEditor* busyGame(HeadlessGame& headless)
{
    registerFrames();
    headless.start();
    advanceStage(100 * tickSeconds);
    LevelEditor* game = LevelEditor::getInstance();
    if (!game) return nullptr;

    // Out of the menu and through the floor card, as a player starts a floor.
    game->floor = 3;
    game->minesOwned = 100000;
    game->menuPlayPressed();
    advanceStage(30 * tickSeconds);
    game->playPressed();

    engine::Node* player = engine::Node::create();
    game->addChild(player);
    player->runAction(engine::act::forever(engine::act::call([game] { steer(*game); })));
    player->runAction(engine::act::forever(engine::act::sequence(
        {engine::act::delay(1.0), engine::act::call([] { touch({320, 700}, {320, 700}); })})));
    return game;
}

void busyFloorPlay(benchmark::State& state)
{
    // Settings are written at every lost floor; a memory-backed folder keeps
    // the disk's sync out of the measurement where the machine has one.
    const std::filesystem::path base = std::filesystem::is_directory("/dev/shm") ? std::filesystem::path("/dev/shm")
                                                                                 : std::filesystem::temp_directory_path();
    const std::filesystem::path folder = base / "upstairs-busy-bench";
    std::optional<HeadlessGame> headless(std::in_place, busySetup(folder));
    LevelEditor* game = busyGame(*headless);
    if (!game) {
        state.SkipWithError("the game scene did not start");
        headless.reset();
        std::filesystem::remove_all(folder);
        return;
    }
    constexpr int ticksPerRound = 600; // ten simulated seconds
    double simulated = 0;
    std::size_t zombiesSeen = 0;
    for (auto _ : state) {
        advanceStage(ticksPerRound * tickSeconds);
        simulated += ticksPerRound * tickSeconds;
        zombiesSeen += game->zombieGroups.size();
    }
    state.counters["sim_x"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
    state.counters["zombies"] = static_cast<double>(zombiesSeen) / static_cast<double>(state.iterations());
    state.counters["respawns"] = game->respawnCount;
    state.counters["mines_left"] = static_cast<double>(game->placedMineSprites.size());
    state.counters["restarts"] = restarts;
    headless.reset();
    std::filesystem::remove_all(folder);
}

} // namespace

BENCHMARK(busyFloorPlay)->Unit(benchmark::kMillisecond);
