// Where the shown labels of a scene lie on a frame: renderers rasterise
// text each their own way (and at each output's own scale), so pictures
// compared pixel by pixel are allowed more inside these boxes.
#pragma once

#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/Stage.h"

#include <algorithm>
#include <vector>

namespace sdltest {

// Around a label's box, in pixels: glyphs may reach past it.
constexpr int kLabelMargin = 4;

struct Box {
    int x0, y0, x1, y1;
    bool holds(int x, int y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }
};

// The boxes of the shown labels under `node`, in pixels (y down) of a frame
// that shows the stage's design area at `scale` pixels a unit.
inline void collectLabelBoxes(const engine::Node& node, std::vector<Box>& boxes, float scale = 1)
{
    if (!node.isShown()) return;
    if (dynamic_cast<const engine::Label*>(&node)) {
        const engine::Size size = node.getContentSize();
        const engine::Transform2 toWorld = node.getNodeToWorldTransform();
        const float height = engine::Stage::instance().getWinSize().height;
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (engine::Vec2 corner : {engine::Vec2(0, 0), engine::Vec2(size.width, 0), engine::Vec2(0, size.height),
                                    engine::Vec2(size.width, size.height)}) {
            const engine::Vec2 p = toWorld.apply(corner);
            x0 = std::min(x0, p.x);
            x1 = std::max(x1, p.x);
            y0 = std::min(y0, height - p.y);
            y1 = std::max(y1, height - p.y);
        }
        boxes.push_back({static_cast<int>(x0 * scale) - kLabelMargin, static_cast<int>(y0 * scale) - kLabelMargin,
                         static_cast<int>(x1 * scale) + kLabelMargin, static_cast<int>(y1 * scale) + kLabelMargin});
    }
    for (const engine::Node* child : node.getChildren()) collectLabelBoxes(*child, boxes, scale);
}

inline bool inAny(const std::vector<Box>& boxes, int x, int y)
{
    return std::any_of(boxes.begin(), boxes.end(), [x, y](const Box& box) { return box.holds(x, y); });
}

} // namespace sdltest
