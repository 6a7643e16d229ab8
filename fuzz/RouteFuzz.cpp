// Arbitrary bytes as a route text for the floor replayer. Whatever the
// bytes: parsing neither crashes nor throws, it gives a route or an error
// (never both, never neither), and a route written back command by command
// reads again as the same route.
#include "Route.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

[[noreturn]] void fail(const std::string& what)
{
    std::fprintf(stderr, "route fuzz: %s\n", what.c_str());
    std::abort();
}

std::string written(const replay::Route& route)
{
    std::string text;
    for (const replay::RouteCommand& command : route.commands) text += replay::describe(command) + "\n";
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const replay::RouteParse parsed = replay::parseRoute(std::string_view(reinterpret_cast<const char*>(data), size));
    if (parsed.route.has_value() == !parsed.error.empty())
        fail("a parse must give a route or an error: error '" + parsed.error + "'");
    if (!parsed.route) return 0;

    const std::string once = written(*parsed.route);
    const replay::RouteParse again = replay::parseRoute(once);
    if (!again.route) fail("the written route does not read back: " + again.error + "\n" + once);
    if (written(*again.route) != once) fail("the written route reads back differently:\n" + once);
    return 0;
}
