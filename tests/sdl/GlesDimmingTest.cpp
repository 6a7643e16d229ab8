// An inverted clip that darkens all but its stencil with black is drawn by
// the GL ES renderer as the draws before it shaded, not as a pass of its
// own; it must give the picture the plain drawing gives. The plain drawing
// is had by adding to the mask an additive black picture, which changes no
// pixel but is not one black quad any more. A mask of another colour, of
// uneven alpha, short of the frame, or a plain clip is drawn plainly.
#include "PictureDifference.h"
#include "SdlFixture.h"

#include "engine/ClippingNode.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>

namespace sdltest {
namespace {

struct DimmingCase {
    const char* name;
    // The clip's content but for the plain drawing's extra picture.
    std::function<void(engine::ClippingNode* clip)> mask;
    bool folds;
    int width = 200;
    int height = 200;
    bool inverted = true;
};

engine::Sprite* picture(const char* file, float x, float y)
{
    engine::Sprite* sprite = engine::Sprite::createFromFile(file);
    sprite->setPosition(x, y);
    return sprite;
}

void blackPicture(engine::ClippingNode* clip) { clip->addChild(picture("black.png", 100, 100)); }

const DimmingCase dimmingCases[] = {
    {"blackPicture", blackPicture, true},
    {"blackLayerTheDesignsSize",
     [](engine::ClippingNode* clip) { clip->addChild(engine::ColorLayer::create({0, 0, 0}, 170, {200, 200})); },
     true},
    {"whitePictureTintedBlack",
     [](engine::ClippingNode* clip) {
         engine::Sprite* mask = picture("white.png", 100, 100);
         mask->setColor({0, 0, 0});
         mask->setOpacity(150);
         clip->addChild(mask);
     },
     true},
    {"opaqueBlack",
     [](engine::ClippingNode* clip) {
         engine::Sprite* mask = picture("white.png", 100, 100);
         mask->setColor({0, 0, 0});
         clip->addChild(mask);
     },
     true},
    // Drawn straight with borders, and at the design's size and scaled.
    {"letterboxed", blackPicture, true, 260, 200},
    {"scaledUp", blackPicture, true, 400, 400},
    {"greyPicture", [](engine::ClippingNode* clip) { clip->addChild(picture("grey.png", 100, 100)); }, false},
    {"unevenAlpha", [](engine::ClippingNode* clip) { clip->addChild(picture("uneven.png", 100, 100)); }, false},
    {"shortOfTheFrame", [](engine::ClippingNode* clip) { clip->addChild(picture("black.png", 100, 250)); }, false},
    {"plainClip", blackPicture, false, 200, 200, false},
};

void PrintTo(const DimmingCase& c, std::ostream* out) { *out << c.name; }

class GlesDimmingTest : public CanvasTest, public testing::WithParamInterface<DimmingCase> {
protected:
    Backend backend() const override { return Backend::Gles; }

    // Ground, a half-transparent picture and an additive one across the
    // hole's edge, a clip of the scene's own across it too, the spotlight,
    // and a picture over it all.
    void build(bool plain)
    {
        const DimmingCase& c = GetParam();
        root->removeAllChildren();
        root->addChild(engine::ColorLayer::create({40, 90, 200}, 255, kDesign));
        root->addChild(picture("amber.png", 80, 110));
        engine::Sprite* light = picture("green.png", 125, 70);
        light->setBlendMode(engine::BlendMode::Additive);
        root->addChild(light);
        engine::ClippingNode* own = engine::ClippingNode::create(picture("square.png", 120, 120));
        own->setAlphaThreshold(0.05f);
        own->addChild(engine::ColorLayer::create({255, 0, 0}, 150, kDesign));
        root->addChild(own);

        engine::ClippingNode* spotlight = engine::ClippingNode::create(picture("hole.png", 100, 100));
        spotlight->setAlphaThreshold(0.05f);
        spotlight->setInverted(c.inverted);
        c.mask(spotlight);
        if (plain) {
            engine::Sprite* nothing = picture("black.png", 100, 100);
            nothing->setBlendMode(engine::BlendMode::Additive);
            spotlight->addChild(nothing);
        }
        root->addChild(spotlight);
        root->addChild(picture("amber.png", 30, 170));
    }
};

TEST_P(GlesDimmingTest, DrawsThePlainDrawingsPicture)
{
    const DimmingCase& c = GetParam();
    writeImage("black.png", 260, 260, {0, 0, 0, 200});
    writeImage("white.png", 260, 260, white);
    writeImage("grey.png", 260, 260, {40, 40, 40, 200});
    writeQuadrants("uneven.png", 260, 260, {0, 0, 0, 200}, {0, 0, 0, 200}, {0, 0, 0, 200}, {0, 0, 0, 120});
    writeImage("amber.png", 70, 50, {250, 190, 30, 180});
    writeImage("green.png", 60, 60, {30, 200, 90, 160});
    writeImage("square.png", 50, 50, white);
    // Solid in the middle, faint (under the threshold) at one corner and
    // half transparent at another.
    writeQuadrants("hole.png", 64, 64, white, {255, 255, 255, 8}, {255, 255, 255, 128}, white);
    resize(c.width, c.height);

    build(true);
    draw();
    EXPECT_FALSE(gl->renderer().lastFrame().foldedDimming);
    const BytePicture plain = bytesOf(*gl);
    build(false);
    draw();
    EXPECT_EQ(gl->renderer().lastFrame().foldedDimming, c.folds);

    int farthest = 0, farX = 0, farY = 0;
    for (int y = 0; y < gl->height(); ++y)
        for (int x = 0; x < gl->width(); ++x) {
            const int distance = std::max(channelDistance(gl->pixel(x, y), plain.pixel(x, y)),
                                          std::abs(gl->pixel(x, y).a - plain.pixel(x, y).a));
            if (distance > farthest) farthest = distance, farX = x, farY = y;
        }
    // Each blend rounds: the shaded frame may come out a level or two off.
    EXPECT_LE(farthest, 2) << "at (" << farX << ", " << farY << "): " << describe(gl->pixel(farX, farY))
                           << ", drawn plainly " << describe(plain.pixel(farX, farY));
}

INSTANTIATE_TEST_SUITE_P(Dimming, GlesDimmingTest, testing::ValuesIn(dimmingCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace sdltest
