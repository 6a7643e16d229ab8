// Offscreen drawing of small scenes, by the SDL canvas and by the GL ES
// renderer alike: where a sprite's pixels land under each transform, what
// opacity, tint and the blend modes do to them, the placeholder for pictures
// that cannot be shown, colour layers, text and the show-all letterbox.
#include "SdlFixture.h"

#include <ostream>

#include "engine/ClippingNode.h"
#include "engine/FontFiles.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/sdl/SdlRenderer.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace sdltest {
namespace {

// A pixel of the finished picture, with y counted downwards from the top, unlike node positions,
// where y grows upwards.
struct Probe {
    int x, y;
    Rgba colour;
};

// The change is applied to a sprite already placed at (100, 100), so a case states only what
// differs from the upright picture. The name becomes part of the test's name and may hold only
// letters, digits and underscores.
struct PlacementCase {
    const char* name;
    std::function<void(engine::Sprite*)> set;
    std::vector<Probe> probes;
};

// A 40 × 20 picture (red, green / blue, white) centred at (100, 100) covers
// pixels 80..120 × 90..110 before the case changes it.
const std::vector<PlacementCase> placementCases{
    {"upright", [](engine::Sprite*) {}, {{90, 95, red}, {110, 95, green}, {90, 105, blue}, {110, 105, white}, {70, 100, black}}},
    {"flipX", [](engine::Sprite* s) { s->setFlippedX(true); },
     {{90, 95, green}, {110, 95, red}, {90, 105, white}, {110, 105, blue}}},
    {"flipY", [](engine::Sprite* s) { s->setFlippedY(true); },
     {{90, 95, blue}, {110, 95, white}, {90, 105, red}, {110, 105, green}}},
    {"mirroredByScale", [](engine::Sprite* s) { s->setScaleX(-1); },
     {{90, 95, green}, {110, 95, red}, {90, 105, white}, {110, 105, blue}}},
    // Clockwise on screen: the top edge becomes the right edge; 20 wide, 40 tall.
    {"rotated90", [](engine::Sprite* s) { s->setRotation(90); },
     {{95, 88, blue}, {105, 88, red}, {95, 112, white}, {105, 112, green}, {85, 100, black}}},
    {"rotated180", [](engine::Sprite* s) { s->setRotation(180); },
     {{90, 95, white}, {110, 95, blue}, {90, 105, green}, {110, 105, red}}},
    {"scaled2", [](engine::Sprite* s) { s->setScale(2); },
     {{65, 85, red}, {135, 85, green}, {65, 115, blue}, {135, 115, white}, {55, 100, black}}},
    {"anchorLowerLeft", [](engine::Sprite* s) { s->setAnchorPoint({0, 0}); },
     {{110, 85, red}, {130, 85, green}, {110, 95, blue}, {130, 95, white}, {90, 95, black}}},
    {"halfOpacity", [](engine::Sprite* s) { s->setOpacity(128); }, {{90, 95, {128, 0, 0, 255}}, {110, 105, {128, 128, 128, 255}}}},
    {"greenTint", [](engine::Sprite* s) { s->setColor({0, 255, 0}); },
     {{90, 95, black}, {110, 95, green}, {110, 105, green}}},
    {"invisible", [](engine::Sprite* s) { s->setVisible(false); }, {{90, 95, black}, {110, 105, black}}},
};

// Test names carry the case's name; so does GoogleTest's printout.
void PrintTo(const PlacementCase& c, std::ostream* out) { *out << c.name; }

using PlacementTest = CaseOnEachBackend<PlacementCase>;

// Each case writes the same quad.png, so a decoded copy kept under that name stays right for the
// next one. As an example of the turn from y up to y down, the lower-left anchor makes the sprite
// cover 100..140 by 100..120 in design units, which is pixel rows 80..100; the probe (110, 85)
// thus falls in the red top left quarter.
TEST_P(PlacementTest, PixelsLandWhereTheTransformPutsThem)
{
    writeQuadrants("quad.png", 40, 20, red, green, blue, white);
    engine::Sprite* sprite = engine::Sprite::createFromFile("quad.png");
    sprite->setPosition(100, 100);
    testCase().set(sprite);
    root->addChild(sprite);
    draw();
    for (const Probe& probe : testCase().probes) expectPixel(probe.x, probe.y, probe.colour, 3, testCase().name);
}

// Every case is paired with both backends: eleven cases give 22 tests, named like sdl_flipX and
// gles_flipX.
INSTANTIATE_TEST_SUITE_P(Sprites, PlacementTest, testing::Combine(eachBackend, testing::ValuesIn(placementCases)),
                         caseName<PlacementCase>);

// The expected overlap follows from the opacity. At 128, normal blending keeps 127/255 of the red
// and adds 128 of blue, giving (127, 0, 128); additive blending leaves the red at 255 and adds the
// same 128 of blue.
struct BlendCase {
    const char* name;
    engine::BlendMode blend;
    std::uint8_t opacity; // of the blue picture laid over the red one
    Rgba overlap;
};

// A red picture at (100, 100), a blue one at (120, 100) over it.
const BlendCase blendCases[] = {
    {"normalCoversWhatIsBelow", engine::BlendMode::Normal, 255, blue},
    {"normalHalfOpacityMixes", engine::BlendMode::Normal, 128, {127, 0, 128, 255}},
    {"additiveAddsColours", engine::BlendMode::Additive, 255, magenta},
    {"additiveHalfOpacityAddsHalf", engine::BlendMode::Additive, 128, {255, 0, 128, 255}},
};

// GoogleTest finds this through the namespace of its argument, so it has to stay in the same
// namespace as BlendCase.
void PrintTo(const BlendCase& c, std::ostream* out) { *out << c.name; }

using BlendTest = CaseOnEachBackend<BlendCase>;

TEST_P(BlendTest, OverlapMixesByTheBlendMode)
{
    writeImage("red.png", 40, 40, red);
    writeImage("blue.png", 40, 40, blue);
    engine::Sprite* under = engine::Sprite::createFromFile("red.png");
    under->setPosition(100, 100);
    engine::Sprite* over = engine::Sprite::createFromFile("blue.png");
    over->setPosition(120, 100);
    over->setBlendMode(testCase().blend);
    over->setOpacity(testCase().opacity);
    // Both pictures get the same default order, so the one added later is drawn on top. Swapping
    // these two lines would put the red over the blue.
    root->addChild(under);
    root->addChild(over);
    draw();
    // Red covers columns 80..120 and blue 100..140. Column 110 therefore lies in both, 90 in red
    // alone and 130 in blue alone.
    expectPixel(110, 100, testCase().overlap, 3, "overlap");
    expectPixel(90, 100, red);
    // Over black both blend modes give the same result, the blue scaled by its opacity, so one
    // expectation serves all cases.
    expectPixel(130, 100, {0, 0, testCase().opacity, 255}, 3, "over the black ground");
}

INSTANTIATE_TEST_SUITE_P(Blending, BlendTest, testing::Combine(eachBackend, testing::ValuesIn(blendCases)),
                         caseName<BlendCase>);

TEST_P(OnEachBackend, RotatedByFortyFiveDegreesCoversTheDiagonal)
{
    // A square turned 45° reaches its corners along the axes: 20 units from
    // the centre becomes about 28.
    writeImage("square.png", 40, 40, white);
    engine::Sprite* sprite = engine::Sprite::createFromFile("square.png");
    sprite->setPosition(100, 100);
    sprite->setRotation(45);
    root->addChild(sprite);
    draw();
    expectPixel(100, 100, white);
    // 25 units above the centre is past the upright square's 20 and still within the 28 of the
    // turned one.
    expectPixel(100, 75, white, 3, "above the centre, past the unrotated edge");
    expectPixel(78, 78, black, 3, "the unrotated corner");
}

// The child's offset of 20 is doubled to 40 and then turned clockwise to point down, which puts
// the dot's centre at pixel (100, 140). The second probe is where it would lie if the parent's
// rotation were not applied to the child's position.
TEST_P(OnEachBackend, ChildrenFollowTheirParentsTransform)
{
    writeImage("dot.png", 10, 10, green);
    engine::Node* parent = engine::Node::create();
    parent->setPosition(100, 100);
    parent->setScale(2);
    parent->setRotation(90);
    engine::Sprite* child = engine::Sprite::createFromFile("dot.png");
    child->setPosition(20, 0); // 40 units to the right before the turn: below after it
    parent->addChild(child);
    root->addChild(parent);
    draw();
    expectPixel(100, 140, green);
    expectPixel(140, 100, black);
}

// What lies under an opaque picture over the whole design area is not
// drawn at all, and the picture is the same; a cover with any transparency,
// one that leaves an edge free, or one inside a clip hides nothing.
TEST_P(OnEachBackend, AnOpaqueFullScreenPictureSparesWhatItCovers)
{
    struct Case {
        const char* name;
        Rgba cover;
        float width;
        bool clipped;
        std::size_t quads; // drawn by the frame
    };
    const Case cases[] = {
        {"opaque, over everything", blue, 200, false, 2},
        {"half transparent", {0, 0, 255, 128}, 200, false, 4},
        {"one column short", blue, 199, false, 4},
        {"inside a clip", blue, 200, true, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        // Decoded pictures are kept by name for the process: a name per case.
        const std::string coverName = std::string("cover ") + c.name + ".png";
        writeImage("red.png", 40, 40, red);
        writeImage(coverName, static_cast<int>(c.width), 200, c.cover);
        for (float x : {60.0f, 140.0f}) {
            engine::Sprite* under = engine::Sprite::createFromFile("red.png");
            under->setPosition(x, 100);
            root->addChild(under, 0);
        }
        engine::Sprite* cover = engine::Sprite::createFromFile(coverName);
        cover->setAnchorPoint({0, 0});
        if (c.clipped) {
            engine::ClippingNode* clip = engine::ClippingNode::create(engine::Sprite::createFromFile("red.png"));
            clip->setInverted(true);
            clip->addChild(cover);
            root->addChild(clip, 1);
        } else {
            root->addChild(cover, 1);
        }
        engine::Sprite* over = engine::Sprite::createFromFile("red.png");
        over->setPosition(100, 40);
        root->addChild(over, 2);
        draw();
        if (!c.clipped) {
            EXPECT_EQ(quadsDrawn(), c.quads);
        }
        expectPixel(100, 160, red, 3, "the picture drawn last");
        if (c.cover.a == 255 && c.width == 200 && !c.clipped) {
            expectPixel(60, 100, blue, 3, "covered");
        }
    }
}

TEST_P(OnEachBackend, MissingImageShowsTheCheckerBoardAndIsLoggedOnce)
{
    engine::Sprite* sprite = engine::Sprite::createFromFile("nowhere.png");
    sprite->setPosition(100, 100);
    root->addChild(sprite);
    // Several frames are drawn because the message must come once for the picture, not once for
    // each frame.
    for (int frame = 0; frame < 3; ++frame) draw();
    // 40 × 40, four cells a side.
    expectPixel(85, 85, magenta);
    // The board spans 80..120 in cells of 10. A cell is magenta when its column and row add up to
    // an even number: (95, 85) is column 1, row 0 and black, (115, 115) is column 3, row 3 and
    // magenta.
    expectPixel(95, 85, black);
    expectPixel(85, 95, black);
    expectPixel(95, 95, magenta);
    expectPixel(115, 115, magenta);
    expectPixel(70, 70, black, 3, "outside");
    EXPECT_EQ(logCount("nowhere.png"), 1);
}

TEST_P(OnEachBackend, UndecodableImageShowsTheCheckerBoardAndIsLoggedOnce)
{
    // A PNG signature and header that promise a picture the body does not hold.
    std::string bytes = enginetest::pngBytes(8, 8);
    // The PNG signature takes 8 bytes and the header chunk 25, so 40 bytes keep the size readable
    // and break off inside the next chunk.
    bytes.resize(40);
    dir.write("broken.png", bytes);
    engine::Sprite* sprite = engine::Sprite::createFromFile("broken.png");
    sprite->setPosition(100, 100);
    root->addChild(sprite);
    for (int frame = 0; frame < 3; ++frame) draw();
    // The header's 8 × 8 is the sprite's size: checker cells of 2 units.
    expectPixel(97, 97, magenta);
    EXPECT_EQ(logCount("broken.png"), 1);
}

TEST_P(OnEachBackend, MissingFrameShowsTheCheckerBoard)
{
    engine::Sprite* sprite = engine::Sprite::createWithFrameName("no_such_frame.png");
    sprite->setPosition(100, 100);
    root->addChild(sprite);
    draw();
    // These two probes fit the same 40 × 40 board as a missing file's, with cells of 10 from (80,
    // 80).
    expectPixel(85, 85, magenta);
    expectPixel(95, 85, black);
}

TEST_P(OnEachBackend, ColourLayerFillsItsRectangleWithItsOpacity)
{
    engine::ColorLayer* layer = engine::ColorLayer::create({0, 0, 255}, 255, {50, 20});
    // A colour layer is placed by its lower left corner, not its centre: this one covers columns
    // 10..60 and, with y turned, rows 170..190. The veil fills the lower half, rows 100..200.
    layer->setPosition(10, 10);
    engine::ColorLayer* veil = engine::ColorLayer::create({255, 255, 255}, 128, {200, 100});
    root->addChild(layer);
    root->addChild(veil);
    draw();
    // Half-opaque white adds 128 to each channel and keeps about half of what was there: blue
    // stays at 255 while red and green rise from 0 to 128.
    expectPixel(30, 180, {128, 128, 255, 255}, 3, "under the veil");
    expectPixel(30, 50, black, 3, "above the veil");
    expectPixel(100, 150, {128, 128, 128, 255}, 3, "veil only");
}

TEST_P(OnEachBackend, TextIsDrawnInsideTheLabelsBox)
{
    // Has to come before the first label is made, so that its box is measured with the same fonts
    // that draw the glyphs.
    installFontMetrics();
    struct FontCase {
        const char* font;
        bool system;
    };
    for (const FontCase& font : {FontCase{"acknowtt.ttf", false}, FontCase{"Helvetica", true},
                                 FontCase{"HelveticaNeue-Bold", true}}) {
        SCOPED_TRACE(font.font);
        ASSERT_FALSE(engine::resolveFontFile(font.font).empty());
        // Takes away the previous font's label, whose glyphs would otherwise be counted against
        // the new box.
        root->removeAllChildren();
        engine::Label* label = font.system ? engine::Label::createWithSystemFont("HHHH", font.font, 40)
                                           : engine::Label::createWithTTF("HHHH", font.font, 40);
        label->setColor({255, 255, 0});
        label->setPosition(100, 100);
        root->addChild(label);
        draw();
        const engine::Size box = label->getContentSize();
        EXPECT_GT(box.width, 40);
        int lit = 0, outside = 0;
        for (int y = 0; y < 200; ++y) {
            for (int x = 0; x < 200; ++x) {
                const Rgba p = pixel(x, y);
                // The text is yellow on black, so red shows how strongly a pixel is covered.
                // Background and faint glyph edges are passed over.
                if (p.r < 128) continue;
                // One extra pixel on each side allows for rounding between the measured box and
                // the pixel grid.
                const bool inside = std::abs(x - 100) <= box.width / 2 + 1 && std::abs(y - 100) <= box.height / 2 + 1;
                ++(inside ? lit : outside);
                EXPECT_LT(p.b, 64) << "the tint makes glyphs yellow";
            }
        }
        // Without a minimum of lit pixels, an empty picture would pass the check that nothing lies
        // outside.
        EXPECT_GT(lit, 100);
        EXPECT_EQ(outside, 0);
    }
}

// A text first drawn in a frame is rasterised then; the pictures drawn
// just before it, in the same clip, keep their own texture.
TEST_P(OnEachBackend, ANewTextLeavesThePicturesBeforeItTheirOwn)
{
    installFontMetrics();
    writeImage("red.png", 40, 40, red);
    root->addChild(engine::ColorLayer::create({0, 0, 255}, 255, kDesign));
    engine::Sprite* stencil = engine::Sprite::createFromFile("red.png");
    stencil->setPosition(60, 60);
    engine::ClippingNode* clip = engine::ClippingNode::create(stencil);
    clip->setAlphaThreshold(0.05f);
    engine::Sprite* sprite = engine::Sprite::createFromFile("red.png");
    sprite->setPosition(60, 60);
    clip->addChild(sprite);
    clip->addChild(engine::Label::createWithTTF("HHHH", "acknowtt.ttf", 40));
    root->addChild(clip);
    draw();
    expectPixel(60, 140, red, 3, "the sprite under its first text");
}

TEST_F(CanvasTest, AFontInTheSearchPathsWinsOverTheFallback)
{
    const std::string fallback = engine::sdl::resolveFont("acknowtt.ttf");
    ASSERT_FALSE(fallback.empty());
    // The scratch directory is the only search path, so a copy placed there is the one a search
    // finds. Copying the fallback itself provides a real font without shipping another.
    std::filesystem::copy_file(fallback, dir / "acknowtt.ttf");
    engine::sdl::FontLibrary::instance().closeAll();
    EXPECT_EQ(engine::sdl::resolveFont("acknowtt.ttf"), dir / "acknowtt.ttf");
}

TEST_P(OnEachBackend, ShowAllLetterboxesAWideCanvas)
{
    // The square design area fits the height at scale 1 and is centred, so it takes columns
    // 100..300 and leaves a bar of 100 on each side. Column 101 checks that the fill begins right
    // at the bar's edge.
    resize(400, 200);
    engine::ColorLayer* layer = engine::ColorLayer::create({0, 255, 0}, 255, kDesign);
    root->addChild(layer);
    draw();
    EXPECT_EQ(pixel(50, 100), black);
    EXPECT_EQ(pixel(350, 100), black);
    EXPECT_EQ(pixel(200, 100), green);
    EXPECT_EQ(pixel(101, 100), green);
}

TEST_P(OnEachBackend, NothingIsDrawnOutsideTheDesignArea)
{
    resize(400, 200);
    writeImage("wide.png", 300, 20, white);
    engine::Sprite* sprite = engine::Sprite::createFromFile("wide.png");
    sprite->setPosition(100, 100);
    root->addChild(sprite);
    draw();
    EXPECT_EQ(pixel(200, 100), white);
    // The sprite is 300 wide around the middle and would reach from column 50 to 350. Column 80
    // lies within that span but left of the design area, which starts at 100, so it must stay
    // black.
    EXPECT_EQ(pixel(80, 100), black) << "left border";
}

// Runs every TEST_P of OnEachBackend in these tests once with each renderer; the parameterised
// tables above have their own instantiations.
INSTANTIATE_TEST_SUITE_P(Drawing, OnEachBackend, eachBackend, backendName);

} // namespace
} // namespace sdltest
