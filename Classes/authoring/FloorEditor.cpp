// The authors' editor on the running game: opening a floor, edits with undo
// and redo, the build of the edit view from the plan, checks, saving and the
// test play. Touches reach it through the engine's touch dispatch like every
// other control; the host's keys reach it through carryOut.
#include "authoring/FloorEditor.h"

#include "app/General.h"
#include "app/LevelEditor.h"
#include "platform/PlatformCalls.h"
#include "ui/Layout.h"
#include "widgets/SlidingLayer.h"
#include "widgets/TouchableSprite.h"
#include "world/BuildingFacts.h"
#include "world/CellPositions.h"
#include "world/Grid.h"
#include "world/NumberedName.h"

#include "engine/FileReplace.h"
#include "engine/Files.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Stage.h"
#include "engine/Touch.h"
#include "engine/TouchDispatcher.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace {

FloorEditor* openEditor = nullptr;
FloorEditor::Report& checksReport()
{
    static FloorEditor::Report report;
    return report;
}
FloorEditor::Report& solverReport()
{
    static FloorEditor::Report report;
    return report;
}

constexpr int editorZOrder = 20001;
// Before every button of the game, and the palette before the field.
constexpr int paletteTouchPriority = 1;
constexpr int fieldTouchPriority = 2;
constexpr float bandHeight = 160;
constexpr float paletteFirstRow = 35;
constexpr float paletteSecondRow = 87;
constexpr float palettePitch = 70;
constexpr float iconSize = 44;
constexpr int paletteColumns = 9;
constexpr float lowestPanel = 120;
constexpr std::size_t panelLines = 8;
constexpr int firstFloor = 1;
// A test play's end stays on screen this long before the editor returns.
constexpr double testPlayEndShown = 2.0;

const char* const directionNames[4] = {"0 (entered from the left)", "1 (entered from above)",
                                       "2 (entered from the right)", "3 (entered from below)"};

std::string levelName(int n)
{
    return numberedName(levelFileNamePattern, n);
}

bool isFloorNumber(int n)
{
    return n >= firstFloor && n <= lastFloor;
}

} // namespace

std::string levelSavePath(int n)
{
    namespace fs = std::filesystem;
    engine::Files& files = engine::Files::instance();
    const std::string name = levelName(n);
    const std::string found = files.fullPathForName(name);
    if (files.exists(found)) return found;
    std::error_code error;
    const std::string first = files.fullPathForName(levelName(firstFloor));
    if (files.exists(first)) {
        const fs::path real = fs::canonical(first, error);
        if (!error) return (real.parent_path() / name).string();
    }
    const std::vector<std::string>& paths = files.getSearchPaths();
    return paths.empty() ? name : (fs::path(paths.front()) / name).string();
}

void FloorEditor::setChecks(Report checks)
{
    checksReport() = std::move(checks);
}

void FloorEditor::setSolver(Report solver)
{
    solverReport() = std::move(solver);
}

FloorEditor* FloorEditor::current()
{
    return openEditor;
}

FloorEditor* FloorEditor::open(LevelEditor& game, int floor)
{
    if (!isFloorNumber(floor)) {
        engine::log("Editor: there is no floor %d to edit (floors are 1 to 100).", floor);
        return nullptr;
    }
    // A file the loader cannot read is left alone: an empty field saved over
    // it would lose the author's work.
    const std::string path = engine::Files::instance().fullPathForName(levelName(floor));
    std::optional<FloorPlan> plan = FloorPlan{};
    if (engine::Files::instance().exists(path)) {
        const std::optional<std::string> text = engine::Files::instance().readAll(path);
        plan = text ? readFloorPlan(*text) : std::nullopt;
        if (!plan) {
            engine::log("Editor: %s cannot be read as a level file; it is left as it is.", path.c_str());
            return nullptr;
        }
    } else {
        plan->title = " Floor " + std::to_string(floor) + " ";
    }

    FloorEditor* editor = openEditor;
    if (!editor) {
        editor = engine::createNode<FloorEditor>(game);
        if (!editor) return nullptr;
        editor->setPosition(0, layerLift());
        game.addChild(editor, editorZOrder);
    }
    editor->floor_ = floor;
    editor->plan_ = editor->savedPlan_ = *plan;
    editor->undo_.clear();
    editor->redo_.clear();
    editor->guard_.reset();
    editor->solution_.clear();
    editor->message_ = engine::Files::instance().exists(path) ? "opened " + levelName(floor) : "new floor";
    editor->leaveAsked_ = false;

    // The menu and the screens of play go at once, as for a floor chosen
    // in the level browser.
    game.inMainMenu = false;
    game.inputBlocked = false;
    if (game.mainMenu)
        for (engine::Node* child : game.mainMenu->getChildren()) {
            child->stopAllActions();
            child->setOpacity(0);
        }
    for (engine::Node* node : std::vector<engine::Node*>{game.restartButton, game.menuButton, game.gameOverBackground,
                                                         game.nextFloorBackground, game.nextFloorNumberLabel,
                                                         game.playButton, game.helicopterSprite})
        if (node) {
            node->stopAllActions();
            node->setOpacity(0);
        }
    if (game.fileListMenu) game.fileListMenu->setVisible(false);
    if (game.fileListLayer) game.fileListLayer->setVisible(false);

    editor->build();
    editor->showEditView(true);
    return editor;
}

