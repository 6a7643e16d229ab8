// The generated art pack as the game meets it: the real game, headless,
// with the pack first on its search path, through the moments that load
// art (scene construction, the intro and the menu's arrival, the menu's
// windows and switches, floors of every look with every kind of object,
// exits opening, the pause and video windows, a mine going off, the hero
// caught, the last floor), must never log a missing image, frame or atlas.
// Then the sizes the game's layout stands on: tiles fill a cell,
// characters stand in one, the HUD's icons sit in its bar, full-screen
// pictures cover every supported screen, every hot-spot the game lays on a
// window lies over a painted button, the spotlight is a soft disc.
#include "game/FloorFixture.h"

#include "app/General.h"
#include "platform/PlatformCalls.h"
#include "widgets/TouchableSprite.h"

#include "art/Generate.h"
#include "art/Palette.h"

#include "engine/ClippingNode.h"
#include "engine/Files.h"
#include "engine/Label.h"
#include "engine/FrameCache.h"
#include "engine/SpriteFrame.h"
#include "engine/Stage.h"
#include "engine/TouchDispatcher.h"
#include "engine/sdl/Fonts.h"
#include "engine/Texture.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace {

// Every object kind in every direction, guards with a patrol, darkness,
// holes, walls in runs and blocks; a countdown of one second and the pass
// card under the hero's feet, so the exits open one second into play.
const char* const everythingFloor = R"(
<hero x="1" y="1"/>
<time seconds="1"/>
<walls>
  <w x="2" y="10"/><w x="3" y="10"/><w x="4" y="10"/><w x="2" y="11"/><w x="3" y="11"/><w x="4" y="11"/>
  <w x="2" y="12"/><w x="3" y="12"/><w x="4" y="12"/><w x="6" y="15"/><w x="7" y="15"/><w x="8" y="15"/>
  <w x="12" y="3"/><w x="12" y="4"/><w x="12" y="5"/><w x="14" y="17"/>
</walls>
<holes><h x="6" y="3"/><h x="7" y="3"/><h x="6" y="4"/><h x="7" y="4"/><h x="10" y="8"/></holes>
<darkness>
  <d x="8" y="11"/><d x="9" y="11"/><d x="10" y="11"/><d x="8" y="12"/><d x="9" y="12"/><d x="10" y="12"/>
  <d x="8" y="13"/><d x="9" y="13"/><d x="10" y="13"/>
</darkness>
<doors>
  <d x="15" y="10" type="0" direction="0"/><d x="5" y="19" type="0" direction="1"/>
  <d x="0" y="10" type="0" direction="2"/><d x="5" y="0" type="0" direction="3"/>
  <d x="15" y="12" type="1" direction="0"/><d x="7" y="19" type="1" direction="1"/>
  <d x="0" y="12" type="1" direction="2"/><d x="7" y="0" type="1" direction="3"/>
  <d x="3" y="7" type="2" direction="0"/><d x="4" y="7" type="2" direction="1"/>
  <d x="15" y="14" type="3" direction="0"/><d x="9" y="19" type="3" direction="1"/>
  <d x="0" y="14" type="3" direction="2"/>
</doors>
<switcher x="9" y="0" type="3" direction="3"/>
<exit x="14" y="10"/>
<passcard x="1" y="1"/>
<keys><k x="1" y="5" type="0"/><k x="1" y="1" type="1"/></keys>
<bombs><b x="2" y="5" type="2"/></bombs>
<respawn><r x="13" y="13" type="3"/></respawn>
<zombies>
  <z x="1" y="16" type="0" direction="0"><pathes><p x="1" y="16"/><p x="1" y="14"/></pathes></z>
  <z x="2" y="16" type="0" direction="1"/><z x="3" y="16" type="0" direction="2"/>
  <z x="4" y="16" type="0" direction="3"/>
  <z x="1" y="17" type="1" direction="0"/><z x="2" y="17" type="1" direction="1"/>
  <z x="3" y="17" type="1" direction="2"/><z x="4" y="17" type="1" direction="3"/>
  <z x="1" y="18" type="2" direction="0"/><z x="2" y="18" type="2" direction="1"/>
  <z x="3" y="18" type="2" direction="2"/><z x="4" y="18" type="2" direction="3"/>
