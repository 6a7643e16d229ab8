// The editor's solver, run by the host beside the game: V starts it on the
// floor as it stands, the panel says "solving..." until the verdict comes,
// and Escape cancels it. Meanwhile the floor stays as the solver was given
// it: edits, undo, redo, the countdown and a test play are refused with a
// word why; choosing a tool, turning, the tile set and saving go on.
#include "authoring/FloorEditor.h"

#include "world/FloorPlan.h"

namespace {

FloorEditor::Solver& solverOfHost()
{
    static FloorEditor::Solver solver;
    return solver;
}

const char* const waitText = "the solver is at work: edits wait for its verdict (Escape cancels it)";

} // namespace

void FloorEditor::setSolver(Solver solver)
{
    solverOfHost() = std::move(solver);
}

void FloorEditor::solve()
{
    const Solver& solver = solverOfHost();
    solving_ = solver ? solver(floor_, writeFloorPlan(plan_)) : nullptr;
    solution_ = solving_ ? std::vector<std::string>{"solving\u2026 (Escape cancels)"}
                         : std::vector<std::string>{"There is no solver in this program."};
    refreshLabels();
}

void FloorEditor::watchSolve()
{
    if (!solving_) return;
    std::optional<std::vector<std::string>> verdict = solving_->poll();
    if (!verdict) return;
    solving_.reset();
    solution_ = std::move(*verdict);
    if (message_ == waitText) message_.clear();
    refreshLabels();
}

bool FloorEditor::editWaitsForSolve()
{
    if (!solving_) return false;
    message_ = waitText;
    refreshLabels();
    return true;
}

bool FloorEditor::heldBySolve(Command command)
{
    if (!solving_) return false;
    switch (command) {
    case Command::NextTool:
    case Command::PreviousTool:
    case Command::Turn:
    case Command::NextTileSet:
    case Command::Save: return false;
    case Command::Leave:
        solving_.reset();
        solution_ = {"cancelled; V asks again"};
        message_.clear();
        refreshLabels();
        return true;
    case Command::Solve:
        message_ = "the solver is already at work (Escape cancels it)";
        refreshLabels();
        return true;
    default: return editWaitsForSolve();
    }
}
