// Reading a level file into a plan, by the loader's rules (see FloorPlan.h).
// The text is parsed with comments kept only to find the floor's title;
// comments are no objects to the loader, so they are skipped everywhere
// else. Every other child node of a group is an object to the loader (text
// there is one at (0, 0)), and so it is here, with a fault.
#include "world/FloorPlan.h"

#include "world/FaultList.h"

#include <pugixml.hpp>

#include <array>
#include <charconv>
#include <cstring>

namespace {

// "<name>". (Built by appending: GCC 12 warns falsely of overlapping copies
// in "<" + name.)
std::string tagged(const std::string& name)
{
    std::string out = "<";
    out += name;
    out += '>';
    return out;
}

// What the caps cut, told in one sentence at the end.
struct Cuts {
    std::size_t objects = 0, zombies = 0, stations = 0;

    // With 3 zombies and 2 stations cut this gives "cut what no floor holds: 3 zombies past 320; 2
    // guard path stations past 1280". With nothing cut it gives an empty string, which
    // readFloorFile takes as no fault to add.
    std::string sentence() const
    {
        std::string text;
        auto add = [&](std::size_t count, const std::string& what) {
            if (count == 0) return;
            text += (text.empty() ? "" : "; ") + std::to_string(count) + " " + what;
        };
        add(objects, "objects past " + std::to_string(maxGroupObjects) + " in a group or " +
                         std::to_string(maxObjectsPerCell) + " of a group on a cell");
        add(zombies, "zombies past " + std::to_string(maxZombies));
        add(stations, "guard path stations past " + std::to_string(maxPathStations));
        return text.empty() ? text : "cut what no floor holds: " + text;
    }
};

// Keeps a reference to the caller's fault list, so the groups of a file share one limit on fault
// lines, and the list must outlive the reader.
class Reader {
public:
    explicit Reader(FaultList& faults) : faults_(faults) {}

    // The attribute as the game reads it; a fault when it is missing or no whole number.
    int number(const pugi::xml_node& node, const char* attribute, const std::string& where)
    {
        const pugi::xml_attribute a = node.attribute(attribute);
        if (!a) {
            faults_.add(where + ": no attribute " + attribute);
            return 0;
        }
        const char* text = a.value();
        const std::size_t size = std::strlen(text);
        int value = 0;
        // Only judges the text; the value parsed here is not returned. The whole text must be used
        // up, so "12a", " 7" and "+7" are all faults.
        const auto [end, error] = std::from_chars(text, text + size, value);
        if (size == 0 || error != std::errc() || end != text + size)
            faults_.add(where + ": " + attribute + "=\"" + quoted(text) + "\" is not a whole number");
        // pugixml's own reading is what the plan keeps, even after a fault: "12a" still gives 12.
        return a.as_int();
    }
    PlanCell cell(const pugi::xml_node& node, const std::string& where)
    {
        // Braces evaluate from left to right, so a fault about x is listed before one about y.
        return {number(node, "x", where), number(node, "y", where)};
    }

