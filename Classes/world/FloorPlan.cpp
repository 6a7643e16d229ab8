// Reading a level file into a plan, by the loader's rules (see FloorPlan.h).
// The text is parsed with comments kept only to find the floor's title;
// comments are no objects to the loader, which never sees them, so they are
// skipped everywhere else.
#include "world/FloorPlan.h"

#include <pugixml.hpp>

namespace {

PlanCell cellOf(const pugi::xml_node& node)
{
    return {node.attribute("x").as_int(), node.attribute("y").as_int()};
}

// Every child node of a group but comments: text there counts as an object
// at (0, 0) to the loader, and so it does here.
template <class Read>
void eachObject(const pugi::xml_node& group, Read read)
{
    for (pugi::xml_node child = group.first_child(); child; child = child.next_sibling())
        if (child.type() != pugi::node_comment) read(child);
}

PlanDoor doorOf(const pugi::xml_node& node)
{
    return {cellOf(node), node.attribute("type").as_int(), node.attribute("direction").as_int()};
}

} // namespace

std::optional<FloorPlan> readFloorPlan(std::string_view xml)
{
    pugi::xml_document document;
    if (!document.load_buffer(xml.data(), xml.size(), pugi::parse_default | pugi::parse_comments)) return std::nullopt;

    FloorPlan plan;
    for (pugi::xml_node node = document.first_child(); node; node = node.next_sibling())
        if (node.type() == pugi::node_comment) {
            plan.title = node.value();
            break;
        }
    if (const pugi::xml_node hero = document.child("hero")) plan.hero = cellOf(hero);
    eachObject(document.child("zombies"), [&](const pugi::xml_node& node) {
        PlanZombie zombie{cellOf(node), node.attribute("type").as_int(), node.attribute("direction").as_int(), {}};
        eachObject(node.child("pathes"), [&](const pugi::xml_node& station) { zombie.path.push_back(cellOf(station)); });
        plan.zombies.push_back(zombie);
    });
    eachObject(document.child("walls"), [&](const pugi::xml_node& node) { plan.walls.push_back(cellOf(node)); });
    eachObject(document.child("holes"), [&](const pugi::xml_node& node) { plan.holes.push_back(cellOf(node)); });
    eachObject(document.child("darkness"), [&](const pugi::xml_node& node) { plan.darkness.push_back(cellOf(node)); });
    plan.seconds = document.child("time").attribute("seconds").as_int();
    eachObject(document.child("doors"), [&](const pugi::xml_node& node) { plan.doors.push_back(doorOf(node)); });
    if (const pugi::xml_node switcher = document.child("switcher")) plan.switcher = doorOf(switcher);
    if (const pugi::xml_node exit = document.child("exit")) plan.exit = cellOf(exit);
    if (const pugi::xml_node card = document.child("passcard")) plan.passcard = cellOf(card);
    const char* const groups[pickupGroups] = {"keys", "bombs", "respawn"};
    for (int g = 0; g < pickupGroups; ++g)
        eachObject(document.child(groups[g]), [&](const pugi::xml_node& node) {
            plan.pickups[g].push_back({cellOf(node), node.attribute("type").as_int()});
        });
    return plan;
}