</zombies>
)";

// A corridor: the hero takes the key he stands on and drops a mine that the
// first hunter walks onto; the second, slower to arrive, catches him.
const char* const fightFloor = R"(
<hero x="2" y="1"/>
<keys><k x="2" y="1" type="0"/></keys>
<walls><w x="0" y="1"/><w x="1" y="0"/><w x="2" y="0"/><w x="3" y="0"/><w x="4" y="0"/></walls>
<zombies><z x="6" y="1" type="2" direction="1"/><z x="14" y="1" type="2" direction="1"/></zombies>
)";

// The hero walks right into a hunter: caught while walking sideways.
const char* const meetingFloor = R"(
<hero x="2" y="1"/>
<zombies><z x="9" y="1" type="2" direction="1"/></zombies>
)";

// Floors without a tutorial, so play starts at once; four loads give the four looks.
constexpr int plainFloors[] = {3, 6, 7, 8};
constexpr int fightFloorNumber = 11;
constexpr int meetingFloorNumber = 12;

bool namesMissingArt(const std::string& line)
{
    for (const char* sign : {"image not found", "not a readable PNG", "sprite frame not found", "cannot read atlas",
                             "broken atlas", "no frame given"})
        if (line.find(sign) != std::string::npos) return true;
    return false;
}

// An image's pixels as Cairo reads them: premultiplied ARGB, rows top down.
class Pixels {
public:
    explicit Pixels(const std::string& path) : surface_(cairo_image_surface_create_from_png(path.c_str())) {}
    ~Pixels() { cairo_surface_destroy(surface_); }
    Pixels(const Pixels&) = delete;
    Pixels& operator=(const Pixels&) = delete;

    bool ok() const { return cairo_surface_status(surface_) == CAIRO_STATUS_SUCCESS; }
    std::uint32_t at(int x, int y) const
    {
        const unsigned char* data = cairo_image_surface_get_data(surface_);
        return reinterpret_cast<const std::uint32_t*>(data + y * cairo_image_surface_get_stride(surface_))[x];
    }
    int alpha(int x, int y) const { return static_cast<int>(at(x, y) >> 24); }

private:
    cairo_surface_t* surface_;
};

bool near(std::uint32_t pixel, art::Colour c)
{
    const auto channel = [pixel](int shift) { return static_cast<int>((pixel >> shift) & 0xff); };
    return std::abs(channel(16) - std::lround(c.r * 255)) <= 6 && std::abs(channel(8) - std::lround(c.g * 255)) <= 6 &&
           std::abs(channel(0) - std::lround(c.b * 255)) <= 6;
}

// Where a picture of the pack lies: its frame when the game has one of that
// name (an atlas frame, or a file registered as one), else its own file.
struct Source {
    std::string path;
    engine::Rect rect;
};

Source sourceOf(const std::string& name)
{
    if (const engine::SpriteFrame* frame = engine::FrameCache::instance().findFrame(name))
        return {frame->getTexture()->getPath(), frame->getRect()};
    const engine::Texture* texture = engine::TextureCache::instance().get(name);
    return {texture->getPath(), engine::Rect(0, 0, texture->getSize().width, texture->getSize().height)};
}

engine::Size sizeOf(const std::string& name) { return sourceOf(name).rect.size; }

// A node's box on the screen (design units, y up), for unrotated nodes.
engine::Rect screenBox(const engine::Node* node)
{
    const engine::Vec2 a = node->convertToWorldSpace({0, 0});
    const engine::Vec2 b = node->convertToWorldSpace({node->getContentSize().width, node->getContentSize().height});
    return engine::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y));
}

class ArtPack : public FloorTest {
protected:
    // The test's floors first: the pack's folder also links the shipped ones.
    std::vector<std::string> searchPaths() const override { return {scratch.path().string(), UPSTAIRS_ART_PACK}; }