FloorEditor::~FloorEditor()
{
    if (listener_) {
        engine::Stage::instance().touches().removeListener(listener_);
        listener_->release();
    }
    if (openEditor == this) openEditor = nullptr;
}

bool FloorEditor::init()
{
    if (!Node::init()) return false;
    openEditor = this;
    const float width = General::windowSize.width;
    const float height = General::windowSize.height;

    band_ = engine::ColorLayer::create({40, 40, 48}, 235, {width, bandHeight});
    band_->setPosition(0, height - bandHeight);
    addChild(band_, 0);

    const float fieldBottom = 276.0f - layerLift();
    const float panelHeight = std::max(fieldBottom, lowestPanel);
    panelBack_ = engine::ColorLayer::create({20, 20, 24}, 235, {width, panelHeight});
    addChild(panelBack_, 0);
    panel_ = engine::Label::createWithSystemFont("", "Arial", 15);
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
                                                                      "Arial", 14);
            mark->setPosition(button->getContentSize().width / 2, -8);
            button->addChild(mark, 1);
        }
        addChild(button, 2);
        palette_.push_back(button);
    }

    testPlayNote_ = engine::Label::createWithSystemFont("Test play: P returns to the editor", "Arial", 17);
    testPlayNote_->setPosition(width / 2, 20);
    testPlayNote_->setVisible(false);
    addChild(testPlayNote_, 1);
    return true;
}

void FloorEditor::onEnter()
{
    Node::onEnter();
    if (!listener_) {
        listener_ = engine::TouchListener::create();
        listener_->retain();
        listener_->setSwallowTouches(true);
        listener_->onTouchBegan = [this](engine::Touch* t, engine::TouchEvent*) { return touchBegan(t); };
        listener_->onTouchMoved = [this](engine::Touch* t, engine::TouchEvent*) { touchMoved(t); };
        listener_->onTouchEnded = [this](engine::Touch*, engine::TouchEvent*) { touchEnded(); };
        listener_->onTouchCancelled = [this](engine::Touch*, engine::TouchEvent*) { touchEnded(); };
    }
    engine::Stage::instance().touches().addListener(listener_, fieldTouchPriority);
    schedule([this](float elapsed) { watchTestPlay(elapsed); }, 0, "watchTestPlay");
}

void FloorEditor::onExit()
{
    if (listener_) engine::Stage::instance().touches().removeListener(listener_);
    // Off stage the editor is closed, whenever the node itself goes.
    if (openEditor == this) openEditor = nullptr;
    Node::onExit();
}

TouchableSprite* FloorEditor::paletteButton(EditorTool tool) const
{
    const auto i = static_cast<std::size_t>(tool);
    return i < palette_.size() ? palette_[i] : nullptr;
}

void FloorEditor::selectTool(EditorTool tool)
{
    tool_ = tool;
    refreshLabels();
}

