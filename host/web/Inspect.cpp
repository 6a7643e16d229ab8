// What the page's tests read of the game, as one line of JSON from
// upstairs_state(withLabels): the screen on top and its buttons (where a finger would
// press them, in the page's CSS pixels), the hero, the floor, and the boxes
// of the labels shown (in frame pixels, for comparing frames outside the
// text). Everything comes through the game's face; nothing here changes
// the game.
//
// Positions go from the scene's world (design units, y up) to the view
// (y down), to the frame by the view's show-all mapping, and to CSS pixels
// by the canvas's pixel ratio.
#include "WebCanvas.h"
#include "WebKeys.h"
#include "WebLoop.h"

#include "app/GameFace.h"
#include "widgets/TouchableSprite.h"
#include "world/CellPositions.h"

#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Stage.h"
#include "engine/View.h"

#include <emscripten.h>

#include <cmath>
#include <cstdio>
#include <string>

namespace web {
namespace {

// A point of the world in CSS pixels of the canvas.
engine::Vec2 toCss(engine::Vec2 world)
{
    engine::Stage& stage = engine::Stage::instance();
    const engine::View* view = stage.getView();
    const WebCanvas* canvas = loopCanvas();
    if (!view || !canvas) return {};
    const engine::Rect viewport = view->getViewport();
    const float scale = view->getScale();
    const engine::Vec2 perCss = canvas->pixelsPerCssPixel();
    const float frameX = viewport.origin.x + world.x * scale;
    const float frameY = viewport.origin.y + (stage.getWinSize().height - world.y) * scale;
    return {frameX / perCss.x, frameY / perCss.y};
}

// Where a finger presses a button: the centre of its touch area.
engine::Vec2 pressPoint(const TouchableSprite& button)
{
    engine::Rect area = button.rect();
    const engine::Size size = button.getContentSize();
    const engine::Vec2 anchor = button.getAnchorPoint();
    area.origin += engine::Vec2(anchor.x * size.width, anchor.y * size.height);
    const engine::Rect world = button.getNodeToWorldTransform().bounds(area);
    return toCss({world.origin.x + world.size.width / 2, world.origin.y + world.size.height / 2});
}

void add(std::string& out, const char* format, auto... values)
{
    char text[160];
    std::snprintf(text, sizeof text, format, values...);
    out += text;
}

void addPoint(std::string& out, const char* name, const TouchableSprite* button)
{
    if (!button) {
        add(out, "\"%s\":null,", name);
        return;
    }
    const engine::Vec2 at = pressPoint(*button);
    add(out, "\"%s\":{\"x\":%.2f,\"y\":%.2f},", name, at.x, at.y);
}

void addLabels(std::string& out, const engine::Node& node, bool& first)
{
    if (!node.isShown()) return;
    if (dynamic_cast<const engine::Label*>(&node)) {
        const engine::Rect box = node.getWorldBoundingBox();
        const engine::Vec2 a = toCss({box.origin.x, box.origin.y + box.size.height});
        const engine::Vec2 b = toCss({box.origin.x + box.size.width, box.origin.y});
        const engine::Vec2 perCss = loopCanvas() ? loopCanvas()->pixelsPerCssPixel() : engine::Vec2(1, 1);
        add(out, "%s[%.1f,%.1f,%.1f,%.1f]", first ? "" : ",", a.x * perCss.x, a.y * perCss.y, b.x * perCss.x,
            b.y * perCss.y);
        first = false;
    }
    for (const engine::Node* child : node.getChildren()) addLabels(out, *child, first);
}

std::string state(bool withLabels)
{
    engine::Stage& stage = engine::Stage::instance();
    LevelEditor* game = runningGame();
    const Screen screen = topScreen(game);
    std::string out = "{";
    add(out, "\"time\":%.4f,\"screen\":\"%s\",\"highlight\":%s,", stage.getTime(), screenName(screen),
        keysHighlightShown() ? "true" : "false");
    const engine::Size frame = loopCanvas() ? loopCanvas()->pixelSize() : engine::Size();
    add(out, "\"frame\":[%.0f,%.0f],", frame.width, frame.height);
    const engine::Vec2 field = toCss({stage.getWinSize().width / 2, stage.getWinSize().height / 2});
    add(out, "\"field\":{\"x\":%.2f,\"y\":%.2f},", field.x, field.y);
    // CSS pixels of one design unit: how long a swipe is on the page.
    const engine::View* view = stage.getView();
    const float perCss = loopCanvas() ? loopCanvas()->pixelsPerCssPixel().y : 1;
    add(out, "\"unitCss\":%.4f,", view && perCss > 0 ? view->getScale() / perCss : 1.0f);
    if (game) {
        const FloorState floor(*game);
        const HeroState hero = heroState(*game);
        add(out, "\"floor\":%d,\"minesOwned\":%d,\"inputLocked\":%s,\"playUnderway\":%s,", floor.floor(),
            floor.minesOwned(), inputLocked(*game) ? "true" : "false", playUnderway(*game) ? "true" : "false");
        // How far his sprite stands from his cell's centre, in design units.
        const engine::Vec2 centre = characterPosition(hero.col, hero.row);
        const float fromCentre = hero.shown ? std::hypot(hero.x - centre.x, hero.y - centre.y) : -1;
        add(out, "\"hero\":{\"col\":%d,\"row\":%d,\"dirX\":%d,\"dirY\":%d,\"caught\":%s,\"fromCentre\":%.2f},",
            hero.col, hero.row, hero.dirX, hero.dirY, hero.caught ? "true" : "false", fromCentre);
        const ScreenButtons buttons = topButtons(*game);
        out += "\"buttons\":[";
        for (std::size_t i = 0; i < buttons.buttons.size(); ++i) {
            const engine::Vec2 at = pressPoint(*buttons.buttons[i]);
            add(out, "%s{\"x\":%.2f,\"y\":%.2f,\"main\":%s,\"back\":%s,\"picture\":\"%.60s\"}", i ? "," : "",
                at.x, at.y, buttons.buttons[i] == buttons.main ? "true" : "false",
                buttons.buttons[i] == buttons.back ? "true" : "false", buttons.buttons[i]->getNormalTextureName());
        }
        out += "],";
        addPoint(out, "main", buttons.main);
        addPoint(out, "back", buttons.back);
    }
    out += "\"labels\":[";
    bool first = true;
    if (const engine::Scene* scene = stage.getRunningScene(); scene && withLabels) addLabels(out, *scene, first);
    out += "]}";
    return out;
}

} // namespace
} // namespace web

// Valid until the next call. The labels' boxes only when `withLabels` is
// not 0: walking the scene for them costs more than the rest.
extern "C" EMSCRIPTEN_KEEPALIVE const char* upstairs_state(int withLabels)
{
    static std::string text;
    text = web::state(withLabels != 0);
    return text.c_str();
}
