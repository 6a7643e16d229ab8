// Reading one object of a level file: its cell, checked against the grid
// before anything is indexed with it, and its small integer attributes,
// checked against the ranges of the tables they select from.
#pragma once

#include <pugixml.hpp>

#include <optional>
#include <string>

struct ElementCell {
    int col;
    int row;
    int cell;
};

// The element's x and y when they name a cell of the grid. Otherwise logs
// "<file>: skipped <element> at (x, y): outside the 16 x 20 grid" and gives
// nothing, so the caller skips the object.
std::optional<ElementCell> elementCell(const pugi::xml_node& element, const std::string& fileName);

// The attribute when it lies in [0, count); otherwise logs which element
// and value were skipped and gives nothing.
std::optional<int> elementIndex(const pugi::xml_node& element, const char* attribute, int count,
                                const std::string& fileName);

// Logs "<file>: skipped <element> at (x, y): <reason>" for an object whose
// cell is taken already, so that one cell never holds two sprites of a table.
void logTakenCell(const pugi::xml_node& element, const ElementCell& at, const char* reason,
                  const std::string& fileName);
