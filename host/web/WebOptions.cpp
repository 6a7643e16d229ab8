// The page's arguments, each "--name value" or "--manual-clock".
#include "WebOptions.h"

#include "engine/Log.h"
#include "world/BuildingFacts.h"

#include <charconv>
#include <system_error>

namespace web {
namespace {

// Parses the whole text as a decimal number within lowest and highest, both included; anything
// else gives an empty optional.
template <class Number>
std::optional<Number> wholeNumber(const std::string& text, Number lowest, Number highest)
{
    Number value{};
    const char* last = text.data() + text.size();
    const auto [end, error] = std::from_chars(text.data(), last, value);
    // from_chars stops at the first character it cannot use, so "12x" leaves end short of last.
    // "4294967296" does not fit a 32-bit seed and sets error instead of wrapping round.
    if (text.empty() || error != std::errc() || end != last || value < lowest || value > highest) return std::nullopt;
    return value;
}

} // namespace

WebOptions parseWebOptions(const std::vector<std::string>& arguments)
{
    WebOptions options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& name = arguments[i];
        if (name == "--manual-clock") {
            options.manualClock = true;
            continue;
        }
        const bool takesValue = name == "--seed" || name == "--floor";
        // A seed or floor name that comes last has no value and is ignored like an unknown name.
        if (!takesValue || i + 1 >= arguments.size()) {
            engine::log("web: ignoring the page's argument \"%.40s\"", name.c_str());
            continue;
        }
        // Moves past the value even if it is then refused, so it is not read as a name in the next
        // round.
        const std::string& value = arguments[++i];
        if (name == "--seed") {
            options.seed = wholeNumber<std::uint32_t>(value, 0, UINT32_MAX);
            if (!options.seed) engine::log("web: the seed \"%.40s\" is not a number from 0 to %u", value.c_str(), UINT32_MAX);
        } else {
            // The last use wins, even a refused one: "--floor 1 --floor x" leaves the floor empty.
            options.floor = wholeNumber<int>(value, 1, lastFloor);
            if (!options.floor) engine::log("web: the floor \"%.40s\" is not one of 1 to %d", value.c_str(), lastFloor);
        }
    }
    return options;
}

} // namespace web
