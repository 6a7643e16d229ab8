// The authors' editor's tools and what each does to a floor's plan at one
// cell. A tool only ever writes what the loader reads: the level format is
// the one truth, so whatever a tool makes loads exactly as it will in play.
//
// Placing toggles: a tool used on a cell that holds its own object removes
// it (a door or zombie of the same kind facing another way turns instead),
// and anything else that would share the cell with the new object in the
// same table is replaced, since the game draws only one of them. A lattice
// door and a wall replace each other too: the game builds no lattice on a
// wall.
#pragma once

#include "world/FloorPlan.h"

#include <optional>

enum class EditorTool {
    Wall, Hole, Dark, Entrance, Exit, Lattice, Switch, Key, PassCard, Mine, Respawn,
    Hero, Guard, Tracker, Hunter, Path, Erase
};
inline constexpr int editorToolCount = 17;

// "wall", "exit door", "guard path", ...
const char* toolName(EditorTool tool);
// The sprite frame of the tool's palette button.
const char* toolFrame(EditorTool tool);

// A drag paints walls, holes and darkness: its first cell decides whether
// the stroke adds or removes, and every later cell does the same. The
// eraser clears every cell of a drag.
enum class Stroke { Fresh, Adding, Removing };

struct ToolUse {
    EditorTool tool = EditorTool::Wall;
    PlanCell at;
    int direction = 0;
    Stroke stroke = Stroke::Fresh;
};

// Applies the tool; true when the plan changed. `stroke` is updated for the
// next cell of the same drag; `guard` is the index of the guard whose path
// the path tool extends (a new guard, or a guard touched with that tool,
// becomes it).
bool applyTool(FloorPlan& plan, ToolUse& use, std::optional<std::size_t>& guard);