void FloorEditor::carryOut(Command command)
{
    if (testPlaying_) {
        if (command == Command::TestPlay) endTestPlay();
        return;
    }
    if (command != Command::Leave) leaveAsked_ = false;
    auto seconds = [this](int change) {
        edit([change](FloorPlan& plan) {
            const int next = std::max(0, plan.seconds + change);
            if (next == plan.seconds) return false;
            plan.seconds = next;
            return true;
        });
    };
    switch (command) {
    case Command::NextTool: selectTool(static_cast<EditorTool>((static_cast<int>(tool_) + 1) % editorToolCount)); break;
    case Command::PreviousTool:
        selectTool(static_cast<EditorTool>((static_cast<int>(tool_) + editorToolCount - 1) % editorToolCount));
        break;
    case Command::Turn:
        direction_ = (direction_ + 1) % 4;
        refreshLabels();
        break;
    case Command::TimeUp: seconds(1); break;
    case Command::TimeDown: seconds(-1); break;
    case Command::TimeUpMore: seconds(10); break;
    case Command::TimeDownMore: seconds(-10); break;
    case Command::NextTileSet:
        game_.changeTheme();
        refreshLabels();
        break;
    case Command::Save: save(); break;
    case Command::Undo:
    case Command::Redo: {
        std::vector<FloorPlan>& from = command == Command::Undo ? undo_ : redo_;
        std::vector<FloorPlan>& to = command == Command::Undo ? redo_ : undo_;
        if (from.empty()) {
            message_ = command == Command::Undo ? "nothing to undo" : "nothing to redo";
            refreshLabels();
            break;
        }
        to.push_back(plan_);
        plan_ = from.back();
        from.pop_back();
        guard_.reset();
        message_ = command == Command::Undo ? "undone" : "redone";
        build();
        break;
    }
    case Command::Solve: {
        const Report& solver = solverReport();
        solution_ = solver ? solver(floor_, writeFloorPlan(plan_)) : std::vector<std::string>{"no solver in this program"};
        refreshLabels();
        break;
    }
    case Command::TestPlay: startTestPlay(); break;
    case Command::Leave: leave(); return;
    }
}

void FloorEditor::edit(const std::function<bool(FloorPlan&)>& change)
{
    const FloorPlan before = plan_;
    if (!change(plan_)) return;
    undo_.push_back(before);
    redo_.clear();
    message_.clear();
    build();
}

void FloorEditor::build()
{
    game_.floor = floor_;
    game_.levelFileName = levelName(floor_);
    if (game_.heroSprite) game_.heroSprite->stopAllActions();
    // The first build gives the floor a look as a load does; the others keep it.
    const bool keepTheme = game_.keepTheme;
    game_.keepTheme = !firstBuild_;
    game_.loadLevelText(writeFloorPlan(plan_));
    game_.keepTheme = keepTheme;
    firstBuild_ = false;
    for (engine::CountedList<TaggedSprite>& group : game_.zombieGroups)
        for (std::size_t i = 1; i < group.size(); ++i) group[i]->setVisible(true);
    solution_.clear();
    refreshChecks();
    refreshLabels();
}

void FloorEditor::refreshChecks()
{
    const Report& checks = checksReport();
    faults_ = checks ? checks(floor_, writeFloorPlan(plan_)) : std::vector<std::string>{};
}

std::string FloorEditor::statusText() const
{
    std::string text = "Floor " + std::to_string(floor_) + "   " + toolName(tool_) + "   direction " +
                       directionNames[direction_] + "\ntime " + std::to_string(plan_.seconds) + " s   tiles " +
                       std::to_string(game_.tilesetNumber);
    if (hasUnsavedEdits()) text += "   unsaved";
    if (!message_.empty()) text += "   " + message_;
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
    std::string text;
    for (std::size_t i = 0; i < lines.size() && i < panelLines; ++i) text += (i ? "\n" : "") + lines[i];
    if (lines.size() > panelLines) text += "\n...";
    return text;
}

void FloorEditor::refreshLabels()
{
    if (status_) status_->setString(statusText());
    if (panel_) panel_->setString(panelText());
    TouchableSprite* chosen = paletteButton(tool_);
    for (TouchableSprite* button : palette_) button->setOpacity(button == chosen ? 255 : 150);
}

void FloorEditor::showEditView(bool shown)
{
    for (engine::Node* node : {static_cast<engine::Node*>(band_), static_cast<engine::Node*>(panelBack_),
                               static_cast<engine::Node*>(status_), static_cast<engine::Node*>(panel_)})
        if (node) node->setVisible(shown);
    for (TouchableSprite* button : palette_) button->setVisible(shown);
    if (testPlayNote_) testPlayNote_->setVisible(!shown);
}

