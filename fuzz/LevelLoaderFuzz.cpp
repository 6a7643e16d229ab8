// Arbitrary bytes as a level file, loaded by the running game. Each input
// first gets a known small floor, then its own bytes are written as the next
// floor's file and loaded over it. Whatever the bytes: nothing crashes, the
// floor's lists and tables keep their shape, and bytes that do not parse
// (or are empty) leave the known floor exactly as it was. A floor that did
// load is then started and played for two seconds, so whatever the file put
// into the model also meets the hero's and the zombies' code.
#include "FloorInvariants.h"
#include "HeadlessGame.h"

#include "world/FloorPlan.h"
#include "world/Grid.h"

#include "host/DesktopHost.h"

#include "engine/Counted.h"
#include "engine/Headless.h"
#include "engine/Node.h"
#include "engine/Random.h"


#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr int kKnownFloor = 1;
constexpr int kFuzzedFloor = 2;

// Every kind of object once, so a failed load has something to keep.
constexpr char kKnownFloorText[] = R"(<hero x="1" y="1"/>
<zombies><z x="5" y="5" type="0" direction="2"><pathes><p x="5" y="8"/></pathes></z><z x="9" y="9" type="2" direction="1"/></zombies>
<walls><w x="3" y="3"/><w x="3" y="4"/></walls>
<holes><h x="7" y="2"/></holes>
<darkness><d x="12" y="12"/></darkness>
<time seconds="30"/>
<doors><d x="8" y="19" type="0" direction="0"/><d x="6" y="6" type="2" direction="1"/></doors>
<switcher x="10" y="1" type="3" direction="2"/>
<exit x="8" y="18"/>
<passcard x="14" y="14"/>
<keys><k x="2" y="10" type="0"/><k x="14" y="14" type="1"/></keys>
<bombs><b x="4" y="15" type="2"/></bombs>
<respawn><r x="13" y="3" type="3"/></respawn>
)";

// What a failed load must leave untouched.
struct FloorPicture {
    std::vector<int> cells;
    std::vector<std::vector<const void*>> tables;
    std::vector<std::size_t> listSizes;
    std::vector<int> fields;
    const void* background = nullptr;
    std::size_t cracks = 0;

    bool operator==(const FloorPicture&) const = default;
};

// Takes the picture into `picture`, whose lists keep their room from input
// to input: new ones each time cost the run more than most of a failed load.
void takePicture(const LevelEditor& game, FloorPicture& picture)
{
    picture.cells.assign(grid, grid + gridCells);
    const engine::CountedList<TaggedSprite>* const tables[] = {&game.wallSprites,       &game.holeSprites,
                                                               &game.doorSprites,       &game.zombieCellSprites,
                                                               &game.pickupSprites,     &game.darkSprites};
    picture.tables.resize(std::size(tables));
    for (std::size_t i = 0; i < std::size(tables); ++i) picture.tables[i].assign(tables[i]->begin(), tables[i]->end());
    picture.listSizes = {game.zombieGroups.size(), game.keyCells.size(),       game.latticeCells.size(),
                         game.darkCells.size(),    game.floorMineCells.size(), game.respawnPoints.size()};
    picture.fields = {game.heroCol,      game.heroRow,      game.heroStartCol, game.heroStartRow, game.exitCol,
                      game.exitRow,      game.passCardCell, game.hasPassCard,  game.timeLimit,    game.tilesetNumber,
                      game.switchStandCol, game.switchStandRow, game.editorActive};
    picture.background = game.backgroundSprite;
    picture.cracks = game.crackLayer ? game.crackLayer->getChildrenCount() : 0;
}

std::size_t zombiesInFile(const FloorPlan& plan)
{
    return plan.zombies.size();
}

[[noreturn]] void fail(const std::string& what)
{
    std::fprintf(stderr, "level loader fuzz: %s\n", what.c_str());
    std::abort();
}

void checkShape(const LevelEditor& game, std::size_t fileZombies, const char* when)
{
    const std::vector<std::string> broken = reliability::brokenInvariants(game, fileZombies);
    if (!broken.empty()) fail(std::string(when) + ": " + broken.front());
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // A floor's end may ask the host for things; no web page ever opens.
    desktophost::setUrlOpener([](const std::string&) { return true; });
    fuzzgame::launchedGame();
    fuzzgame::writeFile("Level_001.xml", kKnownFloorText, sizeof kKnownFloorText - 1);
    return 0;
}

namespace {

// Bytes that do not parse leave the known floor standing as it was loaded
// (checked below), so the next input need not load it again: it is always
// loaded on the same floor number and seed, so standing or loaded afresh it
// is the same floor.
bool knownFloorStands = false;

void playFloor(LevelEditor& game, const std::uint8_t* data, std::size_t size)
{
    game.floor = kKnownFloor;
    engine::seedRandom(1);
    if (!knownFloorStands) game.loadLevel(kKnownFloor);
    checkShape(game, 2, "the known floor");
    if (game.zombieGroups.size() != 2 || game.timeLimit != 30) fail("the known floor did not load");
    // The last floor's ending and its pictures depend on the floor number.
    game.floor = 1 + static_cast<int>(size % 100);
    engine::seedRandom(2);
    const std::optional<FloorPlan> plan =
        size > 0 ? readFloorPlan(std::string_view(reinterpret_cast<const char*>(data), size)) : std::nullopt;
    const bool parses = plan.has_value();
    // Only a load that must change nothing needs the floor's picture.
    static FloorPicture before;
    static FloorPicture after;
    if (!parses) takePicture(game, before);

    fuzzgame::writeFile("Level_002.xml", data, size);
    game.loadLevel(kFuzzedFloor);
    knownFloorStands = !parses;
    checkShape(game, parses ? zombiesInFile(*plan) : 2, "after the load");
    if (!parses) {
        takePicture(game, after);
        if (!(after == before)) fail("bytes that do not parse changed the floor");
        return;
    }

    game.editorMode();
    checkShape(game, zombiesInFile(*plan), "after the floor start");
    for (int i = 0; i < 8; ++i) {
        fuzzgame::tick(0.25, 0.25);
        checkShape(game, zombiesInFile(*plan), "during play");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    LevelEditor& game = fuzzgame::launchedGame();
    // Nothing here reads the journals of the host's and the sound's calls;
    // kept from input to input they only grow.
    desktophost::clearCalls();
    fuzzgame::runGame().audio().clear();

    playFloor(game, data, size);
    // What the input's floors dropped goes now, as a frame of the game would
    // let it go.
    engine::PendingReleases::drain();
    return 0;
}
