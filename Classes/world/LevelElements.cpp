// Checks on the objects of a level file.
#include "world/LevelElements.h"

#include "world/Grid.h"

#include "engine/Log.h"

namespace {
// "walls/wall": the group and the object, so an author finds the line.
std::string elementPath(const pugi::xml_node& element)
{
    // A top-level element such as hero has the document node as its parent, which is not of
    // element type, so it is logged by its own name alone.
    const pugi::xml_node parent = element.parent();
    if (parent && parent.type() == pugi::node_element) return std::string(parent.name()) + "/" + element.name();
    return element.name();
}
} // namespace

std::optional<ElementCell> elementCell(const pugi::xml_node& element, const std::string& fileName)
{
    // A missing or non-numeric attribute reads as 0, so an element without x and y is taken as
    // standing at (0, 0).
    const int col = element.attribute("x").as_int();
    const int row = element.attribute("y").as_int();
    if (!isInsideGrid(col, row)) {
        engine::log("%s: skipped %s at (%d, %d): outside the %d x %d grid", fileName.c_str(),
                    elementPath(element).c_str(), col, row, gridCols, gridRows);
        return std::nullopt;
    }
    return ElementCell{col, row, cellIndex(col, row)};
}

std::optional<int> elementIndex(const pugi::xml_node& element, const char* attribute, int count,
                                const std::string& fileName)
{
    // A missing attribute reads as 0 and so selects the first entry rather than being skipped.
    const int value = element.attribute(attribute).as_int();
    // The upper bound is exclusive: with count 4, 3 passes and 4 is logged as "not one of 0 to 3".
    if (value < 0 || value >= count) {
        engine::log("%s: skipped %s with %s %d: not one of 0 to %d", fileName.c_str(), elementPath(element).c_str(),
                    attribute, value, count - 1);
        return std::nullopt;
    }
    return value;
}

void logTakenCell(const pugi::xml_node& element, const ElementCell& at, const char* reason,
                  const std::string& fileName)
{
    engine::log("%s: skipped %s at (%d, %d): %s", fileName.c_str(), elementPath(element).c_str(), at.col, at.row,
                reason);
}
