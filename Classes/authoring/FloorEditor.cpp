// The authors' editor on the running game: opening a floor, edits with undo
// and redo, the build of the edit view from the plan, checks, saving and the
// test play. Touches reach it through the engine's touch dispatch like every
// other control; the host's keys reach it through carryOut.
#include "authoring/FloorEditor.h"

#include "app/LevelEditor.h"
#include "platform/PlatformCalls.h"
#include "ui/Layout.h"
#include "ui/ZOrderTable.h"
#include "widgets/SlidingLayer.h"
#include "widgets/TouchableSprite.h"
#include "world/BuildingFacts.h"
#include "world/CellPositions.h"
#include "world/Grid.h"
#include "world/NumberedName.h"

#include "engine/AudioEngine.h"
#include "engine/FileReplace.h"
#include "engine/Files.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Stage.h"
#include "engine/Touch.h"
#include "engine/TouchDispatcher.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>

namespace {

// Holds a floor's plan under edit and shows it by having the running game build it after a change.
// Host keys come in through carryOut and touches through touchBegan, touchMoved and touchEnded;
// both ways change plan_ and keep the plan before it on undo_. build then hands plan_ to the game
// and refreshes the labels, with the checks run at once or at the end of a drag. A running solve
// or test play holds edits off. The one open editor is registered in openEditor, set by open and
// cleared by onExit or the destructor.
FloorEditor* openEditor = nullptr;
// Made on first use. Until setChecks fills it the report is empty, and refreshChecks then lists no
// faults.
FloorEditor::Checks& checksReport()
{
    static FloorEditor::Checks report;
    return report;
}


// Before every button of the game; the palette comes first.
constexpr int fieldTouchPriority = 2;
constexpr int firstFloor = 1;

std::string levelName(int n)
{
    return numberedName(levelFileNamePattern, n);
}

bool isFloorNumber(int n)
{
    return n >= firstFloor && n <= lastFloor;
}

} // namespace

// Tries three places in turn: the file found under this floor's name, the folder of floor 1's
// file, and the first search path, or the bare name when there are no search paths.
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
        // canonical follows links, so a new floor lands beside the real floor 1 and not beside a
        // link to it.
        const fs::path real = fs::canonical(first, error);
        if (!error) return (real.parent_path() / name).string();
    }
    const std::vector<std::string>& paths = files.getSearchPaths();
    return paths.empty() ? name : (fs::path(paths.front()) / name).string();
}

void FloorEditor::setChecks(Checks checks)
{
    checksReport() = std::move(checks);
}

FloorEditor* FloorEditor::current()
{
    return openEditor;
}

// The plan is read before an open editor is touched, so a refused floor leaves that editor as it
// was. An open editor is reused, with its histories, guard and solve cleared.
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
        const std::optional<std::string> text = engine::Files::instance().readAll(path, maxLevelFileBytes);
        const FloorRead read = text ? readFloorFile(*text) : FloorRead{};
        plan = read.plan;
        if (!plan) {
            engine::log("Editor: %s cannot be read as a level file (%s); it is left as it is.", path.c_str(),
                        read.faults.empty() ? "it cannot be read" : read.faults.front().c_str());
            return nullptr;
        }
    } else {
        plan->title = " Floor " + std::to_string(floor) + " ";
    }

    FloorEditor* editor = openEditor;
    if (!editor) {
        editor = engine::createNode<FloorEditor>(game);
        if (!editor) return nullptr;
        openEditor = editor;
        editor->setPosition(0, layerLift());
        game.addChild(editor, zorder::editor);
    }
    editor->floor_ = floor;
    editor->plan_ = editor->savedPlan_ = *plan;
    editor->undo_.clear();
    editor->redo_.clear();
    editor->guard_.reset();
    editor->solving_.reset();
    editor->solution_.clear();
    editor->message_ = engine::Files::instance().exists(path) ? "opened " + levelName(floor) : "new floor";
    editor->leaveAsked_ = false;

    editor->hideOtherScreens();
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

// The listener is made once and retained, so it can be added again on a later entry after onExit
// has removed it; the destructor releases it.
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
    schedule([this](float) { watchSolve(); }, 0, "watchSolve");
}

void FloorEditor::onExit()
{
    if (listener_) engine::Stage::instance().touches().removeListener(listener_);
    // A solve of a closed editor tells no one, and its test play is over.
    solving_.reset();
    // Undoes what startTestPlay set, which would otherwise outlast an editor closed in the middle
    // of a test play.
    if (testPlaying_) PlatformCalls::setSettingsAside(false);
    // Off stage the editor is closed, whenever the node itself goes.
    if (openEditor == this) openEditor = nullptr;
    Node::onExit();
}

