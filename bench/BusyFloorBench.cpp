// A busy floor played headless on the virtual clock: ten zombies of all
// kinds (guards on patrol), two respawn points, a hero walking laps round
// the floor and dropping a z-mine every three seconds, so zombies chase,
// trail, die and respawn all the time. Reports simulated seconds per second
// of computing ("sim_x", the aim is 2000 or more on one core).
#include "app/GameApplication.h"
#include "app/LevelEditor.h"
#include "world/CellPositions.h"

#include "engine/Actions.h"
#include "engine/Animation.h"
#include "engine/Files.h"
#include "engine/FrameCache.h"
#include "engine/Headless.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/SpriteFrame.h"
#include "engine/Stage.h"
#include "engine/Texture.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr double tickSeconds = 1.0 / 60;
constexpr double heroStepSeconds = 0.2496;

std::string busyFloor()
{
    std::ostringstream xml;
    xml << "<hero x=\"1\" y=\"1\"/>\n<walls>";
    // A cross of walls inside the ring the hero walks.
    for (int row = 4; row <= 15; ++row)
        if (row != 10) xml << "<w x=\"7\" y=\"" << row << "\"/>";
    for (int col = 3; col <= 12; ++col)
        if (col != 7) xml << "<w x=\"" << col << "\" y=\"10\"/>";
    xml << "</walls>\n<respawn><r x=\"3\" y=\"4\" type=\"3\"/><r x=\"12\" y=\"15\" type=\"3\"/></respawn>\n<zombies>";
    const int cells[10][2] = {{4, 6}, {10, 13}, {11, 5}, {3, 14}, {13, 8}, {5, 16}, {9, 3}, {2, 8}, {12, 12}, {6, 2}};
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

// Laps round the ring of the floor, corner to corner.
std::vector<std::pair<int, int>> lapRoute()
{
    std::vector<std::pair<int, int>> route;
    for (int col = 1; col < 14; ++col) route.emplace_back(col, 1);
    for (int row = 1; row < 18; ++row) route.emplace_back(14, row);
    for (int col = 14; col > 1; --col) route.emplace_back(col, 18);
    for (int row = 18; row > 1; --row) route.emplace_back(1, row);
    return route;
}

// The hero's walk as the trail sees it: a turn fixes the cell he leaves and
// appends a copy, a straight step moves the last entry along.
void heroWalks(LevelEditor& game, const std::vector<std::pair<int, int>>& route, std::size_t& at)
{
    const auto [col, row] = route[at];
    at = (at + 1) % route.size();
    const auto [nextCol, nextRow] = route[at];
    const int dirX = nextCol - col, dirY = nextRow - row;
    if (dirX != game.heroDirX || dirY != game.heroDirY) {
        game.footstepCols.back() = col;
        game.footstepRows.back() = row;
        game.footstepCols.push_back(col);
        game.footstepRows.push_back(row);
    } else {
        game.footstepCols.back() = nextCol;
        game.footstepRows.back() = nextRow;
    }
    game.heroDirX = dirX;
    game.heroDirY = dirY;
    game.heroCol = nextCol;
    game.heroRow = nextRow;
    game.heroSprite->setPosition(characterPosition(nextCol, nextRow));
}

LevelEditor* busyGame(const std::filesystem::path& folder)
{
    engine::logcapture::setMuted(true);
    engine::Stage::instance().reset();
    engine::headless::install({640, 1136});
    engine::KeyValueStore::instance().open((folder / "settings.db").string());
    engine::seedRandom(7);
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "Level_003.xml") << busyFloor();
    engine::Files::instance().setSearchPaths({folder.string()});
    registerFrames();
    static GameApplication app;
    app.applicationDidFinishLaunching();
    for (int i = 0; i < 100; ++i) engine::Stage::instance().tick(tickSeconds);
    LevelEditor* game = LevelEditor::getInstance();
    if (!game) return nullptr;

    // Play starts by hand: no tutorial, no floor clock.
    game->floor = 3;
    game->loadLevel(3);
    game->editorActive = game->playLocked = false;
    game->minesOwned = 100000;
    game->footstepCols = {game->heroCol};
    game->footstepRows = {game->heroRow};
    for (const auto& group : game->zombieGroups) game->zombieStep(group.front());
    game->respawnPoints[0]->runAction(engine::act::forever(engine::act::sequence(
        {engine::act::delay(5.0), engine::act::call([game] { game->respawnZombie(); })})));

    static const std::vector<std::pair<int, int>> route = lapRoute();
    static std::size_t at = 0;
    engine::Node* walker = engine::Node::create();
    game->addChild(walker);
    walker->runAction(engine::act::forever(engine::act::sequence(
        {engine::act::delay(heroStepSeconds), engine::act::call([game] { heroWalks(*game, route, at); })})));
    walker->runAction(engine::act::forever(
        engine::act::sequence({engine::act::delay(3.0), engine::act::call([game] { game->dropMine(); })})));
    return game;
}

void busyFloorPlay(benchmark::State& state)
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "upstairs-busy-bench";
    LevelEditor* game = busyGame(folder);
    if (!game) {
        state.SkipWithError("the game scene did not start");
        return;
    }
    constexpr int ticksPerRound = 600; // ten simulated seconds
    double simulated = 0;
    std::size_t zombiesSeen = 0;
    for (auto _ : state) {
        for (int i = 0; i < ticksPerRound; ++i) engine::Stage::instance().tick(tickSeconds);
        simulated += ticksPerRound * tickSeconds;
        zombiesSeen += game->zombieGroups.size();
    }
    state.counters["sim_x"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
    state.counters["zombies"] = static_cast<double>(zombiesSeen) / static_cast<double>(state.iterations());
    state.counters["respawns"] = game->respawnCount;
    state.counters["mines_left"] = static_cast<double>(game->placedMineSprites.size());
    engine::Stage::instance().reset();
    engine::KeyValueStore::instance().close();
    std::filesystem::remove_all(folder);
}

} // namespace

BENCHMARK(busyFloorPlay)->Unit(benchmark::kMillisecond);
