// The authors' editor: one floor's plan (FloorPlan.h) edited on the game's
// own edit view. The plan is the truth; after every edit the floor is built
// again from the plan's level file by the game's loader, so what the author
// sees (skinned tiles, see-through darkness, open lattices, a guard's path
// markers) is what that file gives, and saving writes exactly that file.
//
// The editor is a node on the game layer, in screen space: a palette band
// over the HUD, a status line, and the checks' panel below the field. Its
// touch listener comes before the game's and claims every touch while the
// editor shows, so play never sees an author's touch; during a test play it
// claims none. Every edit can be undone and redone; the tile set and the
// checks are views, not edits.
#pragma once

#include "authoring/EditorTools.h"
#include "world/FloorPlan.h"

#include "engine/Node.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class LevelEditor;
class TouchableSprite;

namespace engine {
class ColorLayer;
class Label;
class Touch;
class TouchListener;
} // namespace engine

class FloorEditor : public engine::Node {
public:
    // What the host can tell of a floor: the building's checks on its plan
    // (a sentence per fault) and the solver on its level file's text (how
    // the floor is won, or why it is not). Both get the floor's number.
    using Checks = std::function<std::vector<std::string>(int floor, const FloorPlan& plan)>;
    static void setChecks(Checks checks);
    // A solve the host runs beside the game (its own process, say), asked
    // once a frame whether it is over; destroying it ends it at once.
    class SolveRun {
    public:
        virtual ~SolveRun() = default;
        // The verdict's sentences once the solve is over; nothing while it runs.
        virtual std::optional<std::vector<std::string>> poll() = 0;
    };
    using Solver = std::function<std::unique_ptr<SolveRun>(int floor, const std::string& xml)>;
    static void setSolver(Solver solver);

    // Opens floor `floor` (1 to 100) in the editor on the running game: from
    // its level file, or an empty field when it has none. An open editor
    // switches to that floor. Null when there is no game or no such floor.
    static FloorEditor* open(LevelEditor& game, int floor);
    // The open editor, or null.
    static FloorEditor* current();

    enum class Command {
        NextTool, PreviousTool, Turn, TimeUp, TimeDown, TimeUpMore, TimeDownMore,
        NextTileSet, Save, Undo, Redo, Solve, TestPlay, Leave
    };
    void carryOut(Command command);
    void selectTool(EditorTool tool);
    // The pointer (a mouse) stands at this point of the view (design units,
    // y down), or has left the window: the status line tells its cell.
    void pointAt(std::optional<engine::Vec2> viewPoint);

    const FloorPlan& plan() const { return plan_; }
    int floorNumber() const { return floor_; }
    EditorTool tool() const { return tool_; }
    int direction() const { return direction_; }
    bool isTestPlaying() const { return testPlaying_; }
    // The solver is at work on the floor as it stood when it was asked;
    // edits wait (they are refused, with a word why) and Escape cancels.
    bool isSolving() const { return solving_ != nullptr; }
    bool hasUnsavedEdits() const { return !(plan_ == savedPlan_); }
    // The building's checks on the plan as it stands.
    const std::vector<std::string>& faults() const { return faults_; }
    // What the solver said when last asked.
    const std::vector<std::string>& solution() const { return solution_; }
    // The status line and the panel's text, as shown.
    std::string statusText() const;
    std::string panelText() const;
    // The palette button of a tool.
    TouchableSprite* paletteButton(EditorTool tool) const;
    // The frame round the chosen tool's button.
    const engine::Node* chosenToolFrame() const { return toolFrame_; }

    explicit FloorEditor(LevelEditor& game) : game_(game) {}
    ~FloorEditor() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;

private:
    void load(int floor);
    // The plan changes; undoable.
    void edit(const std::function<bool(FloorPlan&)>& change);
    // The checks run too unless a drag is still going on.
    void build(bool withChecks = true);
    void refreshChecks();
    void refreshLabels();
    void showEditView(bool shown);
    void save();
    void startTestPlay();
    void endTestPlay();
    void watchTestPlay(float elapsed);
    void solve();
    void watchSolve();
    // While the solver works: true, and the author told, when the command
    // must wait or ends the solve.
    bool heldBySolve(Command command);
    // While the solver works an edit waits: true, and the author told.
    bool editWaitsForSolve();
    void leave();
    // The menu, the floor card, the game-over screen, a tutorial window and
    // the level browser go; the menu's helicopter falls quiet.
    void hideOtherScreens();
    // The cell under a touch, when it lies on the field.
    std::optional<PlanCell> cellAt(engine::Touch* touch) const;
    std::optional<PlanCell> cellAtWorld(engine::Vec2 world) const;
    bool touchBegan(engine::Touch* touch);
    void touchMoved(engine::Touch* touch);
    void touchEnded();

    LevelEditor& game_;
    int floor_ = 1;
    FloorPlan plan_;
    FloorPlan savedPlan_;
    std::vector<FloorPlan> undo_, redo_;
    EditorTool tool_ = EditorTool::Wall;
    int direction_ = 0;
    std::optional<std::size_t> guard_;
    std::vector<std::string> faults_, solution_;
    std::unique_ptr<SolveRun> solving_;
    std::string message_;
    bool firstBuild_ = true;
    bool leaveAsked_ = false;

    // The touch in progress on the field.
    std::optional<ToolUse> stroke_;
    std::optional<FloorPlan> strokeBefore_;
    std::optional<PlanCell> lastCell_;
    std::optional<PlanCell> pointer_;

    bool testPlaying_ = false;
    double testPlayEnded_ = -1;
    int minesOwned_ = 0;

    engine::ColorLayer* band_ = nullptr;
    engine::ColorLayer* panelBack_ = nullptr;
    engine::Label* status_ = nullptr;
    engine::Label* panel_ = nullptr;
    engine::Label* testPlayNote_ = nullptr;
    std::vector<TouchableSprite*> palette_;
    engine::Node* toolFrame_ = nullptr;
    engine::TouchListener* listener_ = nullptr;
};

// Where the level file of floor n is saved: the file the game reads it
// from, followed through symbolic links to the author's own file; for a
// floor without a file, beside the real file of floor 1, else in the first
// search path. The name is always "Level_%03d.xml" of n.
std::string levelSavePath(int n);