void FloorEditor::selectTool(EditorTool tool)
{
    tool_ = tool;
    refreshLabels();
}

// The gates come in order: a test play accepts just its own key, then heldBySolve stops what has
// to wait for a running solve. Time changes go through edit; undo and redo move plans between the
// two histories themselves.
void FloorEditor::carryOut(Command command)
{
    if (testPlaying_) {
        if (command == Command::TestPlay) endTestPlay();
        return;
    }
    if (heldBySolve(command)) return;
    // Any other command that gets this far withdraws the question, so the second Leave must follow
    // the first. A touch on the field withdraws it too.
    if (command != Command::Leave) leaveAsked_ = false;
    auto seconds = [this](int change) {
        // From 4 seconds, a change of -10 stops at 0 and makes one undo step; at 0 another -1
        // changes nothing and returns false, so none is recorded.
        edit([change](FloorPlan& plan) {
            // A file may hold any int: the sum is taken wide and kept in range.
            const int next = static_cast<int>(std::clamp<long long>(static_cast<long long>(plan.seconds) + change, 0,
                                                                    std::numeric_limits<int>::max()));
            if (next == plan.seconds) return false;
            plan.seconds = next;
            return true;
        });
    };
    switch (command) {
    case Command::NextTool: selectTool(static_cast<EditorTool>((static_cast<int>(tool_) + 1) % editorToolCount)); break;
    case Command::PreviousTool:
        // Adding the count keeps the number from going negative: tool 0 gives 0 + 17 - 1 = 16, the
        // last tool, where -1 % 17 would give -1.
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
        // With A, B on undo_ and C on screen, undo puts C on redo_, shows B and leaves A. The plan
        // on screen must be stored before it is overwritten.
        to.push_back(plan_);
        plan_ = from.back();
        from.pop_back();
        // The index belonged to the plan just replaced and may name another zombie in this one.
        guard_.reset();
        message_ = command == Command::Undo ? "undone" : "redone";
        build();
        break;
    }
    case Command::Solve: solve(); break;
    case Command::TestPlay: startTestPlay(); break;
    // leave may take this node off the stage, and the editor may go with it, so no member may be
    // used afterwards.
    case Command::Leave: leave(); return;
    }
}

void FloorEditor::hideOtherScreens()
{
    // As for a floor chosen in the level browser: all at once.
    game_.inMainMenu = false;
    game_.inputBlocked = false;
    if (game_.mainMenu)
        for (engine::Node* child : game_.mainMenu->getChildren()) {
            // A fade still running could bring the opacity back, so actions stop before it is set
            // to 0.
            child->stopAllActions();
            child->setOpacity(0);
        }
    for (engine::Node* node : std::vector<engine::Node*>{
             game_.restartButton, game_.menuButton, game_.gameOverBackground, game_.nextFloorBackground,
             game_.nextFloorNumberLabel, game_.playButton, game_.helicopterSprite, game_.tutorialMask(),
             game_.tutorialTextLabel, game_.tutorialPlayButton})
        if (node) {
            node->stopAllActions();
            node->setOpacity(0);
        }
    game_.tutorialShowing = game_.mineTutorialShowing = false;
    if (game_.fileListMenu) game_.fileListMenu->setVisible(false);
    if (game_.fileListLayer) game_.fileListLayer->setVisible(false);
    // The menu's helicopter goes quiet, as when a floor starts from the menu.
    if (game_.loopingEffectId != -1) {
        engine::AudioEngine::instance().stopEffect(static_cast<unsigned>(game_.loopingEffectId));
        game_.loopingEffectId = -1;
    }
}

// The change works on plan_ in place and is not rolled back, so it may return false only if it
// left the plan untouched. Redo is emptied because its plans belong to a state this edit has left.
void FloorEditor::edit(const std::function<bool(FloorPlan&)>& change)
{
    const FloorPlan before = plan_;
    if (!change(plan_)) return;
    undo_.push_back(before);
    redo_.clear();
    message_.clear();
    build();
}

