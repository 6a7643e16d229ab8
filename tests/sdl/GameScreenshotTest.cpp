// Pictures of the real game, played headless on the virtual clock and drawn
// offscreen at 640 × 1136: each moment of the table must differ from a
// blank frame and show the nodes it names where the layout puts them (hiding
// one changes the picture inside its box). The
// pictures are kept in the build tree's screenshots folder. Missing art is
// drawn as placeholders, so the checks hold with or without the art pack.
#include "SdlFixture.h"

#include <ostream>

#include "game/GameFixture.h"

#include "platform/PlatformCalls.h"

#include "engine/ClippingNode.h"
#include "engine/Files.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/sdl/Canvas.h"
#include "engine/sdl/Fonts.h"
#include "widgets/TouchableSprite.h"

#include <algorithm>
#include <cstdio>
#include <functional>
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

// Test names carry the case's name; so does GoogleTest's printout.
void PrintTo(const Moment& c, std::ostream* out) { *out << c.name; }

class GameScreenshotTest : public GameTest, public testing::WithParamInterface<Moment> {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        engine::Files::instance().setSearchPaths({scratch.path().string(), UPSTAIRS_GENERATED_RESOURCES,
                                                  UPSTAIRS_RESOURCES, std::string(UPSTAIRS_RESOURCES) + "/levels"});
        engine::sdl::installFontMetrics();
    }
    void TearDown() override
    {
        engine::FontMetrics::install(nullptr);
        engine::sdl::FontLibrary::instance().closeAll();
        engine::Files::instance().setSearchPaths({});
        GameTest::TearDown();
    }

    // Grows the box (in design units, y up) by the node's picture and its
    // shown descendants'; containers have no picture of their own.
    static void growBox(const engine::Node& node, float box[4])
    {
        const engine::Size content = node.getContentSize();
        if (content.width > 0 && content.height > 0) {
            const engine::Transform2 toWorld = node.getNodeToWorldTransform();
            for (engine::Vec2 corner : {engine::Vec2(0, 0), engine::Vec2(content.width, 0),
                                        engine::Vec2(0, content.height), engine::Vec2(content.width, content.height)}) {
                const engine::Vec2 world = toWorld.apply(corner);
                box[0] = std::min(box[0], world.x);
                box[1] = std::min(box[1], world.y);
                box[2] = std::max(box[2], world.x);
                box[3] = std::max(box[3], world.y);
            }
        }
        for (const engine::Node* child : node.getChildren())
            if (child->isShown()) growBox(*child, box);
    }

    // The node's box on the canvas, in pixels (y down), clipped to it.
    static SDL_Rect pixelBox(const engine::Node& node, const engine::sdl::Canvas& canvas)
    {
        float box[4] = {1e9f, 1e9f, -1e9f, -1e9f};
        growBox(node, box);
        const engine::Size win = engine::Stage::instance().getWinSize();
        const float scale = std::min(canvas.width() / win.width, canvas.height() / win.height);
        const int x0 = std::max(0, static_cast<int>(box[0] * scale));
        const int y0 = std::max(0, static_cast<int>((win.height - box[3]) * scale));
        const int x1 = std::min(canvas.width(), static_cast<int>(box[2] * scale));
        const int y1 = std::min(canvas.height(), static_cast<int>((win.height - box[1]) * scale));
        return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    }

    static long changedPixels(const engine::sdl::Canvas& a, const engine::sdl::Canvas& b, SDL_Rect box)
    {
        long changed = 0;
        for (int y = box.y; y < box.y + box.h; ++y)
            for (int x = box.x; x < box.x + box.w; ++x)
                if (!near(a.pixel(x, y), b.pixel(x, y), 8)) ++changed;
        return changed;
    }

    static long litPixels(const engine::sdl::Canvas& canvas, SDL_Rect box)
    {
        long lit = 0;
        for (int y = box.y; y < box.y + box.h; ++y)
            for (int x = box.x; x < box.x + box.w; ++x)
                if (canvas.pixel(x, y) != black) ++lit;
        return lit;
    }
};