    // Each window of the main menu opened and closed, each switch turned twice.
    void visitMenuWindows()
    {
        using Press = void (LevelEditor::*)();
        const std::pair<Press, Press> windows[] = {{&LevelEditor::menuAboutPressed, &LevelEditor::closeAboutPressed},
                                                   {&LevelEditor::resetPressed, &LevelEditor::resetNoPressed},
                                                   {&LevelEditor::menuExtrasPressed,
                                                    &LevelEditor::closeAvailableAfterWindow}};
        // Called on a reference: GCC 12's vptr check misreads `game->*open`
        // when `game` is a member of the base fixture.
        LevelEditor& scene = *game;
        for (const auto& [open, close] : windows) {
            (scene.*open)();
            tick(0.5);
            (scene.*close)();
            tick(0.5);
        }
        for (int i = 0; i < 2; ++i) {
            game->soundPressed();
            game->musicPressed();
        }
    }
    static void swipeRight()
    {
        engine::TouchDispatcher& touches = engine::Stage::instance().touches();
        touches.touchBegan(1, {320, 700});
        touches.touchMoved(1, {340, 700});
        touches.touchMoved(1, {380, 700});
        touches.touchEnded(1, {380, 700});
    }
    long played(const std::string& effect) const
    {
        const auto effects = audio->playedEffects();
        return std::count(effects.begin(), effects.end(), effect);
    }
};

} // namespace

TEST_F(ArtPack, HasEveryPictureTheGameAsksFor)
{
    tick(13); // the floor-1 intro, the helicopter flying in, the menu fading in
    visitMenuWindows();
    for (int n : plainFloors) {
        play(n, everythingFloor);
        tick(2.5); // the countdown runs out and the exits open
    }
    game->pausePressed();
    tick(0.5);
    PlatformCalls::unblockExtras();
    game->createExtraWindow();
    game->extrasPressed(); // the video offer, over the pause window
    tick(0.5);
    game->closeWatchVideoWindow();
    tick(0.5);
    game->resumePressed();
    tick(0.5);

    game->minesOwned = 3;
    play(fightFloorNumber, fightFloor);
    tick(0.7);
    game->tntPressed();
    tick(6);
    play(meetingFloorNumber, meetingFloor);
    swipeRight();
    tick(4);

    play(100, everythingFloor);
    tick(12); // the ending

    for (auto [moment, times] : {std::pair{"door_open.mp3", 1}, {"explosion.mp3", 1}, {"death1.mp3", 2}})
        EXPECT_GE(played(moment), times) << "the moments that play " << moment << " were not all reached";

    std::vector<std::string> missing;
    for (const std::string& line : engine::logcapture::lines())
        if (namesMissingArt(line)) missing.push_back(line);
    EXPECT_TRUE(missing.empty()) << testing::PrintToString(missing);
    EXPECT_FALSE(engine::FrameCache::instance().findFrame("pers_h_front00.png")->getTexture()->isPlaceholder());
}

TEST_F(ArtPack, AtlasFramesMatchTheirPictures)
{
    std::ifstream manifest(std::string(UPSTAIRS_ART_PACK) + "/" + art::manifestName);
    int frames = 0;
    for (std::string name; std::getline(manifest, name);) {
        const engine::SpriteFrame* frame = engine::FrameCache::instance().findFrame(name);
        if (!frame) continue;
        ++frames;
        // Every frame is also written as a file of its own: the same picture.
        const engine::Size drawn = engine::TextureCache::instance().get(name)->getSize();
        EXPECT_EQ(frame->getOriginalSize(), drawn) << name;
        EXPECT_EQ(frame->getRect().size, drawn) << name;
    }
    EXPECT_GT(frames, 200);
}

TEST_F(ArtPack, TilesFillACellAndCharactersStandInOne)
{
    std::ifstream manifest(std::string(UPSTAIRS_ART_PACK) + "/" + art::manifestName);
    for (std::string name; std::getline(manifest, name);)
        if (name.rfind("tileset", 0) == 0 || name.rfind("tiles_", 0) == 0 || name == "darkness_tile1.png") {
            EXPECT_EQ(sizeOf(name), engine::Size(40, 40)) << name;
        }

    play(3, everythingFloor);
    for (const auto* table : {&game->wallSprites, &game->holeSprites, &game->doorSprites, &game->darkSprites})
        for (const TaggedSprite* sprite : *table) {
            if (sprite == game->emptyCellSprite) continue;
            EXPECT_EQ(sprite->getContentSize(), engine::Size(40, 40)) << sprite->getFrameName();
        }
    std::vector<const engine::Sprite*> characters{game->heroSprite};
    for (const auto& group : game->zombieGroups) characters.push_back(group[0]);
    for (const engine::Sprite* character : characters) {
        const engine::Size size = character->getContentSize();
        EXPECT_TRUE(size.width >= 36 && size.width <= 44 && size.height > 40) << character->getFrameName();
        // Feet in the lower half of the cell: the character stands 20 above the cell's centre.
        EXPECT_GE(size.height / 2, 20 + 4) << character->getFrameName();
    }
}