// Clears the leftovers first, then has the game build plan_. The labels come last, so callers set
// message_ before the call. Without withChecks the old faults stay on the panel until touchEnded
// runs the checks once for the whole drag.
void FloorEditor::build(bool withChecks)
{
    game_.floor = floor_;
    game_.levelFileName = levelName(floor_);
    // What a test play leaves behind goes as a play start clears it: the
    // loader keeps dropped mines and the hero's last look.
    game_.placedMineCols.clear();
    game_.placedMineRows.clear();
    for (TaggedSprite* mine : game_.placedMineSprites) mine->removeFromParent();
    game_.placedMineSprites.clear();
    if (TaggedSprite* hero = game_.heroSprite) {
        hero->stopAllActions();
        hero->setVisible(true);
        hero->setOpacity(255);
        hero->setScale(1.0f);
        if (engine::Node* shadow = hero->getChildByTag(shadowTag)) shadow->setOpacity(255);
    }
    if (game_.bigCountdownLabel) {
        game_.bigCountdownLabel->stopAllActions();
        game_.bigCountdownLabel->setOpacity(0);
    }
    // The first build gives the floor a look as a load does; the others keep it.
    const bool keepTheme = game_.keepTheme;
    game_.keepTheme = !firstBuild_;
    game_.buildFloor(plan_);
    game_.keepTheme = keepTheme;
    // The loader stands a floor without a hero's cell on (0, 0); the picture
    // shows what the checks say: no hero.
    if (TaggedSprite* hero = game_.heroSprite; hero && !plan_.hero) hero->setVisible(false);
    firstBuild_ = false;
    for (engine::CountedList<TaggedSprite>& group : game_.zombieGroups)
        for (std::size_t i = 1; i < group.size(); ++i) group[i]->setVisible(true);
    // A verdict holds for the floor the solver was given, so a build drops it.
    solution_.clear();
    if (withChecks) refreshChecks();
    refreshLabels();
}

void FloorEditor::refreshChecks()
{
    const Checks& checks = checksReport();
    faults_ = checks ? checks(floor_, plan_) : std::vector<std::string>{};
}

// savedPlan_ moves on only after the file has been replaced; a failed save leaves it as it was and
// puts the error in the status line.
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

// With unsaved edits the first call only asks, and the next one goes unless another command or a
// touch on the field came between.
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
    return cellAtWorld(touch->getLocation());
}

// The view's y counts down from the top and world y counts up, hence the flip: y 100 in a window
// 960 high becomes 860. No point clears the cell from the status line, and a move within one cell
// returns early, which saves laying out the panel's text again.
void FloorEditor::pointAt(std::optional<engine::Vec2> viewPoint)
{
    const float height = engine::Stage::instance().getWinSize().height;
    const std::optional<PlanCell> cell =
        viewPoint ? cellAtWorld({viewPoint->x, height - viewPoint->y}) : std::optional<PlanCell>{};
    if (cell == pointer_) return;
    pointer_ = cell;
    refreshLabels();
}

std::optional<PlanCell> FloorEditor::cellAtWorld(engine::Vec2 world) const
{
    const engine::Vec2 at = game_.convertToNodeSpace(world);
    // Cells are 40 wide with cellX(0) in the middle of column 0, so adding 20 measures from its
    // left edge; rows start at y 276. floor matters below that: y 275 gives -0.025 and so row -1,
    // which is refused, where a plain cast would give row 0.
    const int col = static_cast<int>(std::floor((at.x - cellX(0) + 20.0f) / 40.0f));
    const int row = static_cast<int>(std::floor((at.y - 276.0f) / 40.0f));
    if (!isInsideGrid(col, row)) return std::nullopt;
    return PlanCell{col, row};
}

bool FloorEditor::touchBegan(engine::Touch* touch)
{
    // Refusing the touch during a test play leaves it to the game's own controls.
    if (testPlaying_ || !getParent()) return false;
    stroke_.reset();
    lastCell_ = cellAt(touch);
    // A touch off the grid is claimed without starting a stroke; the listener swallows it, so a
    // game button there does not act on it.
    if (!lastCell_) return true;
    if (editWaitsForSolve()) {
        lastCell_.reset();
        return true;
    }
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
    if (applyTool(plan_, *stroke_, guard_)) build(false);
}

// Compares whole plans, so a drag that changed nothing in the end leaves no undo step, and one
// that did makes a single step. A cancelled touch ends here too: what it painted stays and can be
// undone.
void FloorEditor::touchEnded()
{
    if (strokeBefore_ && !(plan_ == *strokeBefore_)) {
        undo_.push_back(*strokeBefore_);
        redo_.clear();
        message_.clear();
        refreshChecks();
        refreshLabels();
    }
    strokeBefore_.reset();
    stroke_.reset();
    lastCell_.reset();
}
