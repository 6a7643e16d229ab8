// What a hostile level file costs: each file of a table of attacks (up to
// 100 MB) is loaded and played for 10 s on a headless game, opened in the
// authors' editor with its checks, and checked as the building's checks
// check a file, each in a process of its own so that its peak memory is its
// own. Prints one line per file and step: the seconds the step took, the
// process's peak resident memory, and the log lines it wrote (a refused
// file: one). It measures and sets no target; it fails only when a step
// does not finish (a crash):
//
//   build/release/bench/upstairs_hostile_floors [FOLDER]
//
// FOLDER (default: one of this process's own under /tmp) receives the files.
#include "app/HeadlessGame.h"
#include "app/LevelEditor.h"
#include "authoring/FloorEditor.h"
#include "window/EditorReports.h"

#include "engine/Files.h"
#include "engine/Log.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// No tutorial window holds its start.
constexpr int hostileFloor = 3;
constexpr std::size_t megabyte = 1 << 20;
// Just under the longest file the game reads.
constexpr std::size_t nearlyMegabyte = megabyte - 64;

struct Attack {
    const char* name;
    std::function<std::string()> text;
};

// `head`, then `element` as often as fits in `bytes`, then `tail`.
std::string filled(const std::string& head, const std::string& element, const std::string& tail, std::size_t bytes)
{
    std::string out = head;
    out.reserve(bytes);
    while (out.size() + element.size() + tail.size() <= bytes) out += element;
    return out + tail;
}

// Zombies of every kind on every cell but the hero's corner, walled off so
// that they hunt him for the whole 10 s.
std::string spreadZombies(std::size_t bytes)
{
    std::string out = "<hero x=\"0\" y=\"0\"/><walls><w x=\"1\" y=\"0\"/><w x=\"0\" y=\"1\"/></walls><zombies>";
    for (int i = 0; out.size() + 64 < bytes; ++i) {
        const int cell = i % 320;
        if (cell == 0 || cell == 1 || cell == 16) continue;
        out += "<z x=\"" + std::to_string(cell % 16) + "\" y=\"" + std::to_string(cell / 16) + "\" type=\"" +
               std::to_string(i % 3) + "\" direction=\"0\"/>";
    }
    return out + "</zombies>";
}

std::string nested(std::size_t bytes)
{
    std::string out;
    while (out.size() * 7 / 3 + 7 < bytes) out += "<a>";
    const std::size_t depth = out.size() / 3;
    for (std::size_t i = 0; i < depth; ++i) out += "</a>";
    return out;
}

const std::vector<Attack>& attacks()
{
    static const std::vector<Attack> table = {
        {"100 MB of walls on one cell", [] { return filled("<walls>", "<w x=\"4\" y=\"4\"/>", "</walls>", 100 * megabyte); }},
        {"1 MB of walls on one cell", [] { return filled("<walls>", "<w x=\"4\" y=\"4\"/>", "</walls>", nearlyMegabyte); }},
        {"1 MB of walls outside the grid",
         [] { return filled("<walls>", "<w x=\"99\" y=\"4\"/>", "</walls>", nearlyMegabyte); }},
        {"1 MB of zombies", [] { return spreadZombies(nearlyMegabyte); }},
        {"1 MB of guard stations",
         [] {
             return filled("<hero x=\"0\" y=\"0\"/><zombies><z x=\"1\" y=\"1\" type=\"0\" direction=\"0\"><pathes>",
                           "<p x=\"1\" y=\"1\"/><p x=\"9\" y=\"1\"/>", "</pathes></z></zombies>", nearlyMegabyte);
         }},
        {"1 MB of unknown elements", [] { return filled("", "<bogus/>", "", nearlyMegabyte); }},
        {"1 MB of text in a group", [] { return filled("<keys>", "text ", "</keys>", nearlyMegabyte); }},
        {"1 MB of nesting", [] { return nested(nearlyMegabyte); }},
        {"8 MB of a comment", [] { return filled("<hero/><!--", " ", "-->", 8 * megabyte); }},
    };
    return table;
}

double peakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

HeadlessSetup setupFor(const fs::path& folder)
{
    HeadlessSetup setup;
    setup.searchPaths = {folder.string(), UPSTAIRS_GENERATED_RESOURCES};
    setup.muteLog = true;
    return setup;
}

// The step, in a child process: its seconds, peak memory and log lines.
// False when the child did not finish.
bool measure(const char* attack, const char* step, const std::function<std::string()>& body)
{
    std::fflush(stdout);
    const pid_t child = fork();
    if (child == 0) {
        engine::logcapture::start();
        engine::logcapture::setMuted(true);
        const auto start = std::chrono::steady_clock::now();
        const std::string outcome = body();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::printf("%-32s %-20s %6.2f s %7.1f MB %6zu log lines  %s\n", attack, step, seconds, peakMegabytes(),
                    engine::logcapture::lines().size(), outcome.c_str());
        std::fflush(stdout);
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return true;
    std::printf("%-32s %-20s FAILED (status %d)\n", attack, step, status);
    return false;
}

std::string loadAndPlay(const fs::path& folder)
{
    HeadlessGame headless(setupFor(folder));
    LevelEditor* game = headless.launch();
    if (!game) return "the game did not start";
    // As a player starts a floor: out of the main menu, then the floor card's play.
    game->floor = hostileFloor;
    game->menuPlayPressed();
    advanceStage(0.35);
    game->playPressed();
    advanceStage(10);
    if (game->editorActive) return "refused";
    return "played, " + std::to_string(game->zombieGroups.size()) + " zombies" + (game->heroCaught ? ", caught" : "");
}

std::string openInEditor(const fs::path& folder)
{
    HeadlessGame headless(setupFor(folder));
    LevelEditor* game = headless.launch();
    if (!game) return "the game did not start";
    FloorEditor::setChecks(desktop::planChecks);
    const FloorEditor* editor = FloorEditor::open(*game, hostileFloor);
    return editor ? std::to_string(editor->faults().size()) + " faults on the panel" : "refused";
}

std::string check(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    engine::Files::instance().setSearchPaths({file.parent_path().string()});
    const std::vector<std::string> faults = desktop::floorChecks(hostileFloor, text);
    return std::to_string(faults.size()) + " faults";
}

} // namespace

int main(int argc, char** argv)
{
    const fs::path folder = argc > 1 ? fs::path(argv[1])
                                     : fs::temp_directory_path() / ("upstairs-hostile-floors-" + std::to_string(getpid()));
    bool finished = true;
    std::printf("%-32s %-20s %8s %10s\n", "file", "step", "time", "peak");
    for (const Attack& attack : attacks()) {
        fs::remove_all(folder);
        fs::create_directories(folder);
        const fs::path file = folder / "Level_003.xml";
        {
            std::ofstream(file, std::ios::binary) << attack.text();
        }
        finished = measure(attack.name, "load, play 10 s", [&] { return loadAndPlay(folder); }) && finished;
        finished = measure(attack.name, "open in the editor", [&] { return openInEditor(folder); }) && finished;
        finished = measure(attack.name, "check", [&] { return check(file); }) && finished;
    }
    fs::remove_all(folder);
    return finished ? 0 : 1;
}
