// Pictures of the real game, played headless on the virtual clock and drawn
// offscreen at 640 × 1136: each moment of the table must differ from a
// blank frame and show the nodes it names where the layout puts them. The
// pictures are kept in the build tree's screenshots folder. Missing art is
// drawn as placeholders, so the checks hold with or without the art pack.
#include "SdlFixture.h"

#include <ostream>

#include "game/GameFixture.h"

#include "engine/Files.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/sdl/Canvas.h"
#include "engine/sdl/Fonts.h"
#include "widgets/TouchableSprite.h"

#include <algorithm>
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
    // Brings the launched game to the moment.
    std::function<void(LevelEditor&)> reach;
    std::vector<Region> regions;
};

const Region hudBar{"HUD bar", [](LevelEditor& game) -> engine::Node* { return game.hudBar; }};
const Region hero{"hero", [](LevelEditor& game) -> engine::Node* { return game.heroSprite; }};

void play(double seconds)
{
    for (double t = 0; t < seconds - 1e-9; t += 1.0 / 60) engine::Stage::instance().tick(1.0 / 60);
}

void startFloor(LevelEditor& game, int floor)
{
    game.loadLevel(floor);
    game.editorMode();
}

const std::vector<Moment> moments{
    {"mainMenu", [](LevelEditor&) { play(1); }, {hudBar}},
    {"floorOneTutorial", [](LevelEditor& game) { startFloor(game, 1); play(1); }, {hudBar}},
    {"floorInPlay", [](LevelEditor& game) { startFloor(game, 2); play(2); }, {hudBar, hero}},
};

// Test names carry the case's name; so does GoogleTest's printout.
void PrintTo(const Moment& c, std::ostream* out) { *out << c.name; }

class GameScreenshotTest : public GameTest, public testing::WithParamInterface<Moment> {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        engine::Files::instance().setSearchPaths({UPSTAIRS_GENERATED_RESOURCES, UPSTAIRS_RESOURCES,
                                                  std::string(UPSTAIRS_RESOURCES) + "/levels"});
        engine::sdl::installFontMetrics();
    }
    void TearDown() override
    {
        engine::FontMetrics::install(nullptr);
        engine::sdl::FontLibrary::instance().closeAll();
        engine::Files::instance().setSearchPaths({});
        GameTest::TearDown();
    }

    // The node's box on the canvas, in pixels (y down), clipped to it.
    static SDL_Rect pixelBox(const engine::Node& node, const engine::sdl::Canvas& canvas)
    {
        const engine::Size content = node.getContentSize();
        const engine::Transform2 toWorld = node.getNodeToWorldTransform();
        const engine::Size win = engine::Stage::instance().getWinSize();
        const float scale = std::min(canvas.width() / win.width, canvas.height() / win.height);
        float left = 1e9f, right = -1e9f, top = 1e9f, bottom = -1e9f;
        for (engine::Vec2 corner : {engine::Vec2(0, 0), engine::Vec2(content.width, 0),
                                    engine::Vec2(0, content.height), engine::Vec2(content.width, content.height)}) {
            const engine::Vec2 world = toWorld.apply(corner);
            left = std::min(left, world.x * scale);
            right = std::max(right, world.x * scale);
            top = std::min(top, (win.height - world.y) * scale);
            bottom = std::max(bottom, (win.height - world.y) * scale);
        }
        const int x0 = std::max(0, static_cast<int>(left)), y0 = std::max(0, static_cast<int>(top));
        const int x1 = std::min(canvas.width(), static_cast<int>(right)),
                  y1 = std::min(canvas.height(), static_cast<int>(bottom));
        return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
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
    LevelEditor* game = launch();
    ASSERT_NE(game, nullptr) << "the game scene did not take over from the launch scene";
    moment.reach(*game);

    engine::sdl::Canvas canvas(640, 1136);
    ASSERT_TRUE(canvas.isValid());
    canvas.renderStage();
    canvas.savePng((artefactDirectory() / (std::string("game_") + moment.name + ".png")).string());

    EXPECT_GT(litPixels(canvas, {0, 0, canvas.width(), canvas.height()}), canvas.width() * 10)
        << "the frame is (nearly) blank";
    for (const Region& region : moment.regions) {
        SCOPED_TRACE(region.what);
        engine::Node* node = region.node(*game);
        ASSERT_NE(node, nullptr);
        EXPECT_TRUE(node->isShown());
        const SDL_Rect box = pixelBox(*node, canvas);
        ASSERT_GT(box.w * box.h, 0) << "off the canvas";
        EXPECT_GT(litPixels(canvas, box), box.w * box.h / 4) << "nothing drawn in its box";
    }
}

TEST_P(GameScreenshotTest, HudBarLiesAlongTheTopEdge)
{
    LevelEditor* game = launch();
    ASSERT_NE(game, nullptr);
    GetParam().reach(*game);
    engine::sdl::Canvas canvas(640, 1136);
    ASSERT_NE(game->hudBar, nullptr);
    const SDL_Rect box = pixelBox(*game->hudBar, canvas);
    EXPECT_EQ(box.y, 0) << "the bar's top is the screen's top";
    EXPECT_NEAR(box.x + box.w / 2, canvas.width() / 2, 1) << "centred";
}

INSTANTIATE_TEST_SUITE_P(Game, GameScreenshotTest, testing::ValuesIn(moments),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace sdltest
