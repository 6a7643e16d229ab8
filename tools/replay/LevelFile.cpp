// Reading a level file with pugixml as the game does (default options,
// automatic encoding), strictly: attributes must be present and whole
// numbers, names must be ones the game reads, and an element the game would
// ignore (a second one of a name, an unknown one) is a fault.
#include "LevelFile.h"

#include <pugixml.hpp>

#include <charconv>
#include <cstring>
#include <map>

namespace replay {

namespace {

// Turns the text of a level file into a LevelFile and a list of faults. readLevelFile parses the
// XML, checks the top-level names, then fills the level group by group through a Reader, which
// holds a reference to that same list and adds to it as it goes. Only XML that does not parse ends
// the reading early; after any other fault it goes on, often with 0 in place of the bad value, so
// one pass gathers the faults of the whole file. The level can be taken at its word only when the
// list is empty.
class Reader {
public:
    explicit Reader(std::vector<std::string>& faults) : faults_(faults) {}

    // The attribute as a whole number; a fault (and 0) when it is missing or not one.
    int number(const pugi::xml_node& node, const char* attribute, const std::string& where)
    {
        const pugi::xml_attribute a = node.attribute(attribute);
        if (!a) {
            faults_.push_back(where + ": no attribute " + attribute);
            return 0;
        }
        const char* text = a.value();
        const std::size_t size = std::strlen(text);
        int value = 0;
        const auto [end, error] = std::from_chars(text, text + size, value);
        // from_chars stops at the first character that does not fit, so the end must be checked as
        // well: "12a" yields 12 but stops at the a. "-3" passes; "+5", " 5" and a number too large
        // for int are faults.
        if (size == 0 || error != std::errc() || end != text + size) {
            faults_.push_back(where + ": " + attribute + "=\"" + text + "\" is not a whole number");
            return 0;
        }
        return value;
    }
    Cell cell(const pugi::xml_node& node, const std::string& where)
    {
        // Braces evaluate left to right, so a fault in x is listed before one in y.
        return {number(node, "x", where), number(node, "y", where)};
    }
    int ranged(const pugi::xml_node& node, const char* attribute, int highest, const std::string& where)
    {
        const int value = number(node, attribute, where);
        // highest is itself allowed, which is why callers pass a count less one. A missing
        // attribute has already become 0 here and passes, so it is reported once, not twice.
        if (value < 0 || value > highest) {
            faults_.push_back(where + ": " + attribute + " " + std::to_string(value) + " is not 0 to " +
                              std::to_string(highest));
            return 0;
        }
        return value;
    }
    // Children of a group: every child node is one object to the game, so
    // anything but an element there is a fault.
    std::vector<pugi::xml_node> objects(const pugi::xml_node& group)
    {
        std::vector<pugi::xml_node> out;
        // A missing group is a null node without children, so it gives an empty list and no fault.
        // With the default options pugixml drops text that is only white space, so indentation is
        // no fault either.
        for (pugi::xml_node child = group.first_child(); child; child = child.next_sibling()) {
            if (child.type() == pugi::node_element) out.push_back(child);
            else if (child.type() != pugi::node_comment)
                faults_.push_back(std::string("<") + group.name() + "> holds text or markup that is no element");
        }
        return out;
    }

private:
    std::vector<std::string>& faults_;
};

std::string at(const char* name, std::size_t index)
{
    return std::string("<") + name + "> #" + std::to_string(index + 1);
}

} // namespace

Cell frontOf(const Cell& door, int direction)
{
    // The mask keeps the table index within 0 to 3 for any direction: 5 becomes 1, -1 becomes 3.
    const int d = direction & 3;
    return {door.col - doorx[d], door.row - doory[d]};
}

const char* zombieName(ZombieKind kind)
{
    switch (kind) {
    case ZombieKind::Guard: return "guard";
    case ZombieKind::Tracker: return "tracker";
    case ZombieKind::Hunter: return "hunter";
    }
    return "zombie";
}

LevelRead readLevelFile(std::string_view xml)
{
    LevelRead out;
    LevelFile& level = out.level;
    std::vector<std::string>& faults = out.faults;

    // Every node and attribute text read below points into this document, so it has to outlive
    // them; what goes into the level and the faults is copied.
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_buffer(xml.data(), xml.size());
    if (!parsed) {
        faults.push_back(std::string("the XML does not parse: ") + parsed.description() + " at byte " +
                         std::to_string(parsed.offset));
        return out;
    }

    static const char* const known[] = {"hero", "zombies", "walls", "holes", "darkness", "time", "doors",
                                        "switcher", "exit", "passcard", "keys", "bombs", "respawn"};
    std::map<std::string, int> seen;
    for (pugi::xml_node node = document.first_child(); node; node = node.next_sibling()) {
        if (node.type() != pugi::node_element) continue;
        const std::string name = node.name();
        bool isKnown = false;
        for (const char* k : known) isKnown = isKnown || name == k;
        // Testing for exactly 2 reports a repeated name once, however often it occurs: three
        // <exit> elements give one fault. Unknown names are not counted, so each of them is
        // reported.
        if (!isKnown) faults.push_back("<" + name + "> is no element the game reads");
        else if (++seen[name] == 2) faults.push_back("a second <" + name + "> is ignored by the game");
    }

    Reader read(faults);
    // No <hero> leaves the optional empty without a fault, which keeps it distinct from a hero at
    // cell 0, 0. The exit and the pass card below work the same way.
    if (const pugi::xml_node hero = document.child("hero")) level.hero = read.cell(hero, "<hero>");

    const std::vector<pugi::xml_node> zombies = read.objects(document.child("zombies"));
    for (std::size_t i = 0; i < zombies.size(); ++i) {
        const std::string where = at("zombies", i);
        Zombie zombie;
        zombie.cell = read.cell(zombies[i], where);
        // The range check comes before the cast, so the enum is made from a number between 0 and
        // zombieKinds - 1.
        zombie.kind = static_cast<ZombieKind>(read.ranged(zombies[i], "type", zombieKinds - 1, where));
        zombie.direction = read.ranged(zombies[i], "direction", directions - 1, where);
        if (const pugi::xml_node path = zombies[i].child("pathes")) {
            // The path is still read after this fault, so errors in its markers are listed too.
            if (zombie.kind != ZombieKind::Guard) faults.push_back(where + ": only a guard walks a path");
            const std::vector<pugi::xml_node> markers = read.objects(path);
            for (std::size_t m = 0; m < markers.size(); ++m)
                zombie.path.push_back(read.cell(markers[m], where + " marker " + std::to_string(m + 1)));
        }
        level.zombies.push_back(zombie);
    }

    // Pairs each group name with the vector it fills, so one loop serves all three; the pointers
    // lead into out.level.
    const struct {
        const char* name;
        std::vector<Cell>* cells;
    } tiles[] = {{"walls", &level.walls}, {"holes", &level.holes}, {"darkness", &level.darkness}};
    for (const auto& tile : tiles) {
        const std::vector<pugi::xml_node> nodes = read.objects(document.child(tile.name));
        for (std::size_t i = 0; i < nodes.size(); ++i) tile.cells->push_back(read.cell(nodes[i], at(tile.name, i)));
    }

    if (const pugi::xml_node time = document.child("time")) {
        level.seconds = read.number(time, "seconds", "<time>");
        // The negative value stays in the level, unlike in ranged, which falls back to 0. Without
        // <time> seconds is 0, the same as for seconds="0".
        if (level.seconds < 0) faults.push_back("<time>: a negative countdown");
    }

    // Shared by the <doors> children and <switcher>. The kind comes from the type attribute in
    // both cases; inSwitcher alone records where the door was written.
    auto door = [&](const pugi::xml_node& node, const std::string& where, bool inSwitcher) {
        Door d;
        d.cell = read.cell(node, where);
        d.kind = static_cast<DoorKind>(read.ranged(node, "type", doorKinds - 1, where));
        d.direction = read.ranged(node, "direction", directions - 1, where);
        d.inSwitcher = inSwitcher;
        level.doors.push_back(d);
    };
    const std::vector<pugi::xml_node> doors = read.objects(document.child("doors"));
    for (std::size_t i = 0; i < doors.size(); ++i) door(doors[i], at("doors", i), false);
    // Comes after the group, so the switcher's door is the last in level.doors.
    if (const pugi::xml_node switcher = document.child("switcher")) door(switcher, "<switcher>", true);

    if (const pugi::xml_node exit = document.child("exit")) level.exit = read.cell(exit, "<exit>");
    if (const pugi::xml_node card = document.child("passcard")) level.passcard = read.cell(card, "<passcard>");

    // The three groups end up in one list, in this order. A pickup's kind follows its own type,
    // not the group that holds it, and the <passcard> element is kept apart in level.passcard.
    for (const char* group : {"keys", "bombs", "respawn"}) {
        const std::vector<pugi::xml_node> nodes = read.objects(document.child(group));
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            const std::string where = at(group, i);
            Pickup pickup;
            pickup.cell = read.cell(nodes[i], where);
            pickup.kind = static_cast<PickupKind>(read.ranged(nodes[i], "type", pickupKinds - 1, where));
            level.pickups.push_back(pickup);
        }
    }
    return out;
}

} // namespace replay