    // Calls read(node, where, isElement) for every object of a group within
    // the caps: `cap` objects, and unless `anyPerCell`, maxObjectsPerCell on
    // one cell. The objects past them add to `cut`.
    template <class Read>
    void objects(const pugi::xml_node& group, const std::string& name, std::size_t cap, std::size_t& cut, Read read,
                 bool anyPerCell = false)
    {
        std::size_t index = 0;
        bool textFaulted = false;
        // Starts at zero for each call, so the per-cell cap counts one group alone: four walls and
        // four holes may share a cell.
        std::array<unsigned char, gridCells> onCell{};
        for (pugi::xml_node child = group.first_child(); child; child = child.next_sibling()) {
            // Skipped before anything is counted, so a comment takes neither a number nor a place
            // under the caps.
            if (child.type() == pugi::node_comment) continue;
            // One fault for a group, however many stray pieces of text it holds; each piece still
            // goes on to be counted and read as an object.
            if (child.type() != pugi::node_element && !textFaulted) {
                faults_.add(tagged(name) + " holds text or markup that is no element");
                textFaulted = true;
            }
            // The loop runs on past the cap without reading, so that the number of objects cut is
            // exact.
            if (index == cap) {
                ++cut;
                continue;
            }
            // Only the cell decides the per-cell cap; it is read twice for that,
            // without faults.
            const int col = child.attribute("x").as_int(), row = child.attribute("y").as_int();
            // Cells outside the grid would index past onCell, so objects there are bounded by the
            // group's cap alone. A text node has no attributes and counts on cell (0, 0).
            if (!anyPerCell && isInsideGrid(col, row)) {
                unsigned char& here = onCell[static_cast<std::size_t>(cellIndex(col, row))];
                if (here == maxObjectsPerCell) {
                    ++cut;
                    continue;
                }
                ++here;
            }
            // The number counts kept objects from 1. When a fifth wall on one cell is cut, the
            // next wall kept is "<walls> #5", although it is the sixth in the file.
            read(child, tagged(name) + " #" + std::to_string(++index), child.type() == pugi::node_element);
        }
    }

private:
    FaultList& faults_;
};

// Only reports; it changes nothing in the plan. The reading below takes the first element of a
// name through document.child, which is why later ones are told as ignored.
void readTop(const pugi::xml_document& document, FaultList& faults)
{
    static const char* const known[] = {"hero", "zombies", "walls", "holes", "darkness", "time", "doors",
                                        "switcher", "exit", "passcard", "keys", "bombs", "respawn"};
    int seen[std::size(known)] = {};
    for (pugi::xml_node node = document.first_child(); node; node = node.next_sibling()) {
        if (node.type() != pugi::node_element) continue;
        std::size_t k = 0;
        while (k < std::size(known) && std::strcmp(node.name(), known[k]) != 0) ++k;
        if (k == std::size(known)) faults.add(tagged(quoted(node.name())) + " is no element the game reads");
        else if (++seen[k] == 2) faults.add(std::string("a second <") + known[k] + "> is ignored by the game");
    }
}

} // namespace

