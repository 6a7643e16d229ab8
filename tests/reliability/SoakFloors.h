// The floors the soak starts from: the level files that exist among the
// game's resources, or, while none do, a few small generated floors with
// every kind of object, written into a scratch folder. Also how many
// zombies a floor's file holds, which bounds the zombies alive on it.
#pragma once

#include "world/FloorPlan.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace reliability {

inline std::string levelFileName(int floor)
{
    char name[32];
    std::snprintf(name, sizeof name, "Level_%03d.xml", floor);
    return name;
}

// Floors 1 to 100 whose file is in `folder`.
inline std::vector<int> floorsIn(const std::filesystem::path& folder)
{
    std::vector<int> floors;
    for (int floor = 1; floor <= 100; ++floor)
        if (std::filesystem::is_regular_file(folder / levelFileName(floor))) floors.push_back(floor);
    return floors;
}

// Five small floors; floor n has n zombies of the three kinds, walls, a
// hole, darkness with its switch, a lattice with its key, a pass card, a
// mine, a respawn point, a countdown and an exit.
inline std::vector<int> writeGeneratedFloors(const std::filesystem::path& folder)
{
    std::vector<int> floors;
    for (int floor = 1; floor <= 5; ++floor) {
        std::string zombies;
        for (int z = 0; z < floor; ++z)
            zombies += "<z x=\"" + std::to_string(3 + 2 * z) + "\" y=\"12\" type=\"" + std::to_string(z % 3) +
                       "\" direction=\"" + std::to_string(z % 4) + "\">" +
                       (z % 3 == 0 ? "<pathes><p x=\"3\" y=\"15\"/><p x=\"9\" y=\"15\"/></pathes>" : "") + "</z>";
        std::ofstream(folder / levelFileName(floor))
            << "<hero x=\"7\" y=\"1\"/>\n<zombies>" << zombies << "</zombies>\n"
            << "<walls><w x=\"0\" y=\"6\"/><w x=\"1\" y=\"6\"/><w x=\"2\" y=\"6\"/><w x=\"8\" y=\"19\"/>"
               "<w x=\"12\" y=\"9\"/><w x=\"13\" y=\"9\"/></walls>\n"
            << "<holes><h x=\"10\" y=\"4\"/></holes>\n"
            << "<darkness><d x=\"14\" y=\"14\"/><d x=\"15\" y=\"14\"/><d x=\"14\" y=\"15\"/></darkness>\n"
            << "<time seconds=\"" << 5 * floor << "\"/>\n"
            << "<doors><d x=\"8\" y=\"19\" type=\"0\" direction=\"0\"/><d x=\"7\" y=\"0\" type=\"1\" direction=\"2\"/>"
               "<d x=\"5\" y=\"8\" type=\"2\" direction=\"1\"/></doors>\n"
            << "<switcher x=\"15\" y=\"10\" type=\"3\" direction=\"2\"/>\n"
            << "<exit x=\"8\" y=\"18\"/>\n<passcard x=\"2\" y=\"3\"/>\n"
            << "<keys><k x=\"4\" y=\"2\" type=\"0\"/><k x=\"2\" y=\"3\" type=\"1\"/></keys>\n"
            << "<bombs><b x=\"9\" y=\"7\" type=\"2\"/></bombs>\n"
            << "<respawn><r x=\"11\" y=\"16\" type=\"3\"/></respawn>\n";
        floors.push_back(floor);
    }
    return floors;
}

// Zombies in the file of `floor` found in the folders, first match; 0 when
// none holds it or it does not parse. Files are read once.
class FileZombies {
public:
    explicit FileZombies(std::vector<std::filesystem::path> folders) : folders_(std::move(folders)) {}

    std::size_t of(int floor)
    {
        if (auto found = counted_.find(floor); found != counted_.end()) return found->second;
        std::size_t count = 0;
        for (const std::filesystem::path& folder : folders_) {
            std::ifstream in(folder / levelFileName(floor), std::ios::binary);
            const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            const std::optional<FloorPlan> plan = in ? readFloorPlan(text) : std::nullopt;
            if (!plan) continue;
            count = plan->zombies.size();
            break;
        }
        return counted_[floor] = count;
    }

private:
    std::vector<std::filesystem::path> folders_;
    std::map<int, std::size_t> counted_;
};

} // namespace reliability
