// The editor's screen: the palette band over the HUD with the status line,
// and the panel of checks below the field, all in screen space. The panel
// grows over the field's lowest rows on screens too short to have room
// below it.
#include "authoring/FloorEditor.h"

#include "app/General.h"
#include "app/LevelEditor.h"
#include "ui/Layout.h"
#include "widgets/TouchableSprite.h"

#include "engine/Label.h"
#include "engine/Scene.h"
#include "engine/TextWrap.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int paletteTouchPriority = 1;
constexpr float bandHeight = 160;
constexpr float paletteFirstRow = 35;
constexpr float paletteSecondRow = 87;
constexpr float palettePitch = 70;
constexpr float iconSize = 44;
constexpr float frameWidth = 3;
constexpr float framePadding = 3;
const engine::Color3 chosenColour{255, 220, 0};
constexpr int paletteColumns = 9;
constexpr float lowestPanel = 120;
const char* const panelFont = "Arial";
constexpr float panelFontSize = 15;
// The renderers wrap a box's text a little wider than the box; lines kept
// this much narrower never wrap again there.
constexpr float wrapSlack = 1.06f;
// A bound on each line before it is measured or drawn: a hostile floor's
// text (a message quoting a long path, a solver's line without end) would
// otherwise cost a measure per word and become a label the font cannot draw.
// The status line shows at most this much; a panel line wraps to a few.
constexpr std::size_t lineChars = 110;
constexpr std::size_t panelLineChars = 4 * lineChars;

// The line up to its first line break, at most `most` characters long.
std::string bounded(const std::string& line, std::size_t most)
{
    const std::string first = line.substr(0, line.find('\n'));
    if (first.size() <= most) return first;
    std::string cut = first.substr(0, most - 3);
    cut += "...";
    return cut;
}

// What the direction means to the tool, in a player's words: where a door
// stands and which way it faces (it is used from the cell it faces), and
// which way a zombie first looks.
const char* const doorSides[4] = {"   in a right-hand wall, facing left", "   in a bottom wall, facing up",
                                  "   in a left-hand wall, facing right", "   in a top wall, facing down"};
const char* const zombieFacings[4] = {"   facing down", "   facing left", "   facing up", "   facing right"};

// The direction must be 0 to 3, which the turn command keeps by wrapping at 4. Tools without a
// direction add nothing to the status line.
const char* directionText(EditorTool tool, int direction)
{
    switch (tool) {
    case EditorTool::Entrance:
    case EditorTool::Exit:
    case EditorTool::Lattice:
    case EditorTool::Switch: return doorSides[direction];
    case EditorTool::Guard:
    case EditorTool::Tracker:
    case EditorTool::Hunter: return zombieFacings[direction];
    default: return "";
    }
}

} // namespace

bool FloorEditor::init()
{
    if (!Node::init()) return false;
    const float width = General::windowSize.width;
    const float height = General::windowSize.height;

    // Opaque: the game's top bar (pause, floor, exit, keys, mines) lies under it.
    band_ = engine::ColorLayer::create({40, 40, 48}, 255, {width, bandHeight});
    band_->setPosition(0, height - bandHeight);
    addChild(band_, 0);

    const float fieldBottom = 276.0f - layerLift();
    const float panelHeight = std::max(fieldBottom, lowestPanel);
    panelBack_ = engine::ColorLayer::create({20, 20, 24}, 235, {width, panelHeight});
    addChild(panelBack_, 0);
    panel_ = engine::Label::createWithSystemFont("", panelFont, panelFontSize);
    panel_->setAnchorPoint({0, 1});
    panel_->setAlignment(engine::TextAlignment::Left);
    panel_->setVerticalAlignment(engine::VerticalAlignment::Top);
    panel_->setDimensions({width - 20, panelHeight - 8});
    panel_->setPosition(10, panelHeight - 4);
    addChild(panel_, 1);

    status_ = engine::Label::createWithSystemFont("", "Arial", 17);
    status_->setAnchorPoint({0.5f, 0.5f});
    status_->setPosition(width / 2, height - 135);
    addChild(status_, 1);

    const float left = width / 2 - palettePitch * (paletteColumns - 1) / 2;
    for (int i = 0; i < editorToolCount; ++i) {
        const EditorTool tool = static_cast<EditorTool>(i);
        TouchableSprite* button =
            TouchableSprite::createWithFrame(toolFrame(tool), i, 16, 6, false, true, paletteTouchPriority, false);
        const engine::Size size = button->getContentSize();
        const float longest = std::max(size.width, size.height);
        if (longest > 0) button->setScale(iconSize / longest);
        button->setPosition(left + palettePitch * static_cast<float>(i % paletteColumns),
                            height - (i < paletteColumns ? paletteFirstRow : paletteSecondRow));
        button->setEndedAction([this, tool](engine::Node*) { selectTool(tool); });
        if (tool == EditorTool::Path || tool == EditorTool::Erase) {
            engine::Label* mark = engine::Label::createWithSystemFont(tool == EditorTool::Path ? "path" : "erase",
                                                                      "Arial", 13);
            // In the button, so it shows with it; at the palette's own scale.
            const float scale = button->getScale() > 0 ? button->getScale() : 1;
            mark->setScale(1 / scale);
            mark->setPosition(size.width / 2, size.height / 2 - (iconSize / 2 + 6) / scale);
            button->addChild(mark, 1);
        }
        addChild(button, 2);
        palette_.push_back(button);
    }
    // The chosen tool's frame: four bars round its button.
    toolFrame_ = engine::Node::create();
    for (int i = 0; i < 4; ++i) toolFrame_->addChild(engine::ColorLayer::create(chosenColour, 255, {1, 1}));
    addChild(toolFrame_, 3);

    testPlayNote_ = engine::Label::createWithSystemFont("Test play: P returns to the editor", "Arial", 17);
    testPlayNote_->setPosition(width / 2, 20);
    testPlayNote_->setVisible(false);
    addChild(testPlayNote_, 1);
    return true;
}