FloorRead readFloorFile(std::string_view xml)
{
    FloorRead out;
    FaultList faults(out.faults);
    // Comes before the parser sees the text, so an overlong file costs no parsing. The plan stays
    // empty, which tells the caller that there is no floor, as opposed to a floor with faults.
    if (xml.size() > maxLevelFileBytes) {
        faults.add("the file is longer than " + std::to_string(maxLevelFileBytes) +
                   " bytes, more than any floor needs");
        return out;
    }
    pugi::xml_document document;
    // pugixml drops comments by default; parse_comments keeps them for the title.
    const pugi::xml_parse_result parsed =
        document.load_buffer(xml.data(), xml.size(), pugi::parse_default | pugi::parse_comments);
    if (!parsed) {
        out.parserStatus = static_cast<int>(parsed.status);
        faults.add(std::string("the XML does not parse: ") + parsed.description() + " at byte " +
                   std::to_string(parsed.offset));
        return out;
    }
    readTop(document, faults);

    FloorPlan plan;
    Reader read(faults);
    Cuts cuts;
    // Only comments at the top level of the document are looked at; one inside a group never
    // becomes the title.
    for (pugi::xml_node node = document.first_child(); node; node = node.next_sibling())
        if (node.type() == pugi::node_comment) {
            plan.title = node.value();
            break;
        }
    // A missing element leaves the optional empty, so a floor without a hero stays distinct from
    // one with the hero at (0, 0).
    if (const pugi::xml_node hero = document.child("hero")) plan.hero = read.cell(hero, "<hero>");

    // Counted across all zombies, since the cap given to the inner call holds for one path only.
    // If the first path has 1000 stations and the second 400, the second keeps 280 and 120 are
    // cut.
    std::size_t stations = 0;
    read.objects(document.child("zombies"), "zombies", maxZombies, cuts.zombies,
                 [&](const pugi::xml_node& node, const std::string& where, bool element) {
                     PlanZombie zombie;
                     // Text among the zombies stays a zombie of zeros, without a fault for each
                     // missing attribute.
                     if (element) {
                         zombie = {read.cell(node, where), read.number(node, "type", where),
                                   read.number(node, "direction", where), {}};
                     }
                     read.objects(node.child("pathes"), "pathes", maxPathStations, cuts.stations,
                                  [&](const pugi::xml_node& station, const std::string& marker, bool isElement) {
                                      if (stations == maxPathStations) {
                                          ++cuts.stations;
                                          return;
                                      }
                                      ++stations;
                                      zombie.path.push_back(isElement ? read.cell(station, where + " " + marker)
                                                                      : PlanCell{});
                                  },
                                  true);
                     plan.zombies.push_back(std::move(zombie));
                 },
                 true);

    // The three groups share one count of cut objects, but each has its own cap of 1280.
    const struct {
        const char* name;
        std::vector<PlanCell>* cells;
    } tiles[] = {{"walls", &plan.walls}, {"holes", &plan.holes}, {"darkness", &plan.darkness}};
    for (const auto& tile : tiles)
        read.objects(document.child(tile.name), tile.name, maxGroupObjects, cuts.objects,
                     [&](const pugi::xml_node& node, const std::string& where, bool element) {
                         tile.cells->push_back(element ? read.cell(node, where) : PlanCell{});
                     });

    // Without a <time> element the seconds stay 0 and no fault is added; a <time> without its
    // attribute also gives 0, but with a fault.
    if (const pugi::xml_node time = document.child("time")) plan.seconds = read.number(time, "seconds", "<time>");

    auto door = [&](const pugi::xml_node& node, const std::string& where) {
        return PlanDoor{read.cell(node, where), read.number(node, "type", where), read.number(node, "direction", where)};
    };
    read.objects(document.child("doors"), "doors", maxGroupObjects, cuts.objects,
                 [&](const pugi::xml_node& node, const std::string& where, bool element) {
                     plan.doors.push_back(element ? door(node, where) : PlanDoor{});
                 });
    if (const pugi::xml_node switcher = document.child("switcher")) plan.switcher = door(switcher, "<switcher>");
    if (const pugi::xml_node exit = document.child("exit")) plan.exit = read.cell(exit, "<exit>");
    if (const pugi::xml_node card = document.child("passcard")) plan.passcard = read.cell(card, "<passcard>");

    // A pickup stays in the group it was written in, whatever its type says, so that writing the
    // plan out can put it back there.
    for (int g = 0; g < pickupGroups; ++g)
        read.objects(document.child(pickupGroupNames[g]), pickupGroupNames[g], maxGroupObjects, cuts.objects,
                     [&](const pugi::xml_node& node, const std::string& where, bool element) {
                         plan.pickups[g].push_back(element ? PlanPickup{read.cell(node, where),
                                                                        read.number(node, "type", where)}
                                                           : PlanPickup{});
                     });

    // Must come after the last read, because it adds the closing line for the faults that were
    // only counted.
    faults.finish();
    // First, so that no count of faults left out can hide it.
    out.cut = cuts.sentence();
    // Inserted straight into the vector, since add() would only count it once 30 lines are there.
    // A full list can thus end with 32 lines: this one, 30 faults and the closing line.
    if (!out.cut.empty()) out.faults.insert(out.faults.begin(), out.cut);
    out.plan = std::move(plan);
    return out;
}

std::optional<FloorPlan> readFloorPlan(std::string_view xml)
{
    // Drops the faults and the cut sentence: a caller gets a plan even from a file with faults,
    // and nothing when the text is too long or does not parse.
    return readFloorFile(xml).plan;
}