// The HUD's labels in the fonts the window draws them with: "EXIT" lies on
// its gold plate beside the timer and without it, and the floor number, three
// digits on floor 100, stays off that plate.
TEST_F(ArtPack, HudLabelsStayOnTheirPlates)
{
    engine::FontMetrics* estimate = engine::FontMetrics::installed();
    engine::sdl::installFontMetrics();
    const Source source = sourceOf("ingame_plashka.png");
    const Pixels bar(source.path);
    ASSERT_TRUE(bar.ok());
    const int row = static_cast<int>(source.rect.size.height) / 2 + 52; // the HUD row, top down
    int goldLeft = -1, goldRight = -1;
    for (int x = 0; x < static_cast<int>(source.rect.size.width); ++x)
        if (near(bar.at(x, row), art::palette::gold)) {
            if (goldLeft < 0) goldLeft = x;
            goldRight = x;
        }
    ASSERT_GE(goldLeft, 0) << "the plate is gold";

    struct Case {
        int floor;
        const char* xml;
    };
    const Case cases[] = {{100, R"(<hero x="1" y="1"/><time seconds="30"/>)"},
                          {99, R"(<hero x="1" y="1"/><passcard x="3" y="3"/>)"},
                          {7, R"(<hero x="1" y="1"/><time seconds="5"/>)"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.floor);
        play(c.floor, c.xml);
        tick(0.1);
        // Bar image columns from the layer's x: the bar is centred on its position.
        const float left = game->hudBar->getPositionX() - source.rect.size.width / 2;
        const engine::Rect exit = game->exitLabel->getBoundingBox();
        const engine::Rect number = game->floorNumberLabel->getBoundingBox();
        EXPECT_EQ(game->floorNumberLabel->getString(), std::to_string(c.floor));
        EXPECT_GE(exit.origin.x - left, goldLeft);
        EXPECT_LE(exit.origin.x + exit.size.width - left, goldRight);
        EXPECT_LT(number.origin.x + number.size.width - left, goldLeft);
    }
    engine::FontMetrics::install(estimate);
}

// A hole reads as a drop in greyscale too: under the floor's edge its far
// wall shows light over a black bottom, where a dark room is flat black.
TEST_F(ArtPack, HolesShowALitWallOverADarkBottomUnlikeDarkness)
{
    const auto grey = [](std::uint32_t p) {
        return (0.299 * ((p >> 16) & 0xff) + 0.587 * ((p >> 8) & 0xff) + 0.114 * (p & 0xff)) / 255;
    };
    // Mean grey of rows [from, to) as seen over a white floor (alpha counts).
    const auto band = [&](const Source& source, int from, int to) {
        const Pixels tile(source.path);
        const int ox = static_cast<int>(source.rect.origin.x), oy = static_cast<int>(source.rect.origin.y);
        double sum = 0;
        for (int y = from; y < to; ++y)
            for (int x = 8; x < 40; ++x)
                sum += grey(tile.at(ox + x, oy + y)) + (255 - tile.alpha(ox + x, oy + y)) / 255.0;
        return sum / ((to - from) * 32);
    };
    for (int set = 1; set <= 4; ++set) {
        const std::string name = "tileset" + std::to_string(set) + "_down_1.png";
        SCOPED_TRACE(name);
        const Source pit = sourceOf(name);
        EXPECT_GT(band(pit, 3, 12), 0.2) << "the far wall is lit";
        EXPECT_LT(band(pit, 28, 40), 0.1) << "the bottom is deep";
        EXPECT_GT(band(pit, 3, 12), 3 * band(pit, 28, 40));
    }
    EXPECT_LT(band(sourceOf("darkness_tile1.png"), 3, 12), 0.05) << "darkness has no lit edge of its own";
}