TEST_P(GameScreenshotTest, MomentIsDrawnWhereTheLayoutPutsIt)
{
    const Moment& moment = GetParam();
    PlatformCalls::setCurLevel(moment.storedFloor);
    LevelEditor* game = launch();
    ASSERT_NE(game, nullptr) << "the game scene did not take over from the launch scene";
    moment.reach(*game, scratch);

    engine::sdl::Canvas canvas(640, 1136);
    ASSERT_TRUE(canvas.isValid());
    canvas.renderStage();
    canvas.savePng((artefactDirectory() / (std::string("game_") + moment.name + ".png")).string());

    EXPECT_GT(litPixels(canvas, {0, 0, canvas.width(), canvas.height()}), canvas.width() * 10)
        << "the frame is (nearly) blank";
    // A node is drawn where the layout puts it when hiding it changes the
    // picture inside its box.
    for (const Region& region : moment.regions) {
        SCOPED_TRACE(region.what);
        engine::Node* node = region.node(*game);
        ASSERT_NE(node, nullptr);
        EXPECT_TRUE(node->isShown());
        const SDL_Rect box = pixelBox(*node, canvas);
        ASSERT_GT(box.w * box.h, 0) << "off the canvas";
        engine::sdl::Canvas without(640, 1136);
        node->setVisible(false);
        without.renderStage();
        node->setVisible(true);
        EXPECT_GT(changedPixels(canvas, without, box), box.w * box.h / 20) << "hiding it changes nothing in its box";
    }
}

TEST_P(GameScreenshotTest, HudBarLiesAlongTheTopEdge)
{
    PlatformCalls::setCurLevel(GetParam().storedFloor);
    LevelEditor* game = launch();
    ASSERT_NE(game, nullptr);
    GetParam().reach(*game, scratch);
    engine::sdl::Canvas canvas(640, 1136);
    ASSERT_NE(game->hudBar, nullptr);
    const SDL_Rect box = pixelBox(*game->hudBar, canvas);
    EXPECT_EQ(box.y, 0) << "the bar's top is the screen's top";
    EXPECT_NEAR(box.x + box.w / 2, canvas.width() / 2, 1) << "centred";
}

// Floor 1's window darkens the floor but for the spotlight, which its hole
// offset (185, 290) from the centre puts on the exit door's corner of the
// floor, on every supported height.
class TutorialSpotlight : public GameScreenshotTest {
protected:
    static int brightness(Rgba c) { return c.r + c.g + c.b; }
};

TEST_F(TutorialSpotlight, MaskDarkensAllButTheHole)
{
    PlatformCalls::setCurLevel(3);
    LevelEditor* game = launch();
    ASSERT_NE(game, nullptr);
    play(4);
    startFloor(*game, scratch, 1);
    play(1.5);
    ASSERT_TRUE(game->tutorialShowing);

    // As the stencil, the hole stands in the clipper's coordinates.
    const engine::Vec2 hole = game->tutorialClipper->convertToWorldSpace(game->spotlightHole->getPosition());
    EXPECT_EQ(hole, engine::Vec2(320 + 185, 568 + 290));
    engine::sdl::Canvas lit(640, 1136), dark(640, 1136);
    game->tutorialClipper->setVisible(false);
    lit.renderStage();
    game->tutorialClipper->setVisible(true);
    dark.renderStage();
    dark.savePng((artefactDirectory() / "game_floorOneSpotlight.png").string());

    const int x = static_cast<int>(hole.x), y = 1136 - static_cast<int>(hole.y);
    EXPECT_TRUE(near(dark.pixel(x, y), lit.pixel(x, y), 8)) << "the hole shows the floor as it is";
    for (const SDL_Point far : {SDL_Point{120, 700}, SDL_Point{320, 900}, SDL_Point{x - 200, y}})
        EXPECT_LT(brightness(dark.pixel(far.x, far.y)), brightness(lit.pixel(far.x, far.y)) / 2)
            << "darkened at " << far.x << ", " << far.y;
}

INSTANTIATE_TEST_SUITE_P(Game, GameScreenshotTest, testing::ValuesIn(moments),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace sdltest
