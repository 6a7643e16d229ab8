// The validator program against routes written for the case, on one floor of
// the real building: a route that wins passes, and a route that loses the
// floor or does not parse makes the floor and the run fail, with the reason.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

struct Outcome {
    int status = -1;
    std::string output;
};

Outcome validate(const std::string& arguments)
{
    Outcome run;
    const std::string command = std::string(UPSTAIRS_VALIDATE) + " " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer;
    std::size_t n;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) run.output.append(buffer.data(), n);
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

} // namespace

TEST(Validator, JudgesAFloorByItsRoute)
{
    const std::filesystem::path routes =
        std::filesystem::temp_directory_path() / ("upstairs-validator-" + std::to_string(getpid()));
    std::filesystem::create_directories(routes);
    const struct {
        const char* what;
        const char* route; // for floor 5: the card at (1, 12), the exit up at (13, 17)
        int status;
        const char* line;
    } cases[] = {
        {"the card, then the exit", "start up\nat 7,12 go left\nat 1,12 go right\nat 13,12 go up\n", 0,
         "floor   5  ok    won on 3 of 3 seeds"},
        {"past the card's corridor", "start up\nat 7,12 go right\nat 13,12 go up\n", 1,
         "seed 1: lost after 240.0 s: neither out nor caught after 240 s at (13, 17); the route has ended"},
        {"a route that does not parse", "start up\nat 7,12 go sideways\n", 1,
         "route: line 2: expected up, down, left or right, found 'sideways'"},
    };
    for (const auto& c : cases) {
        std::ofstream(routes / "Level_005.route") << c.route;
        const Outcome run = validate("--floors 5 --seeds 3 --routes " + routes.string());
        EXPECT_EQ(run.status, c.status) << c.what << "\n" << run.output;
        EXPECT_NE(run.output.find(c.line), std::string::npos) << c.what << "\n" << run.output;
        EXPECT_NE(run.output.find(c.status ? "1 failed" : "1 passed, 0 failed"), std::string::npos) << run.output;
    }
    std::filesystem::remove_all(routes);
}