// A hole and a dark tile tell apart at a glance, whatever the hole's
// neighbours: every pit tile is warm earth with stones whose tops catch
// the light (bright in greyscale too), darkness is a cold, flat black.
TEST_F(ArtPack, EveryHoleTellsApartFromDarknessInColourAndGrey)
{
    struct Look {
        double grey = 0, warmth = 0; // means over the tile
        int lit = 0;                 // pixels brighter than a dark room's brightest
    };
    const auto look = [](const Source& source) {
        const Pixels tile(source.path);
        const int ox = static_cast<int>(source.rect.origin.x), oy = static_cast<int>(source.rect.origin.y);
        Look out;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x) {
                const std::uint32_t p = tile.at(ox + x, oy + y);
                const double r = ((p >> 16) & 0xff) / 255.0, g = ((p >> 8) & 0xff) / 255.0, b = (p & 0xff) / 255.0;
                const double grey = 0.299 * r + 0.587 * g + 0.114 * b;
                out.grey += grey / 1600;
                out.warmth += (r - b) / 1600;
                out.lit += grey > 0.3 ? 1 : 0;
            }
        return out;
    };
    const Look dark = look(sourceOf("darkness_tile1.png"));
    EXPECT_EQ(dark.lit, 0);
    EXPECT_LT(std::fabs(dark.warmth), 0.01);
    for (int set = 1; set <= 4; ++set)
        for (const char* skin : {"down_1", "down_2_1", "down_2_2", "down_2_3", "down_3", "down_4", "down_5"}) {
            const std::string name = "tileset" + std::to_string(set) + "_" + skin + ".png";
            SCOPED_TRACE(name);
            const Look pit = look(sourceOf(name));
            EXPECT_GE(pit.lit, 12) << "stones or a lit wall show in greyscale";
            EXPECT_GT(pit.grey, dark.grey + 0.04);
            EXPECT_GT(pit.warmth, 0.02) << "earth, not shadow";
        }
}

TEST_F(ArtPack, SpotlightIsASoftDiscAndTheMaskDarkens)
{
    const Source hole = sourceOf("hole.png");
    const Pixels holePixels(hole.path);
    ASSERT_TRUE(holePixels.ok());
    const int w = static_cast<int>(hole.rect.size.width), h = static_cast<int>(hole.rect.size.height);
    EXPECT_EQ(holePixels.alpha(w / 2, h / 2), 255);
    for (auto [x, y] : {std::pair{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}}) EXPECT_EQ(holePixels.alpha(x, y), 0);
    int soft = 0;
    for (int x = w / 2; x < w; ++x) soft += holePixels.alpha(x, h / 2) > 0 && holePixels.alpha(x, h / 2) < 255;
    EXPECT_GE(soft, 4) << "the rim fades out";

    const Pixels mask(sourceOf("mask.png").path);
    ASSERT_TRUE(mask.ok());
    EXPECT_GT(mask.alpha(100, 100), 120);
    EXPECT_LT(mask.alpha(100, 100), 250);
}

namespace {

// The game's invisible hot-spots (tag 3012), found on the scene, each with
// the window picture it lies on.
struct HotSpot {
    const TouchableSprite* spot;
    const engine::Sprite* window;
};

void findHotSpots(const engine::Node* node, std::vector<HotSpot>& found)
{
    for (const engine::Node* child : node->getChildren()) {
        const auto* spot = dynamic_cast<const TouchableSprite*>(child);
        const auto* window = dynamic_cast<const engine::Sprite*>(node);
        if (spot && window && child->getTag() == 3012) found.push_back({spot, window});
        findHotSpots(child, found);
    }
}

// The hit area's middle half must show a painted button, not the bare panel.
void expectPaintedUnder(const HotSpot& hotSpot)
{
    const engine::SpriteFrame* frame = hotSpot.window->getSpriteFrame();
    ASSERT_NE(frame, nullptr);
    const Pixels pixels(frame->getTexture()->getPath());
    ASSERT_TRUE(pixels.ok());
    const engine::Rect source = frame->getRect();
    const engine::Rect hit = hotSpot.spot->rect(); // around the spot's position, in the window's units
    const engine::Vec2 at = hotSpot.spot->getPosition();
    int painted = 0, sampled = 0;
    for (float y = hit.size.height / 4; y <= hit.size.height * 3 / 4; y += 1)
        for (float x = hit.size.width / 4; x <= hit.size.width * 3 / 4; x += 1) {
            const float wx = at.x + hit.origin.x + x, wy = at.y + hit.origin.y + y; // y up in the window
            ++sampled;
            painted += !near(pixels.at(static_cast<int>(source.origin.x + wx),
                                       static_cast<int>(source.origin.y + source.size.height - wy)),
                             art::palette::panelFace);
        }
    EXPECT_GE(painted, sampled * 9 / 10);
}

} // namespace

