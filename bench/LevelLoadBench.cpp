// Loading a full floor from its file: walls on every other cell, zombies of
// every kind with a guard's patrol, doors, darkness and pickups, through the
// real loader of a headless game.
#include "app/HeadlessGame.h"
#include "app/LevelEditor.h"

#include "engine/Stage.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

namespace {

// Builds the floor as text. Walls skip the rows where row % 4 is 1 (1, 5, 9, 13, 17), which leaves
// 15 rows of 8, or 120 walls. The zombies, keys and the row of doors go in those skipped rows.
std::string fullFloor()
{
    std::ostringstream xml;
    xml << "<hero x=\"0\" y=\"1\"/>\n<time seconds=\"30\"/>\n<walls>";
    // Odd rows start one column later, so the walls form a checkerboard.
    for (int row = 0; row < 20; ++row)
        for (int col = (row % 2); col < 16; col += 2)
            if (row % 4 != 1) xml << "<w x=\"" << col << "\" y=\"" << row << "\"/>";
    xml << "</walls>\n<darkness>";
    for (int row = 12; row < 18; ++row)
        for (int col = 0; col < 8; ++col) xml << "<d x=\"" << col << "\" y=\"" << row << "\"/>";
    xml << "</darkness>\n<doors>";
    xml << "<d x=\"1\" y=\"0\" type=\"1\" direction=\"3\"/><d x=\"15\" y=\"19\" type=\"0\" direction=\"1\"/>";
    for (int col = 1; col < 16; col += 4) xml << "<d x=\"" << col << "\" y=\"5\" type=\"2\" direction=\"0\"/>";
    xml << "</doors>\n<switcher x=\"9\" y=\"13\" type=\"3\" direction=\"2\"/>\n<exit x=\"15\" y=\"18\"/>\n<keys>";
    for (int col = 0; col < 16; col += 3) xml << "<k x=\"" << col << "\" y=\"9\" type=\"0\"/>";
    xml << "</keys>\n<bombs><b x=\"2\" y=\"9\" type=\"2\"/></bombs>\n<respawn><r x=\"4\" y=\"9\" type=\"3\"/></respawn>\n";
    xml << "<zombies>";
    // Kind and row both come from i % 3: i = 4 gives x 8, y 9, type 1, direction 0. At i = 8 the
    // column wraps from 16 to 0.
    for (int i = 0; i < 9; ++i) {
        xml << "<z x=\"" << (i * 2) % 16 << "\" y=\"" << 1 + (i % 3) * 8 << "\" type=\"" << i % 3 << "\" direction=\""
            << i % 4 << "\">";
        // Type 0 stands in row 1, so its patrol points lie on its own row.
        if (i % 3 == 0) xml << "<pathes><p x=\"0\" y=\"1\"/><p x=\"8\" y=\"1\"/><p x=\"14\" y=\"1\"/></pathes>";
        xml << "</z>";
    }
    xml << "</zombies>\n";
    return xml.str();
}

// A headless game with the floor on its search path.
HeadlessSetup loadSetup(const std::filesystem::path& folder)
{
    std::filesystem::create_directories(folder);
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // game starts. The number in its name matches loadLevel(42).
    std::ofstream(folder / "Level_042.xml") << fullFloor();
    HeadlessSetup setup;
    setup.searchPaths = {folder.string()};
    setup.settingsFile = (folder / "settings.db").string();
    setup.muteLog = true;
    return setup;
}

void loadFullFloor(benchmark::State& state)
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "upstairs-load-bench";
    // Held in an optional so that reset() can end the game before its folder is deleted.
    std::optional<HeadlessGame> headless(std::in_place, loadSetup(folder));
    LevelEditor* game = headless->launch();
    if (!game) {
        state.SkipWithError("the game scene did not start");
        headless.reset();
        std::filesystem::remove_all(folder);
        return;
    }
    // Only this loop is timed; writing the file and launching stay outside it.
    for (auto _ : state) {
        game->loadLevel(42);
        // The frame's end: autoreleased leftovers of the previous floor go.
        engine::Stage::instance().tick(0);
    }
    // Read before the reset, while the last loaded floor still exists.
    state.counters["zombies"] = static_cast<double>(game->zombieGroups.size());
    state.counters["children"] = static_cast<double>(game->getChildrenCount());
    headless.reset();
    std::filesystem::remove_all(folder);
}

} // namespace

BENCHMARK(loadFullFloor)->Unit(benchmark::kMicrosecond);
