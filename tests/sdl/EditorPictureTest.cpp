// The authors' editor as drawn (SDL's software canvas, 640 × 1136, the real
// art): the palette's band hides the game's top bar beneath it, the chosen
// tool stands in a frame that follows the choice, and the guard path and the
// eraser have pictures of their own.
#include "SdlFixture.h"

#include "RealArtFixture.h"

#include "window/EditorKeys.h"

#include "authoring/FloorEditor.h"
#include "widgets/TouchableSprite.h"

#include "engine/Files.h"
#include "engine/FrameCache.h"
#include "engine/Label.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture.h"
#include "engine/sdl/Canvas.h"

#include <SDL.h>

#include <vector>

namespace sdltest {
namespace {

class EditorPicture : public RealArtTest {
protected:
    // The node's box on the 640 × 1136 canvas, in pixels (y down).
    static SDL_Rect boxOf(const engine::Node& node)
    {
        const engine::Rect box = node.getWorldBoundingBox();
        const float height = engine::Stage::instance().getWinSize().height;
        return {static_cast<int>(box.origin.x), static_cast<int>(height - box.origin.y - box.size.height),
                static_cast<int>(box.size.width), static_cast<int>(box.size.height)};
    }
    static int pixelsOf(const engine::sdl::Canvas& canvas, SDL_Rect box, Rgba colour, int tolerance)
    {
        int count = 0;
        for (int y = std::max(0, box.y); y < std::min(canvas.height(), box.y + box.h); ++y)
            for (int x = std::max(0, box.x); x < std::min(canvas.width(), box.x + box.w); ++x)
                count += near(canvas.pixel(x, y), colour, tolerance) ? 1 : 0;
        return count;
    }
};

TEST_F(EditorPicture, TheBandHidesTheTopBarAndTheChosenToolIsFramed)
{
    LevelEditor* game = launch();
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(desktop::openEditorAtStart(7));
    FloorEditor* editor = FloorEditor::current();
    ASSERT_NE(editor, nullptr);
    tick(0.1);

    engine::sdl::Canvas canvas(640, 1136);
    ASSERT_TRUE(canvas.isValid());
    canvas.renderStage();
    canvas.savePng((artefactDirectory() / "editor_band.png").string());
    // The band's picture is the same with the top bar hidden under it.
    const int bandHeight = 160;
    std::vector<Rgba> withBar;
    for (int y = 0; y < bandHeight; ++y)
        for (int x = 0; x < canvas.width(); ++x) withBar.push_back(canvas.pixel(x, y));
    std::vector<engine::Node*> bar{game->hudBar, game->floorCaptionLabel, game->floorNumberLabel, game->exitLabel,
                                   game->mineButton, game->keyIcon1, game->keyIcon2, game->keyIcon3};
    for (engine::Node* node : bar) ASSERT_NE(node, nullptr);
    for (engine::Node* node : bar) node->setVisible(false);
    canvas.renderStage();
    int differing = 0;
    for (int y = 0; y < bandHeight; ++y)
        for (int x = 0; x < canvas.width(); ++x)
            differing += near(canvas.pixel(x, y), withBar[static_cast<std::size_t>(y * canvas.width() + x)], 2) ? 0 : 1;
    EXPECT_EQ(differing, 0) << "the top bar shows through the palette's band";
    for (engine::Node* node : bar) node->setVisible(true);
    canvas.renderStage();

    const Rgba gold{255, 220, 0, 255};
    auto framed = [&](EditorTool tool) {
        const SDL_Rect box = boxOf(*editor->paletteButton(tool));
        const SDL_Rect around{box.x - 8, box.y - 8, box.w + 16, box.h + 16};
        return pixelsOf(canvas, around, gold, 8);
    };
    EXPECT_GT(framed(EditorTool::Wall), 200) << "the chosen tool has no frame";
    EXPECT_LT(framed(EditorTool::Hole), 20);
    editor->selectTool(EditorTool::Hole);
    canvas.renderStage();
    EXPECT_GT(framed(EditorTool::Hole), 200) << "the frame did not follow the choice";
    EXPECT_LT(framed(EditorTool::Wall), 20);

    // The path tool is no key, and the eraser no mine button.
    for (const char* picture : {"editor_path.png", "editor_erase.png"}) {
        const engine::SpriteFrame* frame = engine::FrameCache::instance().findFrame(picture);
        ASSERT_NE(frame, nullptr) << picture;
        EXPECT_FALSE(frame->getTexture()->isPlaceholder()) << picture;
    }
    EXPECT_STREQ(toolFrame(EditorTool::Path), "editor_path.png");
    EXPECT_STREQ(toolFrame(EditorTool::Erase), "editor_erase.png");
}

} // namespace
} // namespace sdltest