TEST_F(ArtPack, WindowButtonsArePaintedUnderTheirHotSpots)
{
    std::set<std::string> windows;
    // Checked where they stand: rebuilding the extras window frees the old one.
    const auto checkHotSpots = [&] {
        std::vector<HotSpot> hotSpots;
        findHotSpots(game, hotSpots);
        for (const HotSpot& hotSpot : hotSpots) {
            const std::string window = hotSpot.window->getFrameName();
            SCOPED_TRACE(window + " at " + std::to_string(hotSpot.spot->getPositionX()) + ", " +
                         std::to_string(hotSpot.spot->getPositionY()));
            windows.insert(window);
            expectPaintedUnder(hotSpot);
        }
    };
    checkHotSpots(); // extras still closed: their notice and the locked extras window
    PlatformCalls::unblockExtras();
    game->createExtraWindow();
    game->showWatchVideoWindow();
    checkHotSpots();
    for (const char* window : {"pause_window.png", "reset_window.png", "about_window.png", "extras_window.png",
                               "extras_window_0.png", "ad_video_window.png", "available_after.png"})
        EXPECT_TRUE(windows.count(window)) << "no hot-spot found on " << window;
}

// The screen-size-dependent layout, on the smallest and largest screens.
class ArtPackOnScreen : public ArtPack, public testing::WithParamInterface<engine::Size> {
protected:
    engine::Size frame() const override { return GetParam(); }
};

TEST_P(ArtPackOnScreen, HudIconsSitInTheBarAndFullScreenPicturesCoverTheScreen)
{
    const engine::Size screen = General::windowSize;
    const engine::Rect bar = screenBox(game->hudBar);
    EXPECT_LE(bar.origin.x, 0);
    EXPECT_GE(bar.origin.x + bar.size.width, screen.width);
    EXPECT_FLOAT_EQ(bar.origin.y + bar.size.height, screen.height) << "the bar stands on the top edge";
    const std::vector<const engine::Node*> icons{game->timerField, game->passIcon, game->keyIcon1,
                                                 game->keyIcon2,   game->keyIcon3, game->mineButton};
    for (const engine::Node* icon : icons) {
        const engine::Rect box = screenBox(icon);
        EXPECT_GE(box.origin.y, bar.origin.y);
        EXPECT_LE(box.origin.y + box.size.height, bar.origin.y + bar.size.height);
        EXPECT_GE(box.origin.x, 0);
        EXPECT_LE(box.origin.x + box.size.width, screen.width);
    }

    game->floor = 3;
    scratch.write("Level_003.xml", everythingFloor);
    game->loadLevel(3);
    // The floor's background reaches up to the bar; the screens and the mask cover everything.
    const std::pair<const engine::Node*, float> pictures[] = {{game->backgroundSprite, bar.origin.y},
                                                              {game->gameOverBackground, screen.height},
                                                              {game->nextFloorBackground, screen.height},
                                                              {game->tutorialMask(), screen.height}};
    for (auto [picture, top] : pictures) {
        ASSERT_NE(picture, nullptr);
        const engine::Rect box = screenBox(picture);
        EXPECT_LE(box.origin.x, 0);
        EXPECT_LE(box.origin.y, 0);
        EXPECT_GE(box.origin.x + box.size.width, screen.width);
        EXPECT_GE(box.origin.y + box.size.height, top);
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, ArtPackOnScreen,
                         testing::Values(engine::Size(640, 1136), engine::Size(768, 1136), engine::Size(640, 960),
                                         engine::Size(768, 960)),
                         [](const testing::TestParamInfo<engine::Size>& info) {
                             return std::to_string(static_cast<int>(info.param.width)) + "x" +
                                    std::to_string(static_cast<int>(info.param.height));
                         });
