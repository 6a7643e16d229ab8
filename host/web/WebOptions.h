// What the page asks of the game: the page turns its address's query
// ("?seed=1&floor=3&clock=manual") into the program's arguments, and these
// are read here. Anything else, or a value out of range, is logged and
// left out: the address is outside input.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace web {

struct WebOptions {
    // The random seed; else the page's clock seeds it.
    std::optional<std::uint32_t> seed;
    // The floor to start on, 1 to 100 (stored as the floor to continue from).
    std::optional<int> floor;
    // Time moves only when the page's tests advance it (upstairs_advance),
    // so that a frame can be compared with the native program's.
    bool manualClock = false;
};

WebOptions parseWebOptions(const std::vector<std::string>& arguments);

} // namespace web
