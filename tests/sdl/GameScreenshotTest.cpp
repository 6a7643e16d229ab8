// Pictures of the real game, played headless on the virtual clock and drawn
// offscreen at 640 × 1136: each moment of the table must differ from a
// blank frame and show the nodes it names where the layout puts them (hiding
// one changes the picture inside its box). The
// pictures are kept in the build tree's screenshots folder. Missing art is
// drawn as placeholders, so the checks hold with or without the art pack.
#include "GameMoments.h"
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

class GameScreenshotTest : public MomentTest {
protected:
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
    LevelEditor* game = reachMoment();
    ASSERT_NE(game, nullptr) << "the game scene did not take over from the launch scene";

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
    LevelEditor* game = reachMoment();
    ASSERT_NE(game, nullptr);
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
