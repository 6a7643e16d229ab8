// Writing a plan as a level file. The loader reads the top-level elements in
// an order of its own, so only the order inside each group carries meaning;
// the groups follow the layout of the shipped floors so that a saved floor
// reads like one written by hand.
#include "world/FloorPlan.h"

#include <string>

namespace {

class Writer {
public:
    void comment(const std::string& text)
    {
        // "--" may not stand inside a comment; the title loses it rather than the file.
        std::string safe;
        for (char c : text) {
            if (c == '-' && !safe.empty() && safe.back() == '-') continue;
            safe += c;
        }
        if (!safe.empty() && safe.back() == '-') safe += ' ';
        out_ += "<!--" + safe + "-->\n";
    }
    void open(const char* name, int depth = 0) { out_ += indent(depth) + "<" + name + ">\n"; }
    void close(const char* name, int depth = 0) { out_ += indent(depth) + "</" + name + ">\n"; }
    // <name x=".." y=".." [more]/> with its line ending, or open when `leaf` is false.
    void element(const char* name, const PlanCell& at, std::initializer_list<std::pair<const char*, int>> more,
                 int depth, bool leaf = true)
    {
        out_ += indent(depth) + "<" + name + attribute("x", at.col) + attribute("y", at.row);
        for (const auto& [key, value] : more) out_ += attribute(key, value);
        out_ += leaf ? "/>\n" : ">\n";
    }
    void raw(const std::string& text) { out_ += text; }
    const std::string& text() const { return out_; }

private:
    static std::string indent(int depth) { return std::string(static_cast<std::size_t>(depth) * 2, ' '); }
    static std::string attribute(const char* key, int value)
    {
        return std::string(" ") + key + "=\"" + std::to_string(value) + "\"";
    }
    std::string out_;
};

void cells(Writer& out, const char* group, const char* name, const std::vector<PlanCell>& list)
{
    if (list.empty()) return;
    out.open(group);
    for (const PlanCell& c : list) out.element(name, c, {}, 1);
    out.close(group);
}

// The element names of the shipped floors, by pickup kind.
const char* pickupName(int kind)
{
    switch (kind) {
    case 1: return "card";
    case 2: return "bomb";
    case 3: return "point";
    default: return "key";
    }
}

} // namespace

std::string writeFloorPlan(const FloorPlan& plan)
{
    Writer out;
    if (!plan.title.empty()) out.comment(plan.title);
    if (plan.hero) out.element("hero", *plan.hero, {}, 0);
    out.raw("<time seconds=\"" + std::to_string(plan.seconds) + "\"/>\n");
    cells(out, "walls", "wall", plan.walls);
    cells(out, "holes", "hole", plan.holes);
    cells(out, "darkness", "dark", plan.darkness);
    if (!plan.doors.empty()) {
        out.open("doors");
        for (const PlanDoor& d : plan.doors) out.element("door", d.at, {{"type", d.kind}, {"direction", d.direction}}, 1);
        out.close("doors");
    }
    if (plan.switcher)
        out.element("switcher", plan.switcher->at, {{"type", plan.switcher->kind}, {"direction", plan.switcher->direction}},
                    0);
    if (plan.exit) out.element("exit", *plan.exit, {}, 0);
    if (plan.passcard) out.element("passcard", *plan.passcard, {}, 0);
    const char* const groups[pickupGroups] = {"keys", "bombs", "respawn"};
    for (int g = 0; g < pickupGroups; ++g) {
        if (plan.pickups[g].empty()) continue;
        out.open(groups[g]);
        for (const PlanPickup& p : plan.pickups[g]) out.element(pickupName(p.kind), p.at, {{"type", p.kind}}, 1);
        out.close(groups[g]);
    }
    if (!plan.zombies.empty()) {
        out.open("zombies");
        for (const PlanZombie& z : plan.zombies) {
            const bool leaf = z.path.empty();
            out.element("zombie", z.at, {{"type", z.kind}, {"direction", z.direction}}, 1, leaf);
            if (leaf) continue;
            out.open("pathes", 2);
            for (const PlanCell& c : z.path) out.element("point", c, {}, 3);
            out.close("pathes", 2);
            out.close("zombie", 1);
        }
        out.close("zombies");
    }
    return out.text();
}
