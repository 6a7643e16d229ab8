// Arbitrary bytes as a floor opened in the authors' editor: its checks (the
// format's faults, what the game skips, the building's rules, the walk to
// the exit) and its save. Whatever the bytes: nothing crashes, overflows or
// throws; the checks stay a bounded list of bounded lines; and a saved plan
// reads back as the same plan (but for a title's "--") with the same checks.
#include "window/EditorReports.h"

#include "world/FloorPlan.h"

#include "engine/Files.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace {

[[noreturn]] void fail(const std::string& what)
{
    std::fprintf(stderr, "floor checks fuzz: %s\n", what.c_str());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // No other floor is found: only this one's rules and place count.
    engine::Files::instance().setSearchPaths({});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const int floor = 1 + static_cast<int>(size % lastFloor);
    for (const std::string& fault : desktop::floorChecks(floor, std::string(text)))
        if (fault.size() > 400) fail("a fault line of " + std::to_string(fault.size()) + " characters");

    const std::optional<FloorPlan> plan = readFloorPlan(text);
    if (!plan) return 0;
    const std::vector<std::string> checks = desktop::planChecks(floor, *plan);
    std::optional<FloorPlan> saved = readFloorPlan(writeFloorPlan(*plan));
    if (!saved) fail("a saved plan does not read");
    saved->title = plan->title;
    if (saved != plan) fail("a saved plan reads back otherwise");
    if (desktop::planChecks(floor, *saved) != checks) fail("a saved plan checks otherwise");
    return 0;
}