// Null for an index beyond the buttons built so far, so callers can ask before the palette is
// filled.
TouchableSprite* FloorEditor::paletteButton(EditorTool tool) const
{
    const auto i = static_cast<std::size_t>(tool);
    return i < palette_.size() ? palette_[i] : nullptr;
}

std::string FloorEditor::statusText() const
{
    const std::string first = "Floor " + std::to_string(floor_) + "   " + toolName(tool_) + directionText(tool_, direction_);
    std::string second = "time " + std::to_string(plan_.seconds) + " s   tiles " + std::to_string(game_.tilesetNumber);
    // In the checks' and the route's coordinates: column from the left, row from the bottom.
    if (pointer_) second += "   cell (" + std::to_string(pointer_->col) + ", " + std::to_string(pointer_->row) + ")";
    if (hasUnsavedEdits()) second += "   unsaved";
    if (!message_.empty()) {
        second += "   ";
        second += message_;
    }
    std::string text = bounded(first, lineChars);
    text += '\n';
    text += bounded(second, lineChars);
    return text;
}

std::string FloorEditor::panelText() const
{
    std::vector<std::string> lines;
    if (!solution_.empty()) {
        lines.push_back("Solver:");
        lines.insert(lines.end(), solution_.begin(), solution_.end());
    }
    lines.push_back(faults_.empty() ? "Checks: no faults"
                                    : "Checks: " + std::to_string(faults_.size()) +
                                          (faults_.size() == 1 ? " fault" : " faults"));
    lines.insert(lines.end(), faults_.begin(), faults_.end());
    // Each line wrapped to the panel's width in the panel's font, as many
    // as its height holds; the last shown says when more were left out.
    const engine::Size box = panel_ ? panel_->getDimensions() : engine::Size(General::windowSize.width - 20, 200);
    const engine::TextFont font{panelFont, panelFontSize, true};
    const float lineHeight = engine::measureText("A\nA", font.name, font.size, true).height -
                             engine::measureText("A", font.name, font.size, true).height;
    const auto fitting = static_cast<std::size_t>(std::max(2.0f, std::floor(box.height / std::max(lineHeight, 1.0f))));
    std::vector<std::string> shown;
    for (const std::string& line : lines) {
        if (shown.size() > fitting) break;
        for (std::string& part : engine::wrapLines(bounded(line, panelLineChars), font, box.width / wrapSlack))
            shown.push_back(std::move(part));
    }
    if (shown.size() > fitting) {
        shown.resize(fitting - 1);
        shown.push_back("...");
    }
    std::string text;
    for (std::size_t i = 0; i < shown.size(); ++i) text += (i ? "\n" : "") + shown[i];
    return text;
}

void FloorEditor::refreshLabels()
{
    if (status_) status_->setString(statusText());
    if (panel_) panel_->setString(panelText());
    TouchableSprite* chosen = paletteButton(tool_);
    for (TouchableSprite* button : palette_) button->setOpacity(button == chosen ? 255 : 150);
    if (toolFrame_ && chosen) {
        const engine::Vec2 at = chosen->getPosition();
        const float half = iconSize / 2 + framePadding;
        const float l = at.x - half - frameWidth, b = at.y - half - frameWidth, side = 2 * (half + frameWidth);
        const engine::Rect bars[4] = {{l, b, side, frameWidth}, {l, b + side - frameWidth, side, frameWidth},
                                      {l, b, frameWidth, side}, {l + side - frameWidth, b, frameWidth, side}};
        std::size_t i = 0;
        for (engine::Node* bar : toolFrame_->getChildren()) {
            bar->setPosition(bars[i].origin);
            bar->setContentSize(bars[i].size);
            ++i;
        }
    }
}

void FloorEditor::showEditView(bool shown)
{
    for (engine::Node* node : {static_cast<engine::Node*>(band_), static_cast<engine::Node*>(panelBack_),
                               static_cast<engine::Node*>(status_), static_cast<engine::Node*>(panel_)})
        if (node) node->setVisible(shown);
    for (TouchableSprite* button : palette_) button->setVisible(shown);
    if (toolFrame_) toolFrame_->setVisible(shown);
    if (testPlayNote_) testPlayNote_->setVisible(!shown);
}
