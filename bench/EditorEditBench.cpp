// One edit in the authors' editor on a busy floor: a tap on the field
// through the touch dispatch toggles a wall, and the floor is built again
// from its plan by the loader, re-skinned, as the author sees it at once.
#include "app/GameApplication.h"
#include "app/General.h"
#include "app/GameFace.h"
#include "authoring/FloorEditor.h"

#include "engine/Files.h"
#include "engine/Headless.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/Stage.h"
#include "engine/TouchDispatcher.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// Walls on every other cell, a guard on patrol and a dark room.
std::string busyFloor()
{
    std::ostringstream xml;
    xml << "<hero x=\"0\" y=\"1\"/>\n<walls>";
    for (int row = 0; row < 20; ++row)
        for (int col = row % 2; col < 16; col += 2) xml << "<w x=\"" << col << "\" y=\"" << row << "\"/>";
    xml << "</walls>\n<darkness>";
    for (int row = 12; row < 18; ++row)
        for (int col = 0; col < 8; ++col) xml << "<d x=\"" << col << "\" y=\"" << row << "\"/>";
    xml << "</darkness>\n<zombies><z x=\"1\" y=\"3\" type=\"0\" direction=\"0\"><pathes><p x=\"1\" y=\"3\"/>"
           "<p x=\"9\" y=\"3\"/></pathes></z></zombies>\n";
    return xml.str();
}

void editOneCell(benchmark::State& state)
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "upstairs-editor-bench";
    engine::logcapture::setMuted(true);
    engine::headless::install({640, 1136});
    std::filesystem::create_directories(folder);
    engine::KeyValueStore::instance().open((folder / "settings.db").string());
    std::ofstream(folder / "Level_042.xml") << busyFloor();
    engine::Files::instance().setSearchPaths({folder.string()});
    static GameApplication app;
    app.applicationDidFinishLaunching();
    for (int i = 0; i < 100; ++i) engine::Stage::instance().tick(1.0 / 60);
    LevelEditor* game = runningGame();
    FloorEditor* editor = game ? FloorEditor::open(*game, 42) : nullptr;
    if (!editor) {
        state.SkipWithError("the editor did not open");
        return;
    }
    // The cell (8, 9): a free cell, so taps add and remove its wall in turn.
    const float lift = 100.0f + (1136.0f - General::windowSize.height);
    const engine::Vec2 at(20.0f + 40.0f * 8, General::windowSize.height - (296.0f + 40.0f * 9 - lift));
    engine::TouchDispatcher& touches = engine::Stage::instance().touches();
    for (auto _ : state) {
        touches.touchBegan(1, at);
        touches.touchEnded(1, at);
        engine::Stage::instance().tick(0);
    }
    state.counters["walls"] = static_cast<double>(editor->plan().walls.size());
    engine::Stage::instance().reset();
    engine::KeyValueStore::instance().close();
    std::filesystem::remove_all(folder);
}

} // namespace

BENCHMARK(editOneCell)->Unit(benchmark::kMicrosecond);