void FloorEditor::save()
{
    const std::string path = levelSavePath(floor_);
    std::string error;
    if (engine::replaceFile(path, writeFloorPlan(plan_), error)) {
        savedPlan_ = plan_;
        message_ = "saved " + levelName(floor_);
        engine::log("Editor: saved floor %d to %s", floor_, path.c_str());
    } else {
        message_ = "NOT saved: " + error;
        engine::log("Editor: floor %d was not saved: %s", floor_, error.c_str());
    }
    refreshLabels();
}

void FloorEditor::startTestPlay()
{
    // A test play is no progress: what it stores is put back afterwards.
    storedFloor_ = PlatformCalls::getCurLevel();
    storedMines_ = PlatformCalls::getBombsCount();
    minesOwned_ = game_.minesOwned;
    testPlaying_ = true;
    testPlayEnded_ = -1;
    showEditView(false);
    build();
    game_.editorMode();
}

void FloorEditor::watchTestPlay(float)
{
    if (!testPlaying_) return;
    const double now = engine::Stage::instance().getTime();
    if (testPlayEnded_ < 0) {
        if (game_.floor != floor_ || game_.heroCaught) testPlayEnded_ = now;
        return;
    }
    if (now - testPlayEnded_ >= testPlayEndShown) endTestPlay();
}

void FloorEditor::endTestPlay()
{
    testPlaying_ = false;
    PlatformCalls::setCurLevel(storedFloor_);
    PlatformCalls::setBombsCount(storedMines_);
    game_.minesOwned = minesOwned_;
    game_.heroCaught = false;
    game_.inputBlocked = false;
    game_.tutorialShowing = game_.mineTutorialShowing = false;
    for (engine::Node* node : std::vector<engine::Node*>{game_.restartButton, game_.menuButton,
                                                         game_.gameOverBackground, game_.nextFloorBackground,
                                                         game_.nextFloorNumberLabel, game_.playButton})
        if (node) {
            node->stopAllActions();
            node->setOpacity(0);
        }
    game_.hideTutorialWindow();
    build();
    showEditView(true);
}

void FloorEditor::leave()
{
    if (hasUnsavedEdits() && !leaveAsked_) {
        leaveAsked_ = true;
        message_ = "unsaved edits: Escape again leaves without saving";
        refreshLabels();
        return;
    }
    game_.inputBlocked = false;
    game_.menuPressed();
    removeFromParent();
}

std::optional<PlanCell> FloorEditor::cellAt(engine::Touch* touch) const
{
    if (!touch) return std::nullopt;
    const engine::Vec2 at = game_.convertToNodeSpace(touch->getLocation());
    const int col = static_cast<int>(std::floor((at.x - cellX(0) + 20.0f) / 40.0f));
    const int row = static_cast<int>(std::floor((at.y - 276.0f) / 40.0f));
    if (!isInsideGrid(col, row)) return std::nullopt;
    return PlanCell{col, row};
}

bool FloorEditor::touchBegan(engine::Touch* touch)
{
    if (testPlaying_ || !getParent()) return false;
    stroke_.reset();
    lastCell_ = cellAt(touch);
    if (!lastCell_) return true;
    leaveAsked_ = false;
    strokeBefore_ = plan_;
    stroke_ = ToolUse{tool_, *lastCell_, direction_, Stroke::Fresh};
    if (applyTool(plan_, *stroke_, guard_)) build();
    else refreshLabels();
    return true;
}

void FloorEditor::touchMoved(engine::Touch* touch)
{
    if (!stroke_) return;
    const std::optional<PlanCell> cell = cellAt(touch);
    if (!cell || (lastCell_ && *cell == *lastCell_)) return;
    lastCell_ = cell;
    stroke_->at = *cell;
    if (applyTool(plan_, *stroke_, guard_)) build();
}

void FloorEditor::touchEnded()
{
    if (strokeBefore_ && !(plan_ == *strokeBefore_)) {
        undo_.push_back(*strokeBefore_);
        redo_.clear();
        message_.clear();
        refreshLabels();
    }
    strokeBefore_.reset();
    stroke_.reset();
    lastCell_.reset();
}
